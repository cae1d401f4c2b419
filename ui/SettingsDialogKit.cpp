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

#include "Fonts.h"
#include "Pictures.h"
#include "QtText.h"

namespace zel {

namespace {

constexpr const char* BoxBytesProperty = "zelBoxBytes";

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

bool PreviewKey(QDialog* dialog, QObject* receiver, QEvent* event, const std::function<void()>& onEscape)
{
    if (event->type() != QEvent::KeyPress || !receiver->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(receiver);
    if (widget->window() != dialog)
        return false;  // another window, the open folder picker among them
    // A key the control ignores travels up to its parents through this filter
    // again; only its first stop, the focused control, counts.
    QWidget* focused = dialog->focusWidget();
    const bool first = focused ? widget == focused : (widget == dialog && dialog->isVisible());
    if (!first)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Escape) {
        onEscape();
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

void ShowAndRaiseMain(QWidget* mainWindow)
{
    if (!mainWindow)
        return;
    mainWindow->show();
    mainWindow->raise();
    mainWindow->activateWindow();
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
