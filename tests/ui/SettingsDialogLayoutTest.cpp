// The two settings dialogs' fixed layout, from one table: title, size, frame,
// font, each control's place and text, the buttons, the pickers' headlines
// and the Tab order.
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

#include "SettingsDialogTestKit.h"
#include "ui/Session.h"
#include "ui/Unit2CfgInterface.h"
#include "ui/Unit3CfgFunnymu.h"

using namespace zel;
using namespace zel::test;

namespace {

struct DialogLayout {
    SettingsDialog* dialog;
    QString title;
    QSize size;
    std::vector<ControlRow> controls;
    QPushButton* ok;
    QPushButton* cancel;
    std::vector<QToolButton*> browseButtons;
    std::vector<std::pair<TPJBrowseDialog*, QString>> headlines;  // exact
    QStringList tabChain;  // radio buttons named by their group
    std::function<void()> own;  // what only this dialog has
};

TEST(SettingsDialogs, WindowControlsTextsAndTabOrder)
{
    TempDir dir;
    Session session{dir.file("Zelvani.ini")};
    QWidget main;
    TForm2CfgInterface interfaceDialog{&main, session.IniFileName, session.Settings, [] {}};
    TForm3CfgFunnymu funnyMuDialog{&main, session.Settings.emulatorFolder};
    TForm2CfgInterface& i = interfaceDialog;
    TForm3CfgFunnymu& f = funnyMuDialog;

    const auto radioItems = [&f] {
        const QString items[2][2] = {
            {QStringLiteral("VTech CreatiVision/Dick Smith Wizzard"), QStringLiteral("VTech FunVision/Hanimex Rameses")},
            {QStringLiteral("Windowed"), QStringLiteral("Fullscreen")},
        };
        QRadioButton* const* groups[2] = {f.rg_bios_items, f.rg_screenmode_items};
        for (int g = 0; g < 2; ++g) {
            for (int n = 0; n < 2; ++n) {
                EXPECT_EQ(groups[g][n]->text(), items[g][n]);
                // One column, item 1 below item 0, inside the group.
                EXPECT_TRUE(groups[g][n]->parentWidget()->rect().contains(groups[g][n]->geometry()));
            }
            EXPECT_EQ(groups[g][0]->x(), groups[g][1]->x());
            EXPECT_LT(groups[g][0]->geometry().bottom(), groups[g][1]->y());
        }
        EXPECT_FALSE(f.PJ_biospath->Headline.contains(QLatin1Char('\n')));
        EXPECT_TRUE(f.PJ_biospath->Headline.contains(QStringLiteral("BIOS")));
    };

    const DialogLayout dialogs[] = {
        {&i, QStringLiteral("Configure Zelvani-UI"), {270, 170},
         {
             {"la_rompath", {10, 10, 144, 13}, QStringLiteral("Folder where ROMs are stored")},
             {"ed_rompath", {10, 30, 209, 21}, QString()},
             {"sb_Browse", {230, 30, 30, 21}, QStringLiteral("Browse folders")},
             {"la_funnymupath", {10, 70, 170, 13}, QStringLiteral("Folder where FunnyMu.exe is stored")},
             {"ed_funnymupath", {10, 90, 209, 21}, QString()},
             {"sb_browsefunnymupath", {230, 90, 27, 21}, QStringLiteral("Browse folders")},
             {"bu_OK", {50, 130, 75, 25}, QStringLiteral("OK")},
             {"bu_Cancel", {146, 130, 75, 25}, QStringLiteral("Cancel")},
         },
         i.bu_OK, i.bu_Cancel, {i.sb_Browse, i.sb_browsefunnymupath},
         {{i.PJ_Rompath, QStringLiteral("Please locate ROMs folder")},
          {i.PJ_funnymupath, QStringLiteral("Please locate folder FunnyMu folder")}},
         {"bu_OK", "ed_rompath", "bu_Cancel", "ed_funnymupath"}, nullptr},
        {&f, QStringLiteral("Configure FunnyMu"), {270, 330},
         {
             {"la_rompath", {10, 10, 144, 13}, QStringLiteral("Folder where ROMs are stored")},
             {"ed_rompath", {10, 30, 209, 21}, QString()},
             {"sb_Browse", {230, 30, 30, 21}, QStringLiteral("Browse folders")},
             {"la_biospath", {10, 70, 150, 13}, QStringLiteral("Folder where BIOSes are stored")},
             {"ed_biospath", {10, 90, 209, 21}, QString()},
             {"sb_browsebiospath", {230, 90, 30, 21}, QStringLiteral("Browse folders")},
             {"rg_bios", {10, 130, 241, 60}, QStringLiteral(" Select BIOS program ")},
             {"rg_screenmode", {10, 210, 241, 60}, QStringLiteral(" Select screen mode")},
             {"bu_OK", {50, 290, 75, 25}, QStringLiteral("OK")},
             {"bu_Cancel", {146, 290, 75, 25}, QStringLiteral("Cancel")},
         },
         f.bu_OK, f.bu_Cancel, {f.sb_Browse, f.sb_browsebiospath},
         {{f.PJ_Rompath, QStringLiteral("Please locate ROMs folder")}},
         {"ed_rompath", "bu_Cancel", "bu_OK", "ed_biospath", "rg_bios", "rg_bios", "rg_screenmode", "rg_screenmode"},
         radioItems},
    };

    for (const DialogLayout& d : dialogs) {
        SCOPED_TRACE(d.title.toStdString());
        QDialog& dialog = *d.dialog;
        EXPECT_EQ(dialog.windowTitle(), d.title);
        EXPECT_EQ(dialog.size(), d.size);
        EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
        const Qt::WindowFlags flags = dialog.windowFlags();
        EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
        EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
        EXPECT_EQ(dialog.font().family(), QStringLiteral("MS Sans Serif"));
        EXPECT_EQ(dialog.font().pixelSize(), 11);

        ExpectControls(&dialog, d.controls);
        EXPECT_TRUE(d.ok->font().bold());
        EXPECT_FALSE(d.cancel->font().bold());
        for (QPushButton* button : {d.ok, d.cancel}) {
            EXPECT_FALSE(button->isDefault()) << button->objectName().toStdString();
            EXPECT_FALSE(button->autoDefault()) << button->objectName().toStdString();
        }
        for (QToolButton* button : d.browseButtons) {
            EXPECT_EQ(button->focusPolicy(), Qt::NoFocus) << button->objectName().toStdString();
            EXPECT_EQ(button->iconSize(), QSize(16, 16));
            EXPECT_FALSE(button->icon().isNull());
        }
        for (const auto& [picker, headline] : d.headlines)
            EXPECT_EQ(picker->Headline, headline) << picker->objectName().toStdString();
        if (d.own)
            d.own();
        EXPECT_EQ(TabChain(&dialog), d.tabChain);
    }
}

}  // namespace
