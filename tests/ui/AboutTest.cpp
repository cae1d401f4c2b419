// The About window: layout, links, and the main window's enabled state.
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

#include "ui/Centring.h"
#include "ui/AboutDialog.h"

namespace zel {
namespace {

// Drawn the same way on each call, so a second call serves as the expected picture. The yellow
// patch sits off centre, which makes a shifted or mirrored logo compare unequal.
QPixmap TestLogo()
{
    QPixmap logo(320, 98);
    logo.fill(Qt::darkCyan);
    QPainter p(&logo);
    p.fillRect(10, 20, 30, 40, Qt::yellow);
    return logo;
}

// Delivers the events straight to the widget and returns after they are handled, so no window
// needs the keyboard focus. The release is needed as well: a push button reacts to Space when the
// key comes up.
void SendKey(QWidget* target, Qt::Key key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QApplication::sendEvent(target, &release);
}

void Click(QWidget* target, Qt::MouseButton button)
{
    // Taken from a QRectF because QRect::center() rounds to whole pixels.
    const QPointF at = QRectF(target->rect()).center();
    const QPointF global = target->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, button, button, Qt::NoModifier);
    // The last button argument is the set still held after the event: the pressed one in the
    // press, none in the release.
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, button, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QApplication::sendEvent(target, &release);
}

QPushButton* Close(AboutDialog& about)
{
    auto* button = about.findChild<QPushButton*>(QStringLiteral("closeButton"));
    EXPECT_NE(button, nullptr);
    return button;
}

QLabel* Label(AboutDialog& about, const char* name)
{
    auto* label = about.findChild<QLabel*>(QString::fromLatin1(name));
    EXPECT_NE(label, nullptr) << name;
    return label;
}

class AboutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        main_.resize(700, 370);
        main_.show();
        // As the session wires it: every way of closing enables the main window.
        QObject::connect(&about_, &QDialog::finished, &main_, [this] { main_.setEnabled(true); });
    }

    // What the main window's About command does.
    void Open()
    {
        // Disabled before the dialog appears, so that the checks below would notice a dialog that
        // inherits the disabled state.
        main_.setEnabled(false);
        PlaceOver(&about_, &main_);
        about_.show();
        about_.raise();
        ASSERT_TRUE(about_.isVisible());
        ASSERT_TRUE(about_.isEnabled());  // not disabled along with the main window
        ASSERT_FALSE(main_.isEnabled());
    }

    QWidget main_;
    QPixmap logo_ = TestLogo();
    std::vector<QString> opened_;
    // Declared last because its initialiser uses logo_ and its callback writes to opened_. Members
    // are destroyed in reverse order, so the dialog goes before all that it refers to.
    AboutDialog about_{logo_, [this](const QUrl& url) { opened_.push_back(url.toString()); }};
};

// Goes through five ways of closing twice, ten openings of one dialog. Each must hide it, enable
// the main window and emit finished once.
TEST_F(AboutTest, EveryWayOfClosingEnablesTheMainWindow)
{
    const std::vector<std::pair<const char*, std::function<void(AboutDialog&)>>> ways = {
        {"Close button", [](AboutDialog& a) { Close(a)->click(); }},
        {"title-bar close", [](AboutDialog& a) { a.close(); }},
        {"hide", [](AboutDialog& a) { a.hide(); }},
        {"Space on Close", [](AboutDialog& a) { SendKey(Close(a), Qt::Key_Space); }},
        {"Enter on Close", [](AboutDialog& a) { SendKey(Close(a), Qt::Key_Return); }},
    };
    int endings = 0;
    // A second connection beside the fixture's own; it only counts, so that a close which emits
    // finished twice is caught although the main window would look right.
    QObject::connect(&about_, &QDialog::finished, &main_, [&endings] { ++endings; });
    for (int round = 0; round < 2; ++round) {  // reopening works the same way
        for (const auto& [name, close] : ways) {
            SCOPED_TRACE(name);
            Open();
            // Reset after Open(), so the count covers nothing but the closing step.
            endings = 0;
            close(about_);
            EXPECT_FALSE(about_.isVisible());
            EXPECT_TRUE(main_.isEnabled());
            EXPECT_EQ(endings, 1);
        }
    }
    // None of the ways of closing may set off a link as a side effect.
    EXPECT_TRUE(opened_.empty());
}

// Sends the key to the button and then to the dialog itself, because a key event the button
// ignores travels on to its parent. Neither route may hide the dialog, which would also have
// enabled the main window.
TEST_F(AboutTest, EscapeDoesNotClose)
{
    Open();
    SendKey(Close(about_), Qt::Key_Escape);  // the focused control
    SendKey(&about_, Qt::Key_Escape);
    EXPECT_TRUE(about_.isVisible());
    EXPECT_FALSE(main_.isEnabled());
}

