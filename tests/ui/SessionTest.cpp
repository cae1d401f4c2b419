// The session: what start-up builds, and the windows working on its state.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

#include "TestDesktop.h"
#include "core/Ini.h"
#include "helpers/Fixtures.h"
#include "helpers/TestFiles.h"
#include "ui/AboutDialog.h"
#include "ui/EmulatorSettingsDialog.h"
#include "ui/FrontEndSettingsDialog.h"
#include "ui/MainWindow.h"
#include "launch/QtText.h"
#include "ui/RomListModel.h"
#include "ui/RomTable.h"
#include "ui/Session.h"
#include "ui/SplashScreen.h"

namespace fs = std::filesystem;

namespace zel {
namespace {

using test::kSoccerCrc;

TEST(Session, StartUpLoadsScansThenBuildsTheFiveWindowsHidden)
{
    test::TempDir dir;
    fs::create_directories(dir.file("ROMS"));
    test::WriteFileWithCRC(dir.file("ROMS/soccer.bin"), 4096, kSoccerCrc);
    const std::string ini = dir.file("Zelvani.ini");
    test::WriteFile(ini, "[Interface]\nrompath=" + dir.file("ROMS/") + "\nfirstrun=0\n");
    test::MessageLog log;

    Session session(ini, log.MakeDesktop());
    EXPECT_EQ(session.Main(), nullptr);
    session.Start();
    const QWidget* windows[] = {session.Main(), session.Splash(), session.FrontEndDialog(), session.About(),
                                session.EmulatorDialog()};
    for (const QWidget* w : windows) {
        ASSERT_NE(w, nullptr);
        EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
    }
    EXPECT_EQ(session.SettingsFile(), ini);
    EXPECT_EQ(session.AppDir(), dir.path());
    EXPECT_EQ(session.Settings().romFolder, dir.file("ROMS/"));
    EXPECT_EQ(session.Settings().emulatorFolder, "./");  // its default, written back
    EXPECT_EQ(IniReadString(ini, "Interface", "funnymupath", ""), "./");
    EXPECT_EQ(session.GameCatalogue().FindByCrc(kSoccerCrc), &session.GameCatalogue().Entries()[16]);
    EXPECT_EQ(session.GameCatalogue().Entries()[16].name, "Soccer");
    ASSERT_EQ(session.List().rows.size(), 1u);
    EXPECT_EQ(session.List().rows[0].Name(), "Soccer");
    // The main window was built from the finished list.
    EXPECT_EQ(session.Main()->Table()->Model()->Cell(0, 0), "Soccer");
    EXPECT_TRUE(session.Main()->Table()->isEnabled());
    EXPECT_TRUE(session.SelectedRomFile().empty());
    EXPECT_FALSE(session.SplashPending());  // until the main window is shown by the program
    // The About window copied the splash window's logo.
    EXPECT_EQ(session.About()->Logo().toImage(), session.Splash()->Logo().toImage());
    EXPECT_TRUE(log.messages.empty());
}

// Notepad's "Unicode" saves UTF-16 LE with its mark: the folders are the
// file's (no default ROMS/, no first-run prompt), and what start-up writes
// back goes in in UTF-16, with the file's line ends.
TEST(Session, AZelvaniIniInUtf16KeepsItsFoldersAndStaysUtf16)
{
    test::TempDir dir;
    const std::string roms = dir.file("Cr\xC3\xA8me/");  // Crème/
    fs::create_directories(fs::u8path(roms));
    const auto soccer = test::BytesWithCRC(4096, kSoccerCrc);
    std::ofstream(fs::u8path(roms + "soccer.bin"), std::ios::binary)
        .write(reinterpret_cast<const char*>(soccer.data()), static_cast<std::streamsize>(soccer.size()));
    const std::string ini = dir.file("Zelvani.ini");
    std::u16string romsText;
    for (const QChar c : ToQ(roms))
        romsText += static_cast<char16_t>(c.unicode());
    test::WriteFile(ini, test::Utf16LeFile(u"[Interface]\r\nrompath=" + romsText + u"\r\nfirstrun=0\r\n"));
    test::MessageLog log;

    Session session(ini, log.MakeDesktop());
    session.Start();
    EXPECT_EQ(session.Settings().romFolder, roms);
    ASSERT_EQ(session.List().rows.size(), 1u);
    EXPECT_EQ(session.List().rows[0].Name(), "Soccer");
    EXPECT_TRUE(log.messages.empty());
    EXPECT_EQ(test::ReadFile(ini),
              test::Utf16LeFile(u"[Interface]\r\nrompath=" + romsText + u"\r\nfirstrun=0\r\nfunnymupath=./\r\n"));
}

TEST(Session, TheSettingsDialogsWorkOnTheSessionsFolders)
{
    test::TempDir dir;
    fs::create_directories(dir.file("ROMS"));
    fs::create_directories(dir.file("other"));
    fs::create_directories(dir.file("emu"));
    test::WriteFileWithCRC(dir.file("other/soccer.bin"), 4096, kSoccerCrc);
    const std::string ini = dir.file("Zelvani.ini");
    test::WriteFile(ini, "[Interface]\nrompath=" + dir.file("ROMS/") + "\nfunnymupath=" + dir.file("emu/")
                             + "\nfirstrun=0\n");
    Session session(ini, test::TestDesktop());
    session.Start();
    ASSERT_TRUE(session.List().rows.empty());

    // OK in the front-end dialog changes the session's folders and rescans into its list.
    FrontEndSettingsDialog& frontEnd = *session.FrontEndDialog();
    session.ConfigureFrontEnd();
    frontEnd.findChild<QLineEdit*>("romFolderEdit")->setText(ToQ(dir.file("other/")));
    frontEnd.findChild<QPushButton*>("okButton")->click();
    EXPECT_EQ(session.Settings().romFolder, dir.file("other/"));
    ASSERT_EQ(session.List().rows.size(), 1u);
    EXPECT_EQ(session.List().rows[0].filename, "soccer.bin");
    EXPECT_EQ(session.Main()->Table()->Model()->Cell(0, RomListModel::kFilenameColumn), "soccer.bin");

    // The emulator dialog reads the session's emulator folder at each showing:
    // that folder's FunnyMu.ini, made when missing, and no other.
    EmulatorSettingsDialog& emulator = *session.EmulatorDialog();
    const std::string emuIni = dir.file("emu/FunnyMu.ini"), hereIni = dir.file("FunnyMu.ini");
    ASSERT_FALSE(test::FileExists(emuIni));
    session.ConfigureEmulator();
    EXPECT_TRUE(test::FileExists(emuIni));
    EXPECT_FALSE(test::FileExists(hereIni));
    emulator.hide();
    session.ConfigureFrontEnd();
    frontEnd.findChild<QLineEdit*>("emulatorFolderEdit")->setText(ToQ(dir.path()));
    frontEnd.findChild<QPushButton*>("okButton")->click();
    EXPECT_EQ(session.Settings().emulatorFolder, dir.path());
    session.ConfigureEmulator();
    EXPECT_TRUE(test::FileExists(hereIni));
    emulator.hide();
}

}  // namespace
}  // namespace zel
