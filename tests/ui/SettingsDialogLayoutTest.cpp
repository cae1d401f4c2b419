// The two settings dialogs' fixed layout, from one table: title, size, frame,
// font, each control's place and text, the buttons, the pickers' headlines
// and the Tab order.
#include <QGroupBox>
#include <QImage>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

#include "SettingsDialogTestKit.h"
#include "ui/FrontEndSettingsDialog.h"
#include "ui/EmulatorSettingsDialog.h"
#include "ui/MameSettingsDialog.h"

using namespace zel;
using namespace zel::test;

namespace {

// Checks the fixed look of the settings dialogs in two ways. The first test fills one DialogLayout
// per dialog and runs the same checks over each, clicking the browse buttons under a script to
// collect the pickers' headlines. The second paints each group box into an image to find where the
// style really draws its frame, then holds the radio items against it. The pointers in a
// DialogLayout are borrowed from dialogs that the test keeps alive longer than the table.
struct DialogLayout {
    SettingsDialog* dialog;
    QString title;
    QSize size;
    std::vector<ControlRow> controls;
    QPushButton* ok;
    QPushButton* cancel;
    std::vector<QToolButton*> browseButtons;
    QStringList headlines;  // exact: the picker of each browse button, in order
    QStringList tabChain;  // radio buttons named by their group
    std::function<void()> own;  // what only this dialog has
};

TEST(SettingsDialogs, WindowControlsTextsAndTabOrder)
{
    Desktop desktop = TestDesktop();
    // Set before the dialogs receive the desktop. The function looks for a live PickerScript only
    // when it is called, so the script can be created later, around the clicks; with none alive, a
    // click would open the real modal window.
    desktop.pickFolder = ScriptedPicker();
    FrontEndSettingsDialog interfaceDialog{desktop};
    EmulatorSettingsDialog funnyMuDialog{desktop};
    FrontEndSettingsDialog& i = interfaceDialog;
    EmulatorSettingsDialog& f = funnyMuDialog;

    // Radio buttons are children of their group, not of the window, so they cannot stand in the
    // control table, whose rows must be direct children. This check covers them instead.
    const auto radioItems = [&f] {
        const QString items[2][2] = {
            {QStringLiteral("VTech CreatiVision/Dick Smith Wizzard"), QStringLiteral("VTech FunVision/Hanimex Rameses")},
            {QStringLiteral("Windowed"), QStringLiteral("Fullscreen")},
        };
        QRadioButton* const groups[2][2] = {
            {Child<QRadioButton>(&f, "biosGroupItem0"), Child<QRadioButton>(&f, "biosGroupItem1")},
            {Child<QRadioButton>(&f, "screenModeGroupItem0"), Child<QRadioButton>(&f, "screenModeGroupItem1")},
        };
        for (int g = 0; g < 2; ++g) {
            for (int n = 0; n < 2; ++n) {
                EXPECT_EQ(groups[g][n]->text(), items[g][n]);
                // One column, item 1 below item 0, inside the group.
                EXPECT_TRUE(groups[g][n]->parentWidget()->rect().contains(groups[g][n]->geometry()));
            }
            EXPECT_EQ(groups[g][0]->x(), groups[g][1]->x());
            // QRect::bottom() is the last row inside the rectangle, so strictly less means that
            // the two items share no row, though they may touch.
            EXPECT_LT(groups[g][0]->geometry().bottom(), groups[g][1]->y());
        }
    };

    // Geometries are x, y, width and height within the window. The edits are expected empty, as
    // nothing has filled these dialogs. In the tab chains a group appears twice because each of
    // its two radio buttons is listed under the group's name.
    const DialogLayout dialogs[] = {
        {&i, QStringLiteral("Configure Zelvani-UI"), {270, 170},
         {
             {"romFolderLabel", {10, 10, 144, 13}, QStringLiteral("Folder where ROMs are stored")},
             {"romFolderEdit", {10, 30, 209, 21}, QString()},
             {"romFolderBrowse", {230, 30, 30, 21}, QStringLiteral("Browse folders")},
             {"emulatorFolderLabel", {10, 70, 170, 13}, QStringLiteral("Folder where FunnyMu.exe is stored")},
             {"emulatorFolderEdit", {10, 90, 209, 21}, QString()},
             {"emulatorFolderBrowse", {230, 90, 27, 21}, QStringLiteral("Browse folders")},
             {"okButton", {50, 130, 75, 25}, QStringLiteral("OK")},
             {"cancelButton", {146, 130, 75, 25}, QStringLiteral("Cancel")},
         },
         Child<QPushButton>(&i, "okButton"), Child<QPushButton>(&i, "cancelButton"), {Child<QToolButton>(&i, "romFolderBrowse"), Child<QToolButton>(&i, "emulatorFolderBrowse")},
         {QStringLiteral("Please locate ROMs folder"), QStringLiteral("Please locate folder FunnyMu folder")},
         {"okButton", "romFolderEdit", "cancelButton", "emulatorFolderEdit"}, nullptr},
        {&f, QStringLiteral("Configure FunnyMu"), {270, 330},
         {
             {"romFolderLabel", {10, 10, 144, 13}, QStringLiteral("Folder where ROMs are stored")},
             {"romFolderEdit", {10, 30, 209, 21}, QString()},
             {"romFolderBrowse", {230, 30, 30, 21}, QStringLiteral("Browse folders")},
             {"biosFolderLabel", {10, 70, 150, 13}, QStringLiteral("Folder where BIOSes are stored")},
             {"biosFolderEdit", {10, 90, 209, 21}, QString()},
             {"biosFolderBrowse", {230, 90, 30, 21}, QStringLiteral("Browse folders")},
             {"biosGroup", {10, 130, 241, 60}, QStringLiteral(" Select BIOS program ")},
             {"screenModeGroup", {10, 210, 241, 60}, QStringLiteral(" Select screen mode")},
             {"okButton", {50, 290, 75, 25}, QStringLiteral("OK")},
             {"cancelButton", {146, 290, 75, 25}, QStringLiteral("Cancel")},
         },
         Child<QPushButton>(&f, "okButton"), Child<QPushButton>(&f, "cancelButton"), {Child<QToolButton>(&f, "romFolderBrowse"), Child<QToolButton>(&f, "biosFolderBrowse")},
         {QStringLiteral("Please locate ROMs folder"),
          QStringLiteral("Please locate the folder where the BIOS images are stored")},
         {"romFolderEdit", "cancelButton", "okButton", "biosFolderEdit", "biosGroup", "biosGroup", "screenModeGroup", "screenModeGroup"},
         radioItems},
    };

    for (const DialogLayout& d : dialogs) {
        SCOPED_TRACE(d.title.toStdString());
        QDialog& dialog = *d.dialog;
        EXPECT_EQ(dialog.windowTitle(), d.title);
        EXPECT_EQ(dialog.size(), d.size);
        // Equal minimum and maximum sizes are what keep the user from resizing the window.
        EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
        const Qt::WindowFlags flags = dialog.windowFlags();
        EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
        EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
        // family() returns the family that was asked for, not the one substituted, so this holds
        // on machines without the font.
        EXPECT_EQ(dialog.font().family(), QStringLiteral("MS Sans Serif"));
        EXPECT_EQ(dialog.font().pixelSize(), 11);

        ExpectControls(&dialog, d.controls);
        EXPECT_TRUE(d.ok->font().bold());
        EXPECT_FALSE(d.cancel->font().bold());
        // QDialog clicks its default button on Enter, and an autoDefault button becomes the
        // default when focused. Both must be off so that Enter does not press OK or Cancel that
        // way.
        for (QPushButton* button : {d.ok, d.cancel}) {
            EXPECT_FALSE(button->isDefault()) << button->objectName().toStdString();
            EXPECT_FALSE(button->autoDefault()) << button->objectName().toStdString();
        }
        for (QToolButton* button : d.browseButtons) {
            // Without focus the browse buttons stay out of the Tab order, which is why no chain in
            // the table names them.
            EXPECT_EQ(button->focusPolicy(), Qt::NoFocus) << button->objectName().toStdString();
            EXPECT_EQ(button->iconSize(), QSize(16, 16));
            EXPECT_FALSE(button->icon().isNull());
        }
        {
            // The script registers itself on construction and unregisters at the end of this
            // block, so it must live around the clicks.
            PickerScript picker;
            for (QToolButton* button : d.browseButtons) {
                // One answer is queued per click, since a picker opened with no answer left
                // reports a failure. The headline is recorded before the answer is applied, so a
                // cancel is enough.
                picker.Cancel();
                button->click();
            }
            QStringList asked;
            for (const PickerScript::Call& call : picker.calls)
                asked << call.headline;
            // Comparing whole lists also catches a button that opened no picker, or pickers opened
            // in the wrong order.
            EXPECT_EQ(asked, d.headlines);
        }
        // The front-end dialog's entry holds nullptr, which makes an empty std::function; calling
        // it would throw.
        if (d.own)
            d.own();
        EXPECT_EQ(TabChain(&dialog), d.tabChain);
    }
}

// Where the style draws a group's frame: the rows of its top and bottom
// lines (the first and the last row painted), found in the group painted
// alone (no items) near its right edge, clear of the caption; and the
// caption's place.
struct GroupFrame {
    // -1 stands for no painted row found, as row 0 is a valid place for a line.
    int topLine = -1;
    int bottomLine = -1;
    QRect caption;
};

GroupFrame FrameOf(QGroupBox* group)
{
    const QColor background = group->palette().color(QPalette::Window);
    QImage image(group->size(), QImage::Format_ARGB32);
    image.fill(background);
    // Empty flags leave out both of render()'s defaults: drawing children, which would put the
    // radio items in the image, and drawing the window background, so the fill above stays the
    // colour to compare with.
    group->render(&image, {}, {}, QWidget::RenderFlags());
    // In a group 241 wide this is column 229.
    const int x = group->width() - 12;
    GroupFrame frame;
    for (int y = 0; y < image.height(); ++y) {
        if (image.pixelColor(x, y) == background)
            continue;
        // The first differing row sets the top once, while each later one moves the bottom on. If
        // rows 6 and 59 differ, the result is 6 and 59; a single painted row gives the same value
        // twice, which the caller rejects.
        if (frame.topLine < 0)
            frame.topLine = y;
        frame.bottomLine = y;
    }

    QStyleOptionGroupBox option;
    option.initFrom(group);
    // initFrom() takes over the widget's rectangle, state and font metrics but not its caption or
    // alignment. Without these the style would place the label for an empty text.
    option.text = group->title();
    option.textAlignment = group->alignment();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    frame.caption = group->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group);
    return frame;
}

