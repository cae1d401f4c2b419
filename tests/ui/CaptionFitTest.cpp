// The fonts the windows ask for, and every caption fitting the box it was
// designed for: labels, radio items, group captions and buttons.
#include <QFontInfo>
#include <QFontMetrics>
#include <QRawFont>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <gtest/gtest.h>
#include <memory>
#include <string>

#include "TestDesktop.h"
#include "core/Catalogue.h"
#include "helpers/TestFiles.h"
#include "ui/Session.h"
#include "ui/MainWindow.h"
#include "ui/FrontEndSettingsDialog.h"
#include "ui/EmulatorSettingsDialog.h"
#include "ui/AboutDialog.h"
#include "ui/GameDetailsPanel.h"
#include "ui/MameSettingsDialog.h"
#include "ui/RomTable.h"

namespace zel {
namespace {

// Window name and widget name together, since the same widget name may occur in more than one
// window.
std::string Name(const QWidget* w)
{
    return (w->window()->objectName() + "/" + w->objectName()).toStdString();
}

// The room a widget's style leaves for the text of a button or radio item.
QRect TextRoom(const QAbstractButton* button, QStyle::SubElement element)
{
    // initFrom copies the size, state and font metrics of the button; the text has to be added by
    // hand before the style is asked for the rectangle.
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    return button->style()->subElementRect(element, &option, button);
}

// Measures each caption in the widget's own font and compares it with the space left for it. The
// search is recursive, so widgets nested in groups are covered too. Failures are recorded and the
// loop goes on, so one run lists all captions that are too wide.
void ExpectCaptionsFit(QWidget* window)
{
    int checked = 0;
    for (QLabel* label : window->findChildren<QLabel*>()) {
        if (label->text().isEmpty())
            continue;  // pictures and value labels
        const QFontMetrics metrics(label->font());
        const QRect room = label->contentsRect();
        // An exact fit passes: a 60 pixel text is fine in a 60 pixel box.
        EXPECT_LE(metrics.horizontalAdvance(label->text()), room.width()) << Name(label);
        EXPECT_LE(metrics.height(), room.height()) << Name(label);
        ++checked;
    }
    for (QRadioButton* item : window->findChildren<QRadioButton*>()) {
        const QRect room = TextRoom(item, QStyle::SE_RadioButtonContents);
        const int advance = QFontMetrics(item->font()).horizontalAdvance(item->text());
        EXPECT_LE(advance, room.width()) << Name(item);
        // Nor into the frame of its group.
        if (auto* group = qobject_cast<QGroupBox*>(item->parentWidget())) {
            // The item's x is relative to the group, its parent, so both sides use the same
            // coordinates. QRect::right() is the last pixel inside, hence the + 1: an item at x 10
            // with its text starting at 20 and 50 wide ends at 80, which fits when right() is 79.
            EXPECT_LE(item->x() + room.left() + advance, group->contentsRect().right() + 1) << Name(item);
        }
        ++checked;
    }
    for (QGroupBox* group : window->findChildren<QGroupBox*>()) {
        EXPECT_LE(QFontMetrics(group->font()).horizontalAdvance(group->title()), group->contentsRect().width())
            << Name(group);
        ++checked;
    }
    for (QPushButton* button : window->findChildren<QPushButton*>()) {
        const QRect room = TextRoom(button, QStyle::SE_PushButtonContents);
        EXPECT_LE(QFontMetrics(button->font()).horizontalAdvance(button->text()), room.width()) << Name(button);
        ++checked;
    }
    // Without this, a window in which the search finds no captions would pass unnoticed.
    EXPECT_GT(checked, 0) << window->objectName().toStdString();
}

// Starts a real session on a settings file in a temporary folder and keeps plain pointers to the
// windows it hands out. dir_ is declared first and so is removed last, after the session has
// ended.
class CaptionFitTest : public ::testing::Test {
protected:
    CaptionFitTest()
    {
        // Has to be on disk before Start(), so that the session runs with the folders of this
        // test.
        test::WriteFile(dir_.file("Zelvani.ini"),
                        "[Interface]\nrompath=" + dir_.file("ROMS/") + "\nfunnymupath=./\nfirstrun=0\n");
        session_ = std::make_unique<Session>(dir_.file("Zelvani.ini"), test::TestDesktop());
        session_->Start();
        main_ = session_->Main();
        interface_ = session_->FrontEndDialog();
        funnyMu_ = session_->EmulatorDialog();
        about_ = session_->About();
        // Must come before measuring, because labels with no text are skipped by
        // ExpectCaptionsFit.
        main_->Details()->Show(nullptr);  // the value labels' fixed texts
    }

