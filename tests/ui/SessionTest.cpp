// The session: what start-up builds, and the windows working on its state.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <filesystem>
#include <gtest/gtest.h>

#include "MessageLog.h"
#include "core/Ini.h"
#include "helpers/TestFiles.h"
#include "ui/ErrorBox.h"
#include "ui/QtText.h"
#include "ui/Session.h"
#include "ui/Unit1Main.h"
#include "ui/Unit2CfgInterface.h"
#include "ui/Unit3CfgFunnymu.h"
#include "ui/UnitAbout.h"
#include "ui/UnitSplash.h"

namespace fs = std::filesystem;

namespace zel {
namespace {

constexpr std::uint32_t kSoccerCRC = 0x90A7438Du;  // entry 17

TEST(Session, CreatesTheFiveWindowsHiddenAfterTheMainWindowsCreationStep)
{
    test::TempDir dir;
    fs::create_directories(dir.file("ROMS"));
    test::WriteFileWithCRC(dir.file("ROMS/soccer.bin"), 4096, kSoccerCRC);
    const std::string ini = dir.file("Zelvani.ini");
    test::WriteFile(ini, "[Interface]\nrompath=" + dir.file("ROMS/") + "\nfirstrun=0\n");
    test::MessageLog log;

    Session session(ini);
    EXPECT_TRUE(session.StartupPending);
    session.CreateWindows();
    const QWidget* windows[] = {session.Form1.get(), session.FormSplash.get(), session.Form2CfgInterface.get(),
                                session.FormAbout.get(), session.Form3CfgFunnymu.get()};
    for (const QWidget* w : windows) {
        ASSERT_NE(w, nullptr);
        EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
    }
    EXPECT_EQ(session.IniFileName, ini);
    EXPECT_EQ(session.AppDir, dir.path());
    EXPECT_EQ(session.Settings.romFolder, dir.file("ROMS/"));
    EXPECT_EQ(session.Settings.emulatorFolder, "./");  // its default, written back
    EXPECT_EQ(IniReadString(ini, "Interface", "funnymupath", ""), "./");
    EXPECT_EQ(session.GameData.entries()[16].name, "Soccer");
    ASSERT_EQ(session.RomList.rows.size(), 1u);
    EXPECT_EQ(session.RomList.rows[0].name, "Soccer");
    EXPECT_TRUE(session.SelectedRomFile.empty());
    EXPECT_TRUE(session.StartupPending);  // until the main window's first activation
    // The About window copied the splash window's logo.
    EXPECT_EQ(session.FormAbout->Im_Logo->pixmap().toImage(), session.FormSplash->Im_SplashLogo->pixmap().toImage());
    EXPECT_TRUE(log.messages.empty());
}

TEST(Session, TheSettingsDialogsWorkOnTheSessionsFolders)
{
    test::TempDir dir;
    fs::create_directories(dir.file("ROMS"));
    fs::create_directories(dir.file("other"));
    fs::create_directories(dir.file("emu"));
    test::WriteFileWithCRC(dir.file("other/soccer.bin"), 4096, kSoccerCRC);
    const std::string ini = dir.file("Zelvani.ini");
    test::WriteFile(ini, "[Interface]\nrompath=" + dir.file("ROMS/") + "\nfunnymupath=" + dir.file("emu/")
                             + "\nfirstrun=0\n");
    Session session(ini);
    session.StartupPending = false;
    session.CreateWindows();
    ASSERT_TRUE(session.RomList.rows.empty());

    // OK in the front-end dialog changes the session's folders and rescans into its list.
    TForm2CfgInterface& frontEnd = *session.Form2CfgInterface;
    frontEnd.show();
    frontEnd.ed_rompath->setText(ToQ(dir.file("other/")));
    frontEnd.bu_OK->click();
    EXPECT_EQ(session.Settings.romFolder, dir.file("other/"));
    ASSERT_EQ(session.RomList.rows.size(), 1u);
    EXPECT_EQ(session.RomList.rows[0].filename, "soccer.bin");

    // The emulator dialog reads the session's emulator folder at each showing.
    TForm3CfgFunnymu& emulator = *session.Form3CfgFunnymu;
    emulator.show();
    EXPECT_EQ(emulator.FunnyMuIniFileName, dir.file("emu/FunnyMu.ini"));
    emulator.hide();
    session.Settings.emulatorFolder = dir.path();
    emulator.show();
    EXPECT_EQ(emulator.FunnyMuIniFileName, dir.file("FunnyMu.ini"));
    emulator.hide();
}

}  // namespace
}  // namespace zel
