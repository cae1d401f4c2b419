#include "SettingsDialog.h"

#include <QEvent>
#include <QButtonGroup>
#include <QFont>
#include <QGroupBox>
#include <QRadioButton>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVariant>
#include <algorithm>
#include <limits>

#include <QShowEvent>

#include "Fonts.h"
#include "Pictures.h"
#include "launch/QtText.h"
#include "FolderPicker.h"
#include "core/ErrorText.h"
#include "core/PathForm.h"

namespace zel {

namespace {

constexpr const char* kBoxBytesProperty = "zelBoxBytes";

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

QGroupBox* MakeRadioGroup(QWidget* parent, const char* name, const QString& caption, int left, int top, int width,
                          int height, const QString& item0, const QString& item1, QRadioButton* items[2],
                          QButtonGroup*& group)
{
    auto* box = new QGroupBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(left, top, width, height);
    box->setFocusPolicy(Qt::NoFocus);
    group = new QButtonGroup(box);
    group->setExclusive(true);
    const QString texts[2] = {item0, item1};
    // Below the frame's top line, wherever the style draws it: some styles
    // put the caption above the line, not through it, and draw the line on
    // the contents' first row.
    const QRect room = box->contentsRect().adjusted(0, 1, 0, 0);
    for (int i = 0; i < 2; ++i) {
        items[i] = new QRadioButton(texts[i], box);
        items[i]->setObjectName(QStringLiteral("%1Item%2").arg(QString::fromLatin1(name)).arg(i));
        items[i]->setGeometry(8, room.top() + room.height() * i / 2, width - 10, room.height() / 2);
        group->addButton(items[i], i);
    }
    return box;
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

SettingsDialog::SettingsDialog(const char* name, int width, int height, const QString& caption,
                               const Desktop& desktop)
    : FinishOnHideDialog(nullptr), messages_(desktop.messages), pickFolder_(desktop.pickFolder)
{
    setObjectName(QString::fromLatin1(name));
    // Closing this window must never end the program: it hands back to the main window.
    setAttribute(Qt::WA_QuitOnClose, false);
    // The layout is fixed pixels by design, not scaled to the screen's text size.
    SetFixedDialogFrame(this, width, height, caption);
}

SettingsDialog::~SettingsDialog() = default;

void SettingsDialog::ConnectButtons(QPushButton* ok, QPushButton* cancel)
{
    connect(ok, &QPushButton::clicked, this, &SettingsDialog::OnOkClicked);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

FolderPicker* SettingsDialog::MakePicker(const char* name, const QString& headline)
{
    auto* picker = new FolderPicker(this, pickFolder_);
    picker->setObjectName(QString::fromLatin1(name));
    picker->SetHeadline(headline);
    picker->SetFolder("c:/");
    return picker;
}

void SettingsDialog::ShowFolder(FolderPicker* picker, QLineEdit* box, const std::string& folder)
{
    picker->SetFolder(folder);
    SetBoxBytes(box, folder);
}

void SettingsDialog::Browse(FolderPicker* picker, QLineEdit* box)
{
    messages_.Guard([picker, box] {
        picker->Pick();
        SetBoxBytes(box, NormaliseFolderPath(picker->Folder()));
    }, this);
}

bool SettingsDialog::RequireBox(const QLineEdit* box, const QString& message)
{
    if (!box->text().isEmpty())
        return true;
    messages_.ShowValidationError(message, this);
    return false;
}

void SettingsDialog::RefuseBox(QWidget* box, const QString& name, const std::string& reason)
{
    messages_.ShowValidationError(QStringLiteral("\"%1\": %2").arg(name, ToQ(WithFullStop(reason))), this);
    box->setFocus(Qt::OtherFocusReason);
}

void SettingsDialog::showEvent(QShowEvent* event)
{
    if (!previewing_) {
        // Every control is made by now: the window sees their keys first.
        for (QWidget* control : findChildren<QWidget*>())
            control->installEventFilter(this);
        previewing_ = true;
    }
    QDialog::showEvent(event);
    if (!event->spontaneous())
        OnShown();
}

bool SettingsDialog::eventFilter(QObject* watched, QEvent* event)
{
    // Only the key's first stop, the focused control, counts: a key it
    // ignores comes up through its parents, and is not seen again.
    if (event->type() != QEvent::KeyPress || watched != focusWidget())
        return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Escape) {
        reject();
        return false;  // on to the control
    }
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !key->isAutoRepeat()) {
        if (auto* button = qobject_cast<QPushButton*>(watched); button && button->isEnabled()) {
            button->click();
            return true;
        }
    }
    return false;
}

void SettingsDialog::keyPressEvent(QKeyEvent* event)
{
    // With no focused control the window is the key's first stop. Escape
    // that a control let through was handled on its way in.
    if (event->key() == Qt::Key_Escape) {
        if (!focusWidget())
            reject();
        return;
    }
    QDialog::keyPressEvent(event);
}

void SetBoxBytes(QLineEdit* box, const std::string& bytes)
{
    box->setProperty(kBoxBytesProperty, QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
    box->setText(ToQ(bytes));
}

std::string BoxBytes(const QLineEdit* box)
{
    const QByteArray stored = box->property(kBoxBytesProperty).toByteArray();
    const std::string bytes(stored.constData(), static_cast<std::size_t>(stored.size()));
    if (box->text() == ToQ(bytes))
        return bytes;
    return FromQ(box->text());
}

}  // namespace zel
