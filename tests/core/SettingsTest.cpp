#include "core/Ini.h"
#include "core/FrontEndSettings.h"
#include "core/Settings.h"
#include "helpers/Guards.h"
#include "helpers/TestFiles.h"
#include "platform/ExeDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <vector>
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
    EXPECT_EQ(SettingsFileBeside(dir), dir + "Zelvani.ini");
}

TEST(AppDir, DoesNotFollowTheWorkingDirectory)
{
    const std::string before = AppDir();
    TempDir dir;
    std::string during;
    {
        test::WorkingFolder inside(dir.path());
        ASSERT_TRUE(inside.ok());
        during = AppDir();
    }
    EXPECT_EQ(during, before);
}

// Where the system keeps no record of the program (no /proc), its first
// argument and the search path find it, as the shell did.
TEST(ExecutablePath, FoundFromTheFirstArgumentWithoutProc)
{
    // An empty proc means that the system has no record, and an empty want that the program was
    // not found. The path field is the search list, with entries separated by colons.
    struct Case {
        const char* what;
        std::string proc, argv0, path, startDir;
        std::string want;
    };
    // The programs that exist, for the search.
    const std::vector<std::string> programs = {"/usr/games/zelvani", "/opt/zel/bin/zelvani", "/home/u/zelvani",
                                               "/home/u/tools/zelvani"};
    // A first argument with a slash is joined to the start folder and not looked up:
    // "/home/u/../u/zelvani" is not among the programs, yet it is the result. A leading "./" is
    // dropped, but ".." stays. A bare name is searched for from left to right, so /opt/zel/bin
    // wins over /usr/games, and an empty entry or an empty list means the start folder.
    const Case cases[] = {
        {"the system's record wins", "/real/zelvani", "/elsewhere/zelvani", "/usr/games", "/home/u", "/real/zelvani"},
        {"absolute first argument", "", "/opt/zel/bin/zelvani", "", "/home/u", "/opt/zel/bin/zelvani"},
        {"relative with a folder", "", "tools/zelvani", "/usr/games", "/home/u", "/home/u/tools/zelvani"},
        {"relative from here", "", "./zelvani", "/usr/games", "/home/u", "/home/u/zelvani"},
        {"start folder with a trailing slash", "", "../u/zelvani", "", "/home/u/", "/home/u/../u/zelvani"},
        {"bare name: first folder of the path that has it", "", "zelvani", "/bin:/opt/zel/bin:/usr/games", "/",
         "/opt/zel/bin/zelvani"},
        {"bare name: empty path entry is the start folder", "", "zelvani", "/bin::/usr/games", "/home/u",
         "/home/u/zelvani"},
        {"bare name: relative path entry", "", "zelvani", "/bin:tools", "/home/u", "/home/u/tools/zelvani"},
        {"bare name found nowhere", "", "zelvani", "/bin:/usr/bin", "/home/u", ""},
        {"bare name, empty path: the start folder", "", "zelvani", "", "/home/u", "/home/u/zelvani"},
        {"no first argument", "", "", "/usr/games", "/home/u", ""},
        {"relative name, start folder unknown", "", "tools/zelvani", "", "", ""},
    };
    for (const Case& c : cases) {
        // Answers from the list above and not from the disk, by exact text, so the outcome does
        // not depend on what is installed.
        const auto isProgram = [&](const std::string& p) {
            return std::find(programs.begin(), programs.end(), p) != programs.end();
        };
        EXPECT_EQ(platform::ResolveExecutablePath(c.proc, c.argv0, c.path, c.startDir, isProgram), c.want) << c.what;
    }
}

