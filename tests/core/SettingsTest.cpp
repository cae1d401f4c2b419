#include "core/Ini.h"
#include "core/InterfaceSettings.h"
#include "core/Settings.h"
#include "helpers/TestFiles.h"
#include "platform/ExeDir.h"

#include <gtest/gtest.h>

#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace zel {
namespace {

using test::TempDir;

TEST(AppDir, IsTheExecutablesFolderWithTrailingSlash)
{
    const std::string exe = platform::ExecutablePath();
    const std::string dir = AppDir();
    ASSERT_FALSE(dir.empty());
    EXPECT_EQ(dir.front(), '/');
    EXPECT_EQ(dir.back(), '/');
    ASSERT_EQ(exe.compare(0, dir.size(), dir), 0) << exe;
    EXPECT_EQ(exe.find('/', dir.size()), std::string::npos) << exe;
    EXPECT_EQ(IniFileNameFor(dir), dir + "Zelvani.ini");
}

TEST(AppDir, DoesNotFollowTheWorkingDirectory)
{
    const std::string before = AppDir();
    TempDir dir;
    char old[4096];
    ASSERT_NE(getcwd(old, sizeof old), nullptr);
    ASSERT_EQ(chdir(dir.path().c_str()), 0);
    const std::string during = AppDir();
    ASSERT_EQ(chdir(old), 0);
    EXPECT_EQ(during, before);
}

struct LoadCase {
    const char* what;
    std::optional<std::string> before;  // nullopt: no file
    std::string romPath, funnyMuPath;   // in memory afterwards
    std::string after;                  // the file afterwards
};

const LoadCase kLoadCases[] = {
    {"no file", std::nullopt, "ROMS/", "./", "[Interface]\nrompath=ROMS/\nfunnymupath=./\n"},
    {"both set: nothing written", "[Interface]\r\nrompath=r\r\nfunnymupath=C:/emu/\r\n", "r", "C:/emu/",
     "[Interface]\r\nrompath=r\r\nfunnymupath=C:/emu/\r\n"},
    {"empty rompath only", "[Interface]\nrompath=\nfunnymupath=/opt/emu/\n", "ROMS/", "/opt/emu/",
     "[Interface]\nrompath=ROMS/\nfunnymupath=/opt/emu/\n"},
    {"empty funnymupath only, missing rompath", "[Interface]\nfunnymupath=\n", "ROMS/", "./",
     "[Interface]\nfunnymupath=./\nrompath=ROMS/\n"},
    {"other letter case", "[INTERFACE]\nROMPATH=/roms\nFunnyMuPath=\n", "/roms", "./",
     "[INTERFACE]\nROMPATH=/roms\nFunnyMuPath=./\n"},
    {"value without trailing separator used as it is", "[Interface]\nrompath=roms\nfunnymupath=emu\n", "roms", "emu",
     "[Interface]\nrompath=roms\nfunnymupath=emu\n"},
    {"blank value counts as empty", "[Interface]\nrompath =  \nfunnymupath=x\n", "ROMS/", "x",
     "[Interface]\nrompath =  ROMS/\nfunnymupath=x\n"},
    {"other sections kept", "[Other]\nrompath=no\n", "ROMS/", "./",
     "[Other]\nrompath=no\n[Interface]\nrompath=ROMS/\nfunnymupath=./\n"},
};

class LoadSettings : public ::testing::TestWithParam<LoadCase> {};

TEST_P(LoadSettings, DefaultsWrittenBackForEmptyKeys)
{
    const LoadCase& c = GetParam();
    TempDir dir;
    const std::string ini = IniFileNameFor(dir.path());
    if (c.before)
        test::WriteFile(ini, *c.before);
    InterfaceSettings settings{"stale", "stale"};
    LoadInterfaceSettings(ini, settings);
    EXPECT_EQ(settings.RomPath, c.romPath) << c.what;
    EXPECT_EQ(settings.FunnyMuPath, c.funnyMuPath) << c.what;
    EXPECT_EQ(test::ReadFile(ini), c.after) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Table, LoadSettings, ::testing::ValuesIn(kLoadCases));

// Runs LoadInterfaceSettings where no write can succeed; returns the message.
std::string LoadExpectingError(const std::string& ini, InterfaceSettings& settings)
{
    try {
        LoadInterfaceSettings(ini, settings);
    } catch (const IniWriteError& e) {
        return e.what();
    }
    return "no error";
}

TEST(LoadSettingsFailure, ReadOnlyFolderStillGivesBothDefaults)
{
    TempDir dir;
    const std::string folder = dir.file("app");
    ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
    if (!test::CanMakeImmutable(dir.path()) || !test::SetImmutable(folder, true))
        GTEST_SKIP() << "cannot set the immutable attribute here (no CAP_LINUX_IMMUTABLE)";
    const std::string ini = IniFileNameFor(folder + "/");
    InterfaceSettings settings;
    EXPECT_EQ(LoadExpectingError(ini, settings), "Unable to write to " + ini);
    test::SetImmutable(folder, false);
    EXPECT_EQ(settings.RomPath, "ROMS/");
    EXPECT_EQ(settings.FunnyMuPath, "./");
    EXPECT_FALSE(test::FileExists(ini));
}

TEST(LoadSettingsFailure, ReadOnlyFileKeepsTheOtherValue)
{
    TempDir dir;
    const std::string ini = IniFileNameFor(dir.path());
    const std::string content = "[Interface]\nrompath=\nfunnymupath=/emu/\n";
    test::WriteFile(ini, content);
    ASSERT_EQ(chmod(ini.c_str(), 0444), 0);
    InterfaceSettings settings;
    EXPECT_EQ(LoadExpectingError(ini, settings), "Unable to write to " + ini);
    EXPECT_EQ(settings.RomPath, "ROMS/");
    EXPECT_EQ(settings.FunnyMuPath, "/emu/");
    EXPECT_EQ(test::ReadFile(ini), content);
}

TEST(LoadSettingsFailure, SecondKeyIsStillTriedAfterTheFirstFails)
{
    // The first default cannot be written because its file is a folder; the
    // point is that the second key still gets its default in memory.
    TempDir dir;
    const std::string ini = dir.file("Zelvani.ini");
    ASSERT_EQ(mkdir(ini.c_str(), 0755), 0);
    InterfaceSettings settings{"x", "y"};
    EXPECT_EQ(LoadExpectingError(ini, settings), "Unable to write to " + ini);
    EXPECT_EQ(settings.RomPath, "ROMS/");
    EXPECT_EQ(settings.FunnyMuPath, "./");
}

}  // namespace
}  // namespace zel
