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
#include "ui/UnitAbout.h"

namespace zel {
namespace {

QPixmap TestLogo()
{
    QPixmap logo(320, 98);
    logo.fill(Qt::darkCyan);
    QPainter p(&logo);
    p.fillRect(10, 20, 30, 40, Qt::yellow);
    return logo;
}

void SendKey(QWidget* target, Qt::Key key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QApplication::sendEvent(target, &release);
}

void Click(QWidget* target, Qt::MouseButton button)
{
    const QPointF at = QRectF(target->rect()).center();
    const QPointF global = target->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, button, button, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, button, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QApplication::sendEvent(target, &release);
}

class AboutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        main_.resize(700, 370);
        main_.show();
        about_.OpenUrl = [this](const QUrl& url) { opened_.push_back(url.toString()); };
    }

    // What the main window's About command does.
    void Open()
    {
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
    TFormAbout about_{&main_, logo_};
    std::vector<QString> opened_;
};

TEST_F(AboutTest, EveryWayOfClosingEnablesTheMainWindow)
{
    const std::vector<std::pair<const char*, std::function<void(TFormAbout&)>>> ways = {
        {"Close button", [](TFormAbout& a) { a.bu_close->click(); }},
        {"title-bar close", [](TFormAbout& a) { a.close(); }},
        {"hide", [](TFormAbout& a) { a.hide(); }},
        {"Space on Close", [](TFormAbout& a) { SendKey(a.bu_close, Qt::Key_Space); }},
        {"Enter on Close", [](TFormAbout& a) { SendKey(a.bu_close, Qt::Key_Return); }},
    };
    for (int round = 0; round < 2; ++round) {  // reopening works the same way
        for (const auto& [name, close] : ways) {
            SCOPED_TRACE(name);
            Open();
            close(about_);
            EXPECT_FALSE(about_.isVisible());
            EXPECT_TRUE(main_.isEnabled());
        }
    }
    EXPECT_TRUE(opened_.empty());
}

TEST_F(AboutTest, EscapeDoesNotClose)
{
    Open();
    SendKey(about_.bu_close, Qt::Key_Escape);  // the focused control
    SendKey(&about_, Qt::Key_Escape);
    EXPECT_TRUE(about_.isVisible());
    EXPECT_FALSE(main_.isEnabled());
}

TEST_F(AboutTest, LinksOpenTheWebPageAndANewMail)
{
    const QString web = QString::fromUtf8(ZELVANI_WEB_URL);
    const QString mail = QString::fromUtf8("mailto:" ZELVANI_CONTACT_EMAIL "?subject=Zelvani-UI");
    Open();

    Click(about_.la_web2, Qt::LeftButton);
    Click(about_.la_email2, Qt::LeftButton);
    Click(about_.la_email2, Qt::RightButton);  // not a click
    Click(about_.la_designed2, Qt::LeftButton);
    about_.la_web2Click();
    about_.la_email2Click();

    EXPECT_EQ(opened_, (std::vector<QString>{web, mail, web, mail}));
    EXPECT_TRUE(about_.isVisible());
}

TEST_F(AboutTest, Layout)
{
    EXPECT_EQ(about_.windowTitle(), QStringLiteral("About Zelvani-UI..."));
    EXPECT_EQ(about_.size(), QSize(352, 220));
    EXPECT_EQ(about_.minimumSize(), QSize(352, 220));
    EXPECT_EQ(about_.maximumSize(), QSize(352, 220));
    const Qt::WindowFlags flags = about_.windowFlags();
    EXPECT_TRUE(flags & Qt::WindowTitleHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_FALSE(about_.isVisible());
    EXPECT_FALSE(about_.isModal());
    EXPECT_EQ(about_.palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_EQ(about_.font().family(), QStringLiteral("MS Sans Serif"));
    EXPECT_EQ(about_.font().pixelSize(), 11);

    struct Row {
        QLabel* label;
        QPoint at;
        QString text;
        bool bold, link;
    } const rows[] = {
        {about_.la_designed, {15, 128}, QStringLiteral("designed by"), false, false},
        {about_.la_designed2, {85, 128}, QString::fromUtf8(ZELVANI_CREDIT), true, false},
        {about_.la_web, {15, 152}, QStringLiteral("web:"), false, false},
        {about_.la_web2, {85, 152}, QString::fromUtf8(ZELVANI_WEB_URL), false, true},
        {about_.la_email, {15, 176}, QStringLiteral("contact:"), false, false},
        {about_.la_email2, {85, 176}, QString::fromUtf8(ZELVANI_CONTACT_EMAIL), false, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text.toStdString());
        EXPECT_EQ(r.label->pos(), r.at);
        EXPECT_EQ(r.label->text(), r.text);
        EXPECT_EQ(r.label->size(), r.label->sizeHint());  // sized to its text
        EXPECT_EQ(r.label->font().bold(), r.bold);
        EXPECT_EQ(r.label->font().underline(), r.link);
        EXPECT_EQ(r.label->palette().color(QPalette::WindowText) == QColor(0, 0, 128), r.link);
        EXPECT_EQ(r.label->cursor().shape(), r.link ? Qt::PointingHandCursor : Qt::ArrowCursor);
    }

    EXPECT_EQ(about_.Im_Logo->geometry(), QRect(16, 16, 320, 98));
    EXPECT_EQ(about_.Im_Logo->pixmap().toImage(), TestLogo().toImage());
    EXPECT_EQ(about_.bu_close->geometry(), QRect(264, 184, 75, 25));
    EXPECT_EQ(about_.bu_close->text(), QStringLiteral("Close"));
    EXPECT_TRUE(about_.bu_close->font().bold());

    // Only the Close button takes the focus.
    for (QWidget* child : about_.findChildren<QWidget*>())
        EXPECT_EQ(child->focusPolicy() != Qt::NoFocus, child == about_.bu_close) << child->objectName().toStdString();
}

}  // namespace
}  // namespace zel
