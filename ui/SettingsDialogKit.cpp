#include "SettingsDialogKit.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVariant>
#include <algorithm>
#include <limits>

#include <QHideEvent>
#include <QShowEvent>

#include "ErrorBox.h"
#include "Fonts.h"
#include "Pictures.h"
#include "QtText.h"
#include "UnitBrowseDialog.h"
#include "core/PathForm.h"

namespace zel {

namespace {

constexpr const char* BoxBytesProperty = "zelBoxBytes";

// Shows the main window again and brings it to the front.
void ShowAndRaiseMain(QWidget* mainWindow)
{
    if (!mainWindow)
        return;
    mainWindow->show();
    mainWindow->raise();
    mainWindow->activateWindow();
}

}  // namespace

void SetFixedDialogFrame(QDialog* dialog, int width, int height, const QString& caption)
{
    dialog->setWindowTitle(caption);
    dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                           | Qt::MSWindowsFixedSizeDialogHint);
    dialog->setFixedSize(width, height);
    dialog->setSizeGripEnabled(false);
    dialog->setFont(DialogFont());
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, int left, int top, int width, int height)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    // The designed size is the text's size in "MS Sans Serif"; where that
    // font is missing, its stand-in keeps its widths (DialogFont).
    label->setGeometry(left, top, width, height);
    return label;
}

QLineEdit* MakeEdit(QWidget* parent, const char* name, int left, int top, int width, int height)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setGeometry(left, top, width, height);
    // A stored folder of any length is shown, and written back, whole.
    edit->setMaxLength(std::numeric_limits<int>::max());
    return edit;
}

QPushButton* MakePushButton(QWidget* parent, const char* name, const QString& text, int left, int top, int width,
                            int height, bool bold)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(left, top, width, height);
    // A default button would take Enter from the edit boxes.
    button->setAutoDefault(false);
    button->setDefault(false);
    if (bold) {
        QFont font = button->font();
        font.setBold(true);
        button->setFont(font);
    }
    return button;
}

QToolButton* MakeBrowseButton(QWidget* parent, const char* name, int left, int top, int width, int height)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(left, top, width, height);
    button->setFocusPolicy(Qt::NoFocus);
    button->setIcon(Glyph("folder"));
    button->setIconSize(QSize(16, 16));
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setToolTip(QStringLiteral("Browse folders"));
    return button;
}

SettingsDialog::SettingsDialog(QWidget* mainWindow, const char* name, int width, int height,
                               const QString& caption)
    : QDialog(nullptr), mainWindow_(mainWindow)
{
    setObjectName(QString::fromLatin1(name));
    // Closing this window must never end the program: it hands back to the main window.
    setAttribute(Qt::WA_QuitOnClose, false);
    // The layout is fixed pixels by design, not scaled to the screen's text size.
    SetFixedDialogFrame(this, width, height, caption);
    // Key preview: this window sees each key before its focused control.
    qApp->installEventFilter(this);
}

SettingsDialog::~SettingsDialog()
{
    qApp->removeEventFilter(this);
}

void SettingsDialog::bu_OKClick()
{
    Guard([this] {
        if (!Accept())
            return;
        hide();
        Accepted();
        ShowAndRaiseMain(mainWindow_);
    }, this);
}

void SettingsDialog::bu_CancelClick()
{
    Guard([this] {
        // Hiding fires the hide event, which lands here again; by then the
        // window is hidden and nothing recurses.
        if (!isHidden())
            hide();
        ShowAndRaiseMain(mainWindow_);
    }, this);
}

void SettingsDialog::ConnectButtons(QPushButton* ok, QPushButton* cancel)
{
    connect(ok, &QPushButton::clicked, this, [this] { bu_OKClick(); });
    connect(cancel, &QPushButton::clicked, this, [this] { bu_CancelClick(); });
}

TPJBrowseDialog* SettingsDialog::MakePicker(const char* name, const QString& headline)
{
    auto* picker = new TPJBrowseDialog(this);
    picker->setObjectName(QString::fromLatin1(name));
    picker->Headline = headline;
    picker->FolderName = "c:/";
    return picker;
}

void SettingsDialog::ShowFolder(TPJBrowseDialog* picker, QLineEdit* box, const std::string& folder)
{
    picker->FolderName = folder;
    SetBoxBytes(box, picker->FolderName);
}

void SettingsDialog::Browse(TPJBrowseDialog* picker, QLineEdit* box)
{
    Guard([picker, box] {
        picker->Execute();
        SetBoxBytes(box, NormaliseFolderPath(picker->FolderName));
    }, this);
}

bool SettingsDialog::RequireBox(const QLineEdit* box, const QString& message)
{
    if (!box->text().isEmpty())
        return true;
    ShowValidationError(message, this);
    return false;
}

bool SettingsDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (PreviewKey(watched, event))
        return true;
    return QDialog::eventFilter(watched, event);
}

bool SettingsDialog::PreviewKey(QObject* receiver, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !receiver->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(receiver);
    if (widget->window() != this)
        return false;  // another window, the open folder picker among them
    // A key the control ignores travels up to its parents through this filter
    // again; only its first stop, the focused control, counts.
    QWidget* focused = focusWidget();
    const bool first = focused ? widget == focused : (widget == this && isVisible());
    if (!first)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Escape) {
        bu_CancelClick();
        return false;
    }
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !key->isAutoRepeat()) {
        if (auto* button = qobject_cast<QPushButton*>(widget); button && button->isEnabled()) {
            button->click();
            return true;
        }
    }
    return false;
}

void SettingsDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void SettingsDialog::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    if (!event->spontaneous())
        bu_CancelClick();
}

void SetBoxBytes(QLineEdit* box, const std::string& bytes)
{
    box->setProperty(BoxBytesProperty, QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
    box->setText(ToQ(bytes));
}

std::string BoxBytes(const QLineEdit* box)
{
    const QByteArray stored = box->property(BoxBytesProperty).toByteArray();
    const std::string bytes(stored.constData(), static_cast<std::size_t>(stored.size()));
    if (box->text() == ToQ(bytes))
        return bytes;
    return FromQ(box->text());
}

}  // namespace zel