// Every radio item lies between its group's frame lines and clear of the
// caption, whichever style draws them (some put the caption above the top
// line, others through it).
TEST(SettingsDialogs, RadioItemsLieInsideTheirGroupsFrame)
{
    Desktop desktop = TestDesktop();
    FrontEndSettingsDialog interfaceDialog{desktop};
    EmulatorSettingsDialog funnyMuDialog{desktop};
    MameSettingsDialog mameDialog{desktop};
    // Counted so that the test cannot pass by finding no groups and checking nothing.
    int groups = 0;
    // The element type is spelled out because the three pointers have different types, from which
    // no common one can be deduced.
    for (QDialog* dialog : std::initializer_list<QDialog*>{&interfaceDialog, &funnyMuDialog, &mameDialog}) {
        for (QGroupBox* group : dialog->findChildren<QGroupBox*>()) {
            SCOPED_TRACE((dialog->objectName() + "/" + group->objectName()).toStdString());
            const GroupFrame frame = FrameOf(group);
            ASSERT_GE(frame.topLine, 0) << "no frame drawn";
            ASSERT_GT(frame.bottomLine, frame.topLine);
            const QList<QRadioButton*> items = group->findChildren<QRadioButton*>();
            ASSERT_EQ(items.size(), 2);
            for (QRadioButton* item : items) {
                SCOPED_TRACE(item->objectName().toStdString());
                // geometry() is relative to the item's parent, the group, and the painted image
                // starts at the group's own corner, so rows compare directly.
                const QRect at = item->geometry();
                EXPECT_GT(at.top(), frame.topLine) << "the top line at row " << frame.topLine;
                EXPECT_LT(at.bottom(), frame.bottomLine) << "the bottom line at row " << frame.bottomLine;
                // Needed besides the top line check, because a caption drawn through the line
                // hangs below it. With the line at row 6 and a caption over rows 0 to 12, an item
                // starting at row 8 would pass the first check and fail here.
                EXPECT_FALSE(at.intersects(frame.caption));
                // An item squeezed below its size hint could fit the frame and still have its text
                // cut off.
                EXPECT_GE(at.height(), item->sizeHint().height());
            }
            ++groups;
        }
    }
    EXPECT_EQ(groups, 3);
}

}  // namespace
