// Where the settings file and the user guide are found: beside a portable
// copy, or in the user's folders and the install's documentation folder.
#include "core/Readme.h"
#include "core/Settings.h"
#include "helpers/Guards.h"
#include "helpers/TestFiles.h"
#include "platform/FileSystem.h"
#include "platform/Process.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <set>
#include <sys/stat.h>

namespace zel {
namespace {

using test::TempDir;

struct PlaceCase {
    const char* what;
    bool writable, iniThere, installed;
    std::optional<std::string> xdg, home;
    std::string ini, folder;  // expected
};

const PlaceCase kPlaceCases[] = {
    {"portable: writable folder", true, false, false, "/x", "/h", "/app/Zelvani.ini", ""},
    {"portable: read-only folder already holding the file", false, true, false, "/x", "/h", "/app/Zelvani.ini", ""},
    {"installed copy that already has the file beside it", false, true, true, "/x", "/h", "/app/Zelvani.ini", ""},
    {"read-only folder: XDG_CONFIG_HOME", false, false, false, "/x/cfg", "/h",
     "/x/cfg/zelvani-ui/Zelvani.ini", "/x/cfg/zelvani-ui"},
    {"installed in a folder root may write: still the user's folder", true, false, true, "/x", "/h",
     "/x/zelvani-ui/Zelvani.ini", "/x/zelvani-ui"},
    {"XDG_CONFIG_HOME unset: ~/.config", false, false, true, std::nullopt, "/home/u",
     "/home/u/.config/zelvani-ui/Zelvani.ini", "/home/u/.config/zelvani-ui"},
    {"XDG_CONFIG_HOME empty: ~/.config", false, false, true, "", "/home/u",
     "/home/u/.config/zelvani-ui/Zelvani.ini", "/home/u/.config/zelvani-ui"},
    {"XDG_CONFIG_HOME relative is ignored", false, false, true, "cfg", "/home/u",
     "/home/u/.config/zelvani-ui/Zelvani.ini", "/home/u/.config/zelvani-ui"},
    {"trailing slashes dropped", false, false, true, "/x/cfg//", "/h",
     "/x/cfg/zelvani-ui/Zelvani.ini", "/x/cfg/zelvani-ui"},
    {"HOME with a trailing slash", false, false, true, std::nullopt, "/home/u/",
     "/home/u/.config/zelvani-ui/Zelvani.ini", "/home/u/.config/zelvani-ui"},
    {"XDG_CONFIG_HOME is the root folder", false, false, true, "/", "/h", "/zelvani-ui/Zelvani.ini", "/zelvani-ui"},
    {"no usable HOME either: beside the program", false, false, true, std::nullopt, "relative",
     "/app/Zelvani.ini", ""},
    {"nothing set: beside the program", false, false, true, std::nullopt, std::nullopt, "/app/Zelvani.ini", ""},
};

class SettingsPlaceTable : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(SettingsPlaceTable, Chosen)
{
    const PlaceCase& c = GetParam();
    SettingsPlaceFacts facts;
    facts.appDir = "/app/";
    facts.appDirWritable = c.writable;
    facts.iniBesideProgram = c.iniThere;
    facts.installedCopy = c.installed;
    facts.xdgConfigHome = c.xdg;
    facts.home = c.home;
    const SettingsPlace place = ChooseSettingsPlace(facts);
    EXPECT_EQ(place.iniFileName, c.ini) << c.what;
    EXPECT_EQ(place.folderToCreate, c.folder) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, SettingsPlaceTable, ::testing::ValuesIn(kPlaceCases));

using test::ScopedEnv;

unsigned ModeOf(const std::string& path)
{
    struct stat st {};
    return stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0u;
}

// A prefix with the install's layout: <root>bin/ and the desktop entry that
// marks it as installed.
std::string MakeInstalledLayout(const TempDir& root)
{
    const std::string bin = root.file("bin/");
    const std::string entry = bin + ZELVANI_DESKTOP_ENTRY_FROM_BIN;
    EXPECT_EQ(mkdir(bin.c_str(), 0755), 0);
    EXPECT_TRUE(platform::MakeFolders(entry.substr(0, entry.rfind('/')), 0755));
    test::WriteFile(entry, "[Desktop Entry]\n");
    return bin;
}

TEST(SettingsFileName, PortableCopyInAWritableFolderKeepsItsOwnFolder)
{
    TempDir app, home;
    ScopedEnv h("HOME", home.path());
    ScopedEnv x("XDG_CONFIG_HOME", std::nullopt);
    EXPECT_EQ(SettingsFileName(app.path()), app.file("Zelvani.ini"));
    EXPECT_TRUE(test::ListDir(home.path()).empty()) << "nothing made in the user's folder";
}

TEST(SettingsFileName, InstalledCopyUsesTheUsersConfigFolderAndCreatesIt)
{
    TempDir prefix, home;
    const std::string bin = MakeInstalledLayout(prefix);
    ScopedEnv h("HOME", home.path());
    ScopedEnv x("XDG_CONFIG_HOME", std::nullopt);
    const std::string ini = SettingsFileName(bin);
    EXPECT_EQ(ini, home.file(".config/zelvani-ui/Zelvani.ini"));
    EXPECT_EQ(ModeOf(home.file(".config")), 0700u);
    EXPECT_EQ(ModeOf(home.file(".config/zelvani-ui")), 0700u);
    EXPECT_TRUE(test::ListDir(bin).empty()) << "nothing written beside the installed program";

    // An existing folder keeps its mode; XDG_CONFIG_HOME wins over HOME.
    TempDir cfg;
    ASSERT_EQ(chmod(cfg.path().c_str(), 0750), 0);
    ScopedEnv x2("XDG_CONFIG_HOME", cfg.path());
    EXPECT_EQ(SettingsFileName(bin), cfg.file("zelvani-ui/Zelvani.ini"));
    EXPECT_EQ(ModeOf(cfg.path()), 0750u);
    EXPECT_EQ(ModeOf(cfg.file("zelvani-ui")), 0700u);
}

TEST(SettingsFileName, InstalledCopyWithAFileBesideItKeepsUsingIt)
{
    TempDir prefix, home;
    const std::string bin = MakeInstalledLayout(prefix);
    test::WriteFile(bin + "Zelvani.ini", "[Interface]\n");
    ScopedEnv h("HOME", home.path());
    EXPECT_EQ(SettingsFileName(bin), bin + "Zelvani.ini");
    EXPECT_TRUE(test::ListDir(home.path()).empty());
}

TEST(SettingsFileName, ReadOnlyProgramFolderUsesTheUsersConfigFolder)
{
    TempDir root, home;
    const std::string app = root.file("app");
    ASSERT_EQ(mkdir(app.c_str(), 0755), 0);
    test::ImmutableGuard immutable(app);
    if (!test::CanMakeImmutable(root.path()) || !immutable.on())
        GTEST_SKIP() << "cannot set the immutable attribute here (no CAP_LINUX_IMMUTABLE)";
    ScopedEnv h("HOME", home.path());
    ScopedEnv x("XDG_CONFIG_HOME", std::nullopt);
    const std::string ini = SettingsFileName(app + "/");
    immutable.Lift();
    EXPECT_EQ(ini, home.file(".config/zelvani-ui/Zelvani.ini"));
}

TEST(MakeFolders, CreatesMissingParentsAndFailsOnAFileInTheWay)
{
    TempDir dir;
    EXPECT_TRUE(platform::MakeFolders(dir.file("a/b/c"), 0700));
    EXPECT_EQ(ModeOf(dir.file("a/b/c")), 0700u);
    EXPECT_TRUE(platform::MakeFolders(dir.file("a/b/c"), 0700)) << "an existing folder is fine";
    test::WriteFile(dir.file("f"), "x");
    EXPECT_FALSE(platform::MakeFolders(dir.file("f/g"), 0700));
    EXPECT_FALSE(platform::MakeFolders(dir.file("f"), 0700));
}

TEST(Readme, CandidatesInOrder)
{
    const std::vector<std::string> want{"/work/zelvani.txt", "/opt/z/bin/zelvani.txt",
                                        std::string("/opt/z/bin/") + ZELVANI_DOC_FROM_BIN + "/zelvani.txt"};
    EXPECT_EQ(ReadmeCandidates("/work/", "/opt/z/bin/"), want);
    EXPECT_EQ(ReadmeCandidates("/work/", ""), std::vector<std::string>{"/work/zelvani.txt"});
}

TEST(Readme, FirstExistingCandidateWins)
{
    const std::string doc = std::string("/p/bin/") + ZELVANI_DOC_FROM_BIN + "/zelvani.txt";
    struct Case {
        std::set<std::string> present;
        std::string want;
    } cases[] = {
        {{"/w/zelvani.txt", "/p/bin/zelvani.txt", doc}, "/w/zelvani.txt"},
        {{"/p/bin/zelvani.txt", doc}, "/p/bin/zelvani.txt"},
        {{doc}, doc},
        {{}, "/w/zelvani.txt"},  // none: the working folder's, as the shell is asked anyway
    };
    for (const Case& c : cases) {
        std::vector<std::string> asked;
        const auto exists = [&](const std::string& p) {
            asked.push_back(p);
            return c.present.count(p) > 0;
        };
        EXPECT_EQ(FindReadme("/w/", "/p/bin/", exists), c.want);
        EXPECT_EQ(asked.front(), "/w/zelvani.txt") << "the working folder is asked first";
    }
}

TEST(Readme, FindsTheInstalledGuideOnDisk)
{
    TempDir prefix, work;
    const std::string bin = prefix.file("bin/");
    const std::string doc = bin + ZELVANI_DOC_FROM_BIN;
    ASSERT_TRUE(platform::MakeFolders(bin, 0755));
    ASSERT_TRUE(platform::MakeFolders(doc, 0755));
    test::WriteFile(doc + "/zelvani.txt", "guide");
    EXPECT_EQ(FindReadme(work.path(), bin, platform::IsRegularFile), doc + "/zelvani.txt");
    // A folder of that name is no guide.
    ASSERT_EQ(mkdir(work.file("zelvani.txt").c_str(), 0755), 0);
    EXPECT_EQ(FindReadme(work.path(), bin, platform::IsRegularFile), doc + "/zelvani.txt");
}

}  // namespace
}  // namespace zel