TEST_F(AboutTest, LinksOpenTheWebPageAndANewMail)
{
    const QString web = QString::fromUtf8(ZELVANI_WEB_URL);
    // The adjacent literals are joined at compile time, so ZELVANI_CONTACT_EMAIL has to be a
    // string literal macro.
    const QString mail = QString::fromUtf8("mailto:" ZELVANI_CONTACT_EMAIL "?subject=Zelvani-UI");
    Open();

    Click(Label(about_, "webLink"), Qt::LeftButton);
    Click(Label(about_, "contactLink"), Qt::LeftButton);
    Click(Label(about_, "contactLink"), Qt::RightButton);  // not a click
    Click(Label(about_, "designer"), Qt::LeftButton);
    about_.OpenWebLink();
    about_.OpenMailLink();

    // Six actions give four entries: the two left clicks on links, then the two direct calls. The
    // right click and the click on the designer's name add nothing, and the order of the entries
    // shows that each link leads to its own address.
    EXPECT_EQ(opened_, (std::vector<QString>{web, mail, web, mail}));
    EXPECT_TRUE(about_.isVisible());
}

// Checks the dialog without ever showing it, so sizes, positions and fonts have to be settled by
// its constructor.
TEST_F(AboutTest, Layout)
{
    EXPECT_EQ(about_.windowTitle(), QStringLiteral("About Zelvani-UI..."));
    EXPECT_EQ(about_.size(), QSize(352, 220));
    // Equal minimum and maximum sizes are what keep the user from resizing the window.
    EXPECT_EQ(about_.minimumSize(), QSize(352, 220));
    EXPECT_EQ(about_.maximumSize(), QSize(352, 220));
    const Qt::WindowFlags flags = about_.windowFlags();
    EXPECT_TRUE(flags & Qt::WindowTitleHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    // The mask covers both buttons, so the check fails if either flag is set.
    EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_FALSE(about_.isVisible());
    EXPECT_FALSE(about_.isModal());
    EXPECT_EQ(about_.palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_EQ(about_.font().family(), QStringLiteral("MS Sans Serif"));
    EXPECT_EQ(about_.font().pixelSize(), 11);

    // Describes one label. The flags bold and link decide the expected font, colour and cursor, so
    // a plain label is also checked for not looking like a link.
    struct Row {
        QLabel* label;
        QPoint at;
        QString text;
        bool bold, link;
    } const rows[] = {
        {Label(about_, "designedByCaption"), {15, 128}, QStringLiteral("designed by"), false, false},
        {Label(about_, "designer"), {85, 128}, QString::fromUtf8(ZELVANI_CREDIT), true, false},
        {Label(about_, "webCaption"), {15, 152}, QStringLiteral("web:"), false, false},
        {Label(about_, "webLink"), {85, 152}, QString::fromUtf8(ZELVANI_WEB_URL), false, true},
        {Label(about_, "contactCaption"), {15, 176}, QStringLiteral("contact:"), false, false},
        {Label(about_, "contactLink"), {85, 176}, QString::fromUtf8(ZELVANI_CONTACT_EMAIL), false, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text.toStdString());
        EXPECT_EQ(r.label->pos(), r.at);
        EXPECT_EQ(r.label->text(), r.text);
        EXPECT_EQ(r.label->size(), r.label->sizeHint());  // sized to its text
        EXPECT_EQ(r.label->font().bold(), r.bold);
        EXPECT_EQ(r.label->font().underline(), r.link);
        // Compares two booleans: a link must have this dark blue, and any other label must not
        // have it.
        EXPECT_EQ(r.label->palette().color(QPalette::WindowText) == QColor(0, 0, 128), r.link);
        EXPECT_EQ(r.label->cursor().shape(), r.link ? Qt::PointingHandCursor : Qt::ArrowCursor);
    }

    // The logo starts at 16 and is 320 wide, so it ends at 336 and leaves the same 16 pixels on
    // the right of the 352 pixel window.
    EXPECT_EQ(Label(about_, "logo")->geometry(), QRect(16, 16, 320, 98));
    // Compared as images because QPixmap has no comparison of pixels.
    EXPECT_EQ(about_.Logo().toImage(), TestLogo().toImage());
    EXPECT_EQ(Close(about_)->geometry(), QRect(264, 184, 75, 25));
    EXPECT_EQ(Close(about_)->text(), QStringLiteral("Close"));
    EXPECT_TRUE(Close(about_)->font().bold());

    // Only the Close button takes the focus.
    for (QWidget* child : about_.findChildren<QWidget*>())
        EXPECT_EQ(child->focusPolicy() != Qt::NoFocus, child == Close(about_)) << child->objectName().toStdString();
}

}  // namespace
}  // namespace zel
