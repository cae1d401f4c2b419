// Where Zelvani.ini goes on Windows: a portable copy keeps it beside itself
// where it may write, an installed one (the installer's uninstall.exe beside
// it) and one in a folder it cannot write in the user's application data
// folder; and the folder questions behind that choice answer for Windows
// paths.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <windows.h>

#include "core/Ini.h"
#include "core/Settings.h"
#include "helpers/Guards.h"
#include "helpers/TestFiles.h"
#include "platform/FileSystem.h"
#include "platform/WinText.h"

namespace zel {
namespace {

using test::ScopedEnv;
using test::TempDir;

TEST(SettingsPlaceWin, PortableCopyKeepsItsSettingsBesideItself)
{
    TempDir dir;
    EXPECT_EQ(SettingsFileName(dir.path()), dir.file("Zelvani.ini"));
    EXPECT_TRUE(test::ListDir(dir.path()).empty()) << "the writability probe leaves nothing behind";
}

TEST(SettingsPlaceWin, InstalledCopyKeepsItsSettingsInAppDataAndNothingBesideItself)
{
    TempDir program, appData;
    test::WriteFile(program.file("uninstall.exe"), "MZ");
    const std::string roaming = appData.path().substr(0, appData.path().size() - 1);
    ScopedEnv a("APPDATA", roaming);
    const std::string ini = SettingsFileName(program.path());
    EXPECT_EQ(ini, roaming + "\\Zelvani UI\\Zelvani.ini");
    EXPECT_TRUE(platform::IsWritableFolder(roaming + "\\Zelvani UI")) << "the folder is made";
    EXPECT_EQ(test::ListDir(program.path()), std::vector<std::string>{"uninstall.exe"});

    // Even a file left beside it is not the settings of an installed copy.
    test::WriteFile(program.file("Zelvani.ini"), "[Interface]\n");
    EXPECT_EQ(SettingsFileName(program.path()), ini);
}

// Unpacked to a folder it cannot write (a CD, a share): the settings go to
// the user's application data folder, where they can be saved, unless a
// Zelvani.ini already stands beside the program. Windows has no attribute
// that stops a folder's writes; under Wine the Unix folder behind it can have
// the immutable one.
TEST(SettingsPlaceWin, PortableCopyInAFolderItCannotWriteUsesAppData)
{
    TempDir root, appData;
    const std::string bare = root.file("bare/");
    const std::string withIni = root.file("with-ini/");
    for (const std::string& folder : {bare, withIni})
        ASSERT_TRUE(platform::MakeFolders(folder, 0700));
    test::WriteFile(withIni + "Zelvani.ini", "[Interface]\nrompath=ROMS/\n");
    if (!test::CanMakeImmutable(root.path()))
        GTEST_SKIP() << "no folder here that this process cannot write: the immutable attribute needs Wine, "
                        "chattr and CAP_LINUX_IMMUTABLE";
    test::ImmutableGuard bareLocked(bare), withIniLocked(withIni);
    ASSERT_TRUE(bareLocked.on() && withIniLocked.on());
    ASSERT_FALSE(platform::IsWritableFolder(bare));

    const std::string roaming = appData.path().substr(0, appData.path().size() - 1);
    ScopedEnv a("APPDATA", roaming);
    const std::string ini = SettingsFileName(bare);
    EXPECT_EQ(ini, roaming + "\\Zelvani UI\\Zelvani.ini");
    IniWriteString(ini, "Interface", "rompath", "ROMS/");
    EXPECT_EQ(IniReadString(ini, "Interface", "rompath", ""), "ROMS/");
    EXPECT_EQ(SettingsFileName(withIni), withIni + "Zelvani.ini");

    bareLocked.Lift();
    withIniLocked.Lift();
    EXPECT_TRUE(test::ListDir(bare).empty());
    EXPECT_EQ(test::ListDir(withIni), std::vector<std::string>{"Zelvani.ini"});
}

TEST(SettingsPlaceWin, WithoutAppDataTheKnownFolderIsAsked)
{
    const char* set = std::getenv("APPDATA");
    if (!set || !*set)
        GTEST_SKIP() << "APPDATA is not set here, so there is nothing to compare the known folder with";
    const std::string roaming = set;
    const std::string folder = roaming + "\\Zelvani UI";
    const bool existed = platform::PathExists(folder);
    TempDir program;
    test::WriteFile(program.file("uninstall.exe"), "MZ");
    std::string ini;
    {
        ScopedEnv a("APPDATA", std::nullopt);
        ASSERT_EQ(std::getenv("APPDATA"), nullptr);
        ini = SettingsFileName(program.path());
    }
    if (!existed)
        RemoveDirectoryW(platform::win::Widen(folder).c_str());
    // The system's own spelling may differ in letter case from the variable's.
    EXPECT_EQ(CompareStringOrdinal(platform::win::Widen(ini).c_str(), -1,
                                   platform::win::Widen(folder + "\\Zelvani.ini").c_str(), -1, TRUE),
              CSTR_EQUAL)
        << ini;
    EXPECT_EQ(test::ListDir(program.path()), std::vector<std::string>{"uninstall.exe"});
}

TEST(SettingsPlaceWin, FolderQuestions)
{
    TempDir dir;
    test::WriteFile(dir.file("plain"), "x");
    EXPECT_TRUE(platform::IsWritableFolder(dir.path()));
    EXPECT_FALSE(platform::IsWritableFolder(dir.file("missing")));
    EXPECT_FALSE(platform::IsWritableFolder(dir.file("plain")));
    EXPECT_TRUE(platform::PathExists(dir.file("plain")));
    EXPECT_FALSE(platform::PathExists(dir.file("missing")));

    // Both separators, and parents made on the way.
    const std::string nested = dir.file("a\\b/c");
    EXPECT_TRUE(platform::MakeFolders(nested, 0700));
    EXPECT_TRUE(platform::IsWritableFolder(nested));
    EXPECT_TRUE(platform::MakeFolders(nested, 0700)) << "an existing folder is fine";
    EXPECT_FALSE(platform::MakeFolders(dir.file("plain/sub"), 0700)) << "a file is in the way";
}

}  // namespace
}  // namespace zel
