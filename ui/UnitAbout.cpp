/*
 * Shows a fixed-size credits window whose web and contact labels act as links. The labels' mouse
 * events pass through eventFilter, which turns a left click into a call of the matching handler,
 * and that hands a URL to OpenUrl. Closing by button or title bar ends in a hide, and hideEvent
 * runs bu_closeClick, so the main window is enabled again either way.
 */
#include "UnitAbout.h"

#include <QDesktopServices>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPalette>
#include <QPushButton>

#include "Fonts.h"

namespace zel {

namespace {

QLabel* MakeLabel(QWidget* parent, const char* name, int left, int top, const QString& text)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    // Credits come from the build settings: never read them as markup.
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setFocusPolicy(Qt::NoFocus);
    label->move(left, top);
    // There is no layout to size the label, so it is fitted to its text here. For the links this
    // rectangle is also the clickable area.
    label->adjustSize();
    return label;
}

// Gives a label only the look of a link; it reacts to clicks once the constructor installs the
// event filter on it.
void MakeLink(QLabel* label)
{
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, QColor(0, 0, 128));
    label->setPalette(pal);
    QFont font = label->font();
    font.setUnderline(true);
    label->setFont(font);
    label->setCursor(Qt::PointingHandCursor);
    label->adjustSize();
}

}  // namespace

QString TFormAbout::WebAddress()
{
    return QString::fromUtf8(ZELVANI_WEB_URL);
}

QString TFormAbout::ContactAddress()
{
    return QString::fromUtf8(ZELVANI_CONTACT_EMAIL);
}

QString TFormAbout::MailLink()
{
    return QStringLiteral("mailto:") + ContactAddress() + QStringLiteral("?subject=Zelvani-UI");
}

TFormAbout::TFormAbout(QWidget* mainWindow, const QPixmap& logo)
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                           | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      OpenUrl([](const QUrl& url) { QDesktopServices::openUrl(url); }),
      mainWindow_(mainWindow)
{
    // Fixed pixel layout by design: positions and sizes are not scaled.
    setWindowTitle(QStringLiteral("About Zelvani-UI..."));
    setFixedSize(352, 220);
    setSizeGripEnabled(false);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    // Set before the labels are made: they inherit this font, and MakeLabel measures their text
    // with it.
    setFont(DialogFont());  // "MS Sans Serif" 8 points

    // FormCreate: the splash window's logo, copied.
    Im_Logo = new QLabel(this);
    Im_Logo->setObjectName(QStringLiteral("Im_Logo"));
    // 16 + 320 + 16 makes up the window's width of 352, so the side margins are equal.
    Im_Logo->setGeometry(16, 16, 320, 98);
    Im_Logo->setFocusPolicy(Qt::NoFocus);
    Im_Logo->setPixmap(logo.copy());

    la_designed = MakeLabel(this, "la_designed", 15, 128, QStringLiteral("designed by"));
    la_designed2 = MakeLabel(this, "la_designed2", 85, 128, QString::fromUtf8(ZELVANI_CREDIT));
    QFont bold = la_designed2->font();
    bold.setBold(true);
    la_designed2->setFont(bold);
    // Bold text is wider than what MakeLabel measured; without a second fit its end could be cut
    // off.
    la_designed2->adjustSize();

    la_web = MakeLabel(this, "la_web", 15, 152, QStringLiteral("web:"));
    la_web2 = MakeLabel(this, "la_web2", 85, 152, WebAddress());
    MakeLink(la_web2);
    la_web2->installEventFilter(this);

    la_email = MakeLabel(this, "la_email", 15, 176, QStringLiteral("contact:"));
    la_email2 = MakeLabel(this, "la_email2", 85, 176, ContactAddress());
    MakeLink(la_email2);
    la_email2->installEventFilter(this);

    bu_close = new QPushButton(QStringLiteral("Close"), this);
    bu_close->setObjectName(QStringLiteral("bu_close"));
    bu_close->setGeometry(264, 184, 75, 25);
    QFont buttonFont = bu_close->font();
    buttonFont.setBold(true);
    bu_close->setFont(buttonFont);
    bu_close->setFocusPolicy(Qt::StrongFocus);
    // Focus given before the window is shown takes effect once it becomes active, so the keyboard
    // can close it at once.
    bu_close->setFocus();
    connect(bu_close, &QPushButton::clicked, this, &TFormAbout::bu_closeClick);
}

TFormAbout::~TFormAbout() = default;

// From the button, hide() leads to hideEvent, which calls this again; the inner hide() finds the
// window already hidden, so the recursion ends there.
void TFormAbout::bu_closeClick()
{
    // Also the hide handler; running twice (button, then hide) is harmless.
    hide();
    // A QPointer turns null when its widget is destroyed, so a main window that went first is
    // skipped.
    if (mainWindow_)
        mainWindow_->setEnabled(true);
}

void TFormAbout::la_web2Click()
{
    // The shell's answer is not looked at.
    if (OpenUrl)
        OpenUrl(QUrl(WebAddress()));
}

void TFormAbout::la_email2Click()
{
    // Calling an empty std::function throws, so with OpenUrl cleared a click does nothing.
    if (OpenUrl)
        OpenUrl(QUrl(MailLink()));
}

bool TFormAbout::eventFilter(QObject* watched, QEvent* event)
{
    // A click is a left-button release over the label it was pressed on.
    if (event->type() == QEvent::MouseButtonRelease && (watched == la_web2 || watched == la_email2)) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const auto* label = static_cast<QLabel*>(watched);
        // The position is relative to the label, as rect() is: a release 5 pixels into the label
        // placed at 85 has x = 5, not 90. A press dragged off the label still delivers its release
        // here, and this test rejects it.
        if (mouse->button() == Qt::LeftButton && label->rect().contains(mouse->position().toPoint())) {
            if (watched == la_web2)
                la_web2Click();
            else
                la_email2Click();
            // Ends the event here, so the label itself does not see the release; other buttons and
            // events go on to QDialog.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFormAbout::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    bu_closeClick();
}

void TFormAbout::keyPressEvent(QKeyEvent* event)
{
    // No key handler of its own: QDialog would close on Escape, this window does not.
    if (event->key() == Qt::Key_Escape) {
        // Marks the key as handled and returns before QDialog can see it and reject the dialog.
        event->accept();
        return;
    }
    // Other keys keep their usual dialog behaviour, such as Enter pressing the default button.
    QDialog::keyPressEvent(event);
}

}  // namespace zel