TEST(AppDir, UnknownProgramIsAnErrorNotTheWorkingDirectory)
{
    EXPECT_EQ(FolderOfProgram("/opt/zel/bin/zelvani"), "/opt/zel/bin/");
    EXPECT_EQ(FolderOfProgram("/zelvani"), "/");
    // Both an unknown path and a name without any slash must throw. Falling back to "./" would
    // silently tie the settings to the working directory.
    for (const char* exe : {"", "zelvani"}) {
        try {
            FolderOfProgram(exe);
            // Reached only if nothing was thrown.
            ADD_FAILURE() << "no error for \"" << exe << "\"";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "Unable to find the program's folder");
        }
    }
}

// One settings file before the load, the two values the caller ends up with and the exact bytes of
// the file afterwards.
struct LoadCase {
    const char* what;
    std::optional<std::string> before;  // nullopt: no file
    std::string romFolder, emulatorFolder;   // in memory afterwards
    std::string after;                  // the file afterwards
};

// A default goes into an existing key in place and keeps its spelling and spacing: "rompath =  "
// becomes "rompath =  ROMS/". A missing key is added at the end of the section, which is why
// rompath can follow funnymupath. If both have values the file keeps its bytes, line endings
// included.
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
    const std::string ini = SettingsFileBeside(dir.path());
    if (c.before)
        test::WriteFile(ini, *c.before);
    FrontEndSettings settings{"stale", "stale"};
    LoadFrontEndSettings(ini, settings);
    EXPECT_EQ(settings.romFolder, c.romFolder) << c.what;
    EXPECT_EQ(settings.emulatorFolder, c.emulatorFolder) << c.what;
    EXPECT_EQ(test::ReadFile(ini), c.after) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Table, LoadSettings, ::testing::ValuesIn(kLoadCases));

// Runs LoadFrontEndSettings where no write can succeed; returns the message.
std::string LoadExpectingError(const std::string& ini, FrontEndSettings& settings)
{
    try {
        LoadFrontEndSettings(ini, settings);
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
    test::ImmutableGuard immutable(folder);
    if (!test::CanMakeImmutable(dir.path()) || !immutable.on())
        GTEST_SKIP() << "cannot set the immutable attribute here (no CAP_LINUX_IMMUTABLE)";
    const std::string ini = SettingsFileBeside(folder + "/");
    FrontEndSettings settings;
    EXPECT_EQ(LoadExpectingError(ini, settings), "Unable to write to " + ini + "\nOperation not permitted");
    immutable.Lift();
    EXPECT_EQ(settings.romFolder, "ROMS/");
    EXPECT_EQ(settings.emulatorFolder, "./");
    EXPECT_FALSE(test::FileExists(ini));
}

TEST(LoadSettingsFailure, ReadOnlyFileKeepsTheOtherValue)
{
    TempDir dir;
    const std::string ini = SettingsFileBeside(dir.path());
    const std::string content = "[Interface]\nrompath=\nfunnymupath=/emu/\n";
    test::WriteFile(ini, content);
    ASSERT_EQ(chmod(ini.c_str(), 0444), 0);
    FrontEndSettings settings;
    EXPECT_EQ(LoadExpectingError(ini, settings), "Unable to write to " + ini + "\nPermission denied");
    EXPECT_EQ(settings.romFolder, "ROMS/");
    EXPECT_EQ(settings.emulatorFolder, "/emu/");
    EXPECT_EQ(test::ReadFile(ini), content);
}

TEST(LoadSettingsFailure, SecondKeyIsStillTriedAfterTheFirstFails)
{
    // The first default cannot be written because its file is a folder; the
    // point is that the second key still gets its default in memory.
    TempDir dir;
    const std::string ini = dir.file("Zelvani.ini");
    ASSERT_EQ(mkdir(ini.c_str(), 0755), 0);
    FrontEndSettings settings{"x", "y"};
    EXPECT_EQ(LoadExpectingError(ini, settings), "Unable to write to " + ini + "\nIs a directory");
    EXPECT_EQ(settings.romFolder, "ROMS/");
    EXPECT_EQ(settings.emulatorFolder, "./");
}

}  // namespace
}  // namespace zel