    test::TempDir dir_;
    std::unique_ptr<Session> session_;
    MainWindow* main_ = nullptr;
    FrontEndSettingsDialog* interface_ = nullptr;
    EmulatorSettingsDialog* funnyMu_ = nullptr;
    AboutDialog* about_ = nullptr;
};

TEST_F(CaptionFitTest, TheFontsAskedForAreMetricCompatibleStandIns)
{
    // "Arial" and "MS Sans Serif" are what the layout was measured in; where
    // they are missing, Liberation Sans (Arial's metrics) serves, not the
    // system's wider default. Runs on a font setup without it name the
    // family expected instead ($ZELVANI_TEST_STANDIN).
    const QString standIn = qEnvironmentVariable("ZELVANI_TEST_STANDIN", QStringLiteral("Liberation Sans"));
    const std::pair<const char*, QWidget*> windows[] = {
        {"Arial", main_->centralWidget()},
        {"Arial", static_cast<QWidget*>(main_->Table())},
        {"MS Sans Serif", interface_},
        {"MS Sans Serif", funnyMu_},
        {"MS Sans Serif", about_},
    };
    for (const auto& [asked, widget] : windows) {
        SCOPED_TRACE(Name(widget));
        EXPECT_EQ(widget->font().family(), QString::fromLatin1(asked));
        const QString used = QFontInfo(widget->font()).family();
        EXPECT_TRUE(used == QString::fromLatin1(asked) || used == standIn || used.startsWith(standIn + " ["))
            << used.toStdString();
    }
}

TEST_F(CaptionFitTest, EveryCaptionFitsItsBox)
{
    MameSettingsDialog mame{test::TestDesktop()};
    for (QWidget* window : {static_cast<QWidget*>(main_), static_cast<QWidget*>(interface_),
                            static_cast<QWidget*>(funnyMu_), static_cast<QWidget*>(about_),
                            static_cast<QWidget*>(&mame)}) {
        SCOPED_TRACE(window->objectName().toStdString());
        ExpectCaptionsFit(window);
    }
}

// How wide Arial sets `text` at `pixels`, from the files of Liberation Sans
// (Arial's widths) rather than the installed fonts, so that it holds on
// every font setup.
// How much the widths a text's glyphs are drawn at may add up beyond its
// exact width.
constexpr int kRounding = 4;

double ArialWidth(const QString& text, int pixels, bool bold = false)
{
    const QString dir = qEnvironmentVariable("ZELVANI_TEST_FONTDIR", QStringLiteral("/usr/share/fonts/truetype/liberation"));
    const QRawFont arial(dir + (bold ? "/LiberationSans-Bold.ttf" : "/LiberationSans-Regular.ttf"), pixels);
    if (!arial.isValid()) {
        ADD_FAILURE() << "no Liberation Sans in " << dir.toStdString() << " to measure Arial's widths with";
        return 0;
    }
    double width = 0;
    for (const QPointF& advance : arial.advancesForGlyphIndexes(arial.glyphIndexesForString(text)))
        width += advance.x();
    return width;
}

// What the details panel shows for every catalogue entry: each value that
// Arial sets whole in its one-line box is whole in whatever font stands in
// (a longer one is cut at the box's edge, as designed), and the
// description, wrapped, ends above the first mode line (a third line would
// be drawn under it).
TEST_F(CaptionFitTest, EveryCatalogueEntrysTextsFitThePanel)
{
    GameDetailsPanel* panel = main_->Details();
    const auto label = [panel](const char* name) {
        auto* found = panel->findChild<QLabel*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    };
    QLabel* description = label("description");
    const int descriptionRoom = label("modeLine1")->y() - description->y();
    ASSERT_GT(descriptionRoom, 0);
    for (const CatalogueEntry& entry : session_->GameCatalogue().Entries()) {
        SCOPED_TRACE(entry.name);
        panel->Show(&entry);
        for (const char* name : {"gameName", "releaseYear", "catalogueNumber", "gameModes", "modeLine1", "modeLine2",
                                 "modeLine3", "modeLine4", "modeLine5", "modeLine6"}) {
            const QLabel* value = label(name);
            const QFontMetrics metrics(value->font());
            EXPECT_LE(metrics.height(), value->height()) << name;
            const int room = value->contentsRect().width();
            // The values are Arial, 11 pixels, as designed; one Arial itself
            // sets within a few pixels of the edge is whole or cut by the
            // rounding of its glyphs' widths (which differs between the systems).
            if (ArialWidth(value->text(), 11) > room - kRounding)
                continue;
            EXPECT_LE(metrics.horizontalAdvance(value->text()), room) << name << ": " << value->text().toStdString();
        }
        const QRect wrapped = QFontMetrics(description->font())
                                  .boundingRect(QRect(0, 0, description->contentsRect().width(), 1000),
                                                Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, description->text());
        EXPECT_LE(wrapped.height(), descriptionRoom) << description->text().toStdString();
    }
}

}  // namespace
}  // namespace zel
