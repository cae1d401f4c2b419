// Where the settings file and the user guide are found: beside a portable
// copy, or in the user's folders and the install's documentation folder.
#include "core/UserGuide.h"
#include "core/Settings.h"
#include "helpers/Guards.h"
#include "helpers/TestFiles.h"
#include "helpers/Unprivileged.h"
#include "platform/FileSystem.h"
#include "platform/Process.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <optional>
#include <pwd.h>
#include <set>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace zel {
namespace {

using test::TempDir;

// An ordinary, non-root id. It is the default for both the folder's owner and the running user, so
// a row that mentions neither describes a user working with a folder of their own.
constexpr unsigned kUser = 1000;

// Rows fill this by position. The three flags stand side by side and the compiler cannot tell them
// apart, so a swapped pair still builds. The fields with defaults come last so that most rows can
// leave them out.
struct PlaceCase {
    const char* what;
    bool writable, iniThere, installed;
    // nullopt is a variable that is not set and "" one that is set but empty. Both have rows of
    // their own, and both lead on to the next source.
    std::optional<std::string> xdg, home;
    // A filled ini with an empty folder means the file goes beside the program and there is
    // nothing to create.
    std::string ini, folder;  // expected; both empty: no place at all
    // Whose the folder that XDG_CONFIG_HOME or HOME names is, who runs, and
    // the home the password database gives.
    std::optional<unsigned> envOwner = kUser;
    unsigned euid = kUser;
    // Differs from the /x and /h used for the variables, so the start of the resulting path tells
    // which source was used.
    std::optional<std::string> passwordHome = "/pw";
};

// The rows pin an order of choice: a file beside the program wins even for an installed copy, then
// a writable folder of a portable copy, then the user's folder. The user's folder comes from
// XDG_CONFIG_HOME, HOME or the password database, and the first two count only if absolute and
// owned by the running user. For example, "/x/cfg//" loses its slashes and gives
// "/x/cfg/zelvani-ui", while "/" gives "/zelvani-ui" with a single slash. The last three values of
// the longer rows are the owner, the running user and the database's home.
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
    {"no usable HOME either: the password database's home", false, false, true, std::nullopt, "relative",
     "/pw/.config/zelvani-ui/Zelvani.ini", "/pw/.config/zelvani-ui"},
    {"nothing set: the password database's home", false, false, true, std::nullopt, std::nullopt,
     "/pw/.config/zelvani-ui/Zelvani.ini", "/pw/.config/zelvani-ui"},
    {"installed, no home anywhere: no place, never the program's folder", true, false, true, std::nullopt,
     std::nullopt, "", "", kUser, kUser, std::nullopt},
    {"portable in a read-only folder, no home anywhere: beside the program", false, false, false, std::nullopt,
     std::nullopt, "/app/Zelvani.ini", "", kUser, kUser, std::nullopt},
    {"root with another user's HOME: root's own home", false, false, true, std::nullopt, "/home/u",
     "/root/.config/zelvani-ui/Zelvani.ini", "/root/.config/zelvani-ui", kUser, 0, "/root/"},
    {"root with another user's XDG_CONFIG_HOME: root's own home", false, false, true, "/home/u/.config", "/home/u",
     "/root/.config/zelvani-ui/Zelvani.ini", "/root/.config/zelvani-ui", kUser, 0, "/root"},
    {"root's own XDG_CONFIG_HOME is used", false, false, true, "/r/cfg", "/home/u",
     "/r/cfg/zelvani-ui/Zelvani.ini", "/r/cfg/zelvani-ui", 0, 0, "/root"},
    {"a user with root's folder in HOME: the user's own home", false, false, false, std::nullopt, "/root",
     "/home/u/.config/zelvani-ui/Zelvani.ini", "/home/u/.config/zelvani-ui", 0, kUser, "/home/u"},
    {"owner unknown: the password database's home", false, false, true, "/x", "/h",
     "/pw/.config/zelvani-ui/Zelvani.ini", "/pw/.config/zelvani-ui", std::nullopt},
    {"another user's folder, no home in the database: no place", false, false, true, std::nullopt, "/home/u", "",
     "", kUser, 0, std::nullopt},
    {"a relative home in the database counts as none", false, false, true, std::nullopt, std::nullopt, "", "",
     kUser, kUser, "pw"},
};

// Shared by the POSIX and Windows tables. The checks are EXPECTs, so one wrong row reports its
// path, folder and failure text together, each with the row's description.
void ExpectChosen(const SettingsPlaceFacts& facts, const std::string& ini, const std::string& folder,
                  const char* what)
{
    const SettingsPlace place = ChooseSettingsPlace(facts);
    EXPECT_EQ(place.iniFileName, ini) << what;
    EXPECT_EQ(place.folderToCreate, folder) << what;
    // Ties the two results together: a path comes with an empty failure, and an empty path must
    // come with some text. The wording itself is not compared here.
    EXPECT_EQ(place.failure.empty(), !ini.empty()) << what << ": a reason exactly when there is no place";
}

// Holds no state; it only binds the parameter type that TEST_P reads through GetParam().
class SettingsPlaceTable : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(SettingsPlaceTable, Chosen)
{
    const PlaceCase& c = GetParam();
    SettingsPlaceFacts facts;
    facts.rules = PlaceRules::Posix;
    // The folder is passed with its trailing slash and the file name is expected straight after
    // it: "/app/" gives "/app/Zelvani.ini".
    facts.appDir = "/app/";
    facts.appDirWritable = c.writable;
    facts.iniBesideProgram = c.iniThere;
    facts.installedCopy = c.installed;
    facts.xdgConfigHome = c.xdg;
    facts.home = c.home;
    // One owner serves both variables: it belongs to whichever folder the environment names. A
    // nullopt here stands for an owner that could not be found out, and the row for it expects the
    // folder to be passed over.
    facts.envFolderOwner = c.envOwner;
    facts.effectiveUser = c.euid;
    facts.passwordHome = c.passwordHome;
    ExpectChosen(facts, c.ini, c.folder, c.what);
}

// ValuesIn numbers the tests by position in the table, so a row put in the middle shifts the names
// of those after it. The description in each message is what identifies a row.
INSTANTIATE_TEST_SUITE_P(Cases, SettingsPlaceTable, ::testing::ValuesIn(kPlaceCases));

// The installed flag comes first here but last in PlaceCase, so a row copied from one table to the
// other needs its flags reordered.
struct WindowsPlaceCase {
    const char* what;
    bool uninstallerBeside, writable, iniThere;
    std::optional<std::string> appData;
    std::string ini, folder;  // expected; both empty: no place at all
};

// Unlike the POSIX rows, an installed copy ignores a file beside it and goes to the user's folder.
// An empty application data folder counts as a missing one: a portable copy then falls back to its
// own folder even if that is read-only, while an installed copy gets no place. Both kinds of
// separator are dropped from the end, so C:\R\/ gives C:\R\Zelvani UI.
const WindowsPlaceCase kWindowsPlaceCases[] = {
    {"portable: writable folder", false, true, false, "C:\\R", "C:\\app\\Zelvani.ini", ""},
    {"portable: read-only folder holding the file", false, false, true, "C:\\R", "C:\\app\\Zelvani.ini", ""},
    {"portable: read-only folder, no file yet: the user's folder", false, false, false, "C:\\R",
     "C:\\R\\Zelvani UI\\Zelvani.ini", "C:\\R\\Zelvani UI"},
    {"portable: read-only folder, a UNC application data folder", false, false, false, "\\\\srv\\u\\Roaming\\",
     "\\\\srv\\u\\Roaming\\Zelvani UI\\Zelvani.ini", "\\\\srv\\u\\Roaming\\Zelvani UI"},
    {"portable: read-only folder, no application data folder: beside the program", false, false, false,
     std::nullopt, "C:\\app\\Zelvani.ini", ""},
    {"portable: read-only folder, an empty one: beside the program", false, false, false, "",
     "C:\\app\\Zelvani.ini", ""},
    {"portable: writable folder, no application data folder", false, true, false, std::nullopt,
     "C:\\app\\Zelvani.ini", ""},
    {"installed in a writable folder: still the user's folder", true, true, false, "C:\\Users\\u\\AppData\\Roaming",
     "C:\\Users\\u\\AppData\\Roaming\\Zelvani UI\\Zelvani.ini", "C:\\Users\\u\\AppData\\Roaming\\Zelvani UI"},
    {"installed with a file beside it: nothing read or written there", true, true, true, "C:\\R",
     "C:\\R\\Zelvani UI\\Zelvani.ini", "C:\\R\\Zelvani UI"},
    {"trailing separators dropped", true, false, false, "C:\\R\\/", "C:\\R\\Zelvani UI\\Zelvani.ini",
     "C:\\R\\Zelvani UI"},
    {"installed, no application data folder: no place", true, true, false, std::nullopt, "", ""},
    {"installed, an empty one: no place", true, true, false, "", "", ""},
};

// A fixture of its own is needed because TestWithParam is tied to one parameter type.
class WindowsSettingsPlaceTable : public ::testing::TestWithParam<WindowsPlaceCase> {};

TEST_P(WindowsSettingsPlaceTable, Chosen)
{
    const WindowsPlaceCase& c = GetParam();
    SettingsPlaceFacts facts;
    // The rules are chosen by a value rather than by the platform of the build, so these rows run
    // on a POSIX system too.
    facts.rules = PlaceRules::Windows;
    facts.appDir = "C:\\app\\";
    facts.installedCopy = c.uninstallerBeside;
    facts.appDirWritable = c.writable;
    facts.iniBesideProgram = c.iniThere;
    facts.appData = c.appData;
    // POSIX facts play no part.
    facts.xdgConfigHome = "/x";
    // None of the expected paths contains these values, so a Windows choice that fell back on one
    // of them would show up as a wrong path.
    facts.home = "/h";
    facts.passwordHome = "/pw";
    ExpectChosen(facts, c.ini, c.folder, c.what);
}

INSTANTIATE_TEST_SUITE_P(Cases, WindowsSettingsPlaceTable, ::testing::ValuesIn(kWindowsPlaceCases));

using test::ScopedEnv;

// Gives the permission bits with the file type masked off, so a folder with st_mode 040700 yields
// 0700. A path that cannot be read yields 0, which makes a missing folder fail the comparison with
// 0700. Links are followed.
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
    // These checks are EXPECTs because an ASSERT returns without a value and cannot be used in a
    // function that returns a string. A failure is recorded and the setup goes on.
    EXPECT_EQ(mkdir(bin.c_str(), 0755), 0);
    // MakeFolders turns the whole path it is given into folders, so the entry's own file name is
    // cut off first. The entry has to lie outside bin/, as tests further down expect bin/ to stay
    // empty.
    EXPECT_TRUE(platform::MakeFolders(entry.substr(0, entry.rfind('/')), 0755));
    test::WriteFile(entry, "[Desktop Entry]\n");
    return bin;
}

// The bare temporary folder has no desktop entry to mark it, so it counts as a portable copy.
TEST(SettingsFileName, PortableCopyInAWritableFolderKeepsItsOwnFolder)
{
    TempDir app, home;
    ScopedEnv h("HOME", home.path());
    // XDG_CONFIG_HOME has to be out of the way, since it would be preferred to the HOME set above.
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
    // Neither level existed before, so the parent .config is checked as well as the program's own
    // folder: both must be private to the user.
    EXPECT_EQ(ModeOf(home.file(".config")), 0700u);
    EXPECT_EQ(ModeOf(home.file(".config/zelvani-ui")), 0700u);
    EXPECT_TRUE(test::ListDir(bin).empty()) << "nothing written beside the installed program";

    // An existing folder keeps its mode; XDG_CONFIG_HOME wins over HOME.
    TempDir cfg;
    // 0750 differs from the 0700 given to new folders, so a lookup that reset the mode of an
    // existing folder would be noticed.
    ASSERT_EQ(chmod(cfg.path().c_str(), 0750), 0);
    ScopedEnv x2("XDG_CONFIG_HOME", cfg.path());
    EXPECT_EQ(SettingsFileName(bin), cfg.file("zelvani-ui/Zelvani.ini"));
    EXPECT_EQ(ModeOf(cfg.path()), 0750u);
    EXPECT_EQ(ModeOf(cfg.file("zelvani-ui")), 0700u);
}

// XDG_CONFIG_HOME is left as it is because the file beside the program settles the choice before
// the user's folders matter.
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
    // Permission bits do not stop root from writing, so the immutable attribute is what makes the
    // folder read-only whoever runs the test.
    test::ImmutableGuard immutable(app);
    if (!test::CanMakeImmutable(root.path()) || !immutable.on())
        GTEST_SKIP() << "cannot set the immutable attribute here (no CAP_LINUX_IMMUTABLE)";
    ScopedEnv h("HOME", home.path());
    ScopedEnv x("XDG_CONFIG_HOME", std::nullopt);
    const std::string ini = SettingsFileName(app + "/");
    // Lifted before the result is checked, because an immutable folder cannot be deleted when the
    // temporary tree is cleared away.
    immutable.Lift();
    EXPECT_EQ(ini, home.file(".config/zelvani-ui/Zelvani.ini"));
}

// Copies the name at once, since getpwuid returns storage that a later call may overwrite. A
// missing entry and an empty home both give nullopt, so callers may use front() on a value. A
// relative home is passed through, which is why callers check for the leading slash themselves.
std::optional<std::string> HomeInPasswordDatabase(uid_t uid)
{
    const passwd* entry = getpwuid(uid);
    return entry && entry->pw_dir && *entry->pw_dir ? std::optional<std::string>(entry->pw_dir) : std::nullopt;
}

// Root run through su keeps the user's HOME: the user's folder is looked at,
// never taken. Only the facts are gathered and the choice made here, so root's
// own folder is not touched.
TEST(SettingsPlaceAsRoot, AnotherUsersConfigFolderIsNotTaken)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to hand folders to another user";
    const auto rootHome = HomeInPasswordDatabase(0);
    ASSERT_TRUE(rootHome && rootHome->front() == '/');
    // Adds a slash only where one is missing: "/root" gives "/root/.config/..." and "/" gives
    // "/.config/...".
    const std::string rootsPlace = *rootHome + (rootHome->back() == '/' ? "" : "/") + ".config/zelvani-ui/Zelvani.ini";
    struct Case {
        const char* what;
        // Fills the home folder before the lookup. An ASSERT inside one of these lambdas leaves
        // only the lambda: the test is marked as failed, but the loop carries on.
        std::function<void(const TempDir& home, const TempDir& elsewhere)> lay;
        // This decides the outcome: the first and last cases both leave the home empty and differ
        // only in its owner.
        unsigned homeOwner;
        bool homeTaken;
    } cases[] = {
        {"the user's home without ~/.config", [](const TempDir&, const TempDir&) {}, test::kNobody, false},
        {"the user's own zelvani-ui folder",
         [](const TempDir& home, const TempDir&) {
             ASSERT_TRUE(platform::MakeFolders(home.file(".config/zelvani-ui"), 0700));
             // The folders were made by root, so each level has to be handed over by itself to
             // look like the user's own.
             ASSERT_EQ(chown(home.file(".config").c_str(), test::kNobody, test::kNobody), 0);
             ASSERT_EQ(chown(home.file(".config/zelvani-ui").c_str(), test::kNobody, test::kNobody), 0);
         },
         test::kNobody, false},
        {"a link the user planted at zelvani-ui/Zelvani.ini",
         [](const TempDir& home, const TempDir& elsewhere) {
             ASSERT_TRUE(platform::MakeFolders(home.file(".config/zelvani-ui"), 0700));
             ASSERT_EQ(chown(home.file(".config").c_str(), test::kNobody, test::kNobody), 0);
             ASSERT_EQ(chown(home.file(".config/zelvani-ui").c_str(), test::kNobody, test::kNobody), 0);
             const std::string link = home.file(".config/zelvani-ui/Zelvani.ini");
             ASSERT_EQ(symlink(elsewhere.file("precious").c_str(), link.c_str()), 0);
             // lchown changes the link itself. chown would follow it and give root's "precious"
             // file to the user.
             ASSERT_EQ(lchown(link.c_str(), test::kNobody, test::kNobody), 0);
         },
         test::kNobody, false},
        {"the user's link zelvani-ui to a folder of root's",
         [](const TempDir& home, const TempDir& elsewhere) {
             // Only .config is a real folder in this case; the level below it is the link, which
             // leads to a folder that root owns.
             ASSERT_EQ(mkdir(home.file(".config").c_str(), 0700), 0);
             ASSERT_EQ(chown(home.file(".config").c_str(), test::kNobody, test::kNobody), 0);
             const std::string link = home.file(".config/zelvani-ui");
             ASSERT_EQ(symlink(elsewhere.path().c_str(), link.c_str()), 0);
             ASSERT_EQ(lchown(link.c_str(), test::kNobody, test::kNobody), 0);
         },
         test::kNobody, false},
        {"a home of root's own is taken", [](const TempDir&, const TempDir&) {}, 0, true},
    };
    for (const Case& c : cases) {
        TempDir prefix, home, elsewhere;
        const std::string bin = MakeInstalledLayout(prefix);
        test::WriteFile(elsewhere.file("precious"), "keep");
        ASSERT_EQ(chown(home.path().c_str(), c.homeOwner, c.homeOwner), 0);
        c.lay(home, elsewhere);
        // Listed after the case is laid out, so a difference later can only come from the lookup.
        const auto before = test::ListDir(home.path());
        ScopedEnv h("HOME", home.path());
        ScopedEnv x("XDG_CONFIG_HOME", std::nullopt);

        const SettingsPlaceFacts facts = GatherSettingsPlaceFacts(bin);
        EXPECT_EQ(facts.effectiveUser, 0u) << c.what;
        EXPECT_EQ(facts.passwordHome, rootHome) << c.what;
        const SettingsPlace place = ChooseSettingsPlace(facts);
        // When the home is refused, the answer must be the path under root's own home, not an
        // empty one.
        EXPECT_EQ(place.iniFileName, c.homeTaken ? home.file(".config/zelvani-ui/Zelvani.ini") : rootsPlace) << c.what;
        EXPECT_EQ(test::ListDir(home.path()), before) << c.what << ": looking writes nothing";
        // In the planted link case this file is what the link leads to, so its content shows that
        // nothing was written through the link.
        EXPECT_EQ(test::ReadFile(elsewhere.file("precious")), "keep") << c.what;
    }
}

// The same rule for any user, through the whole lookup: a user whose HOME or
// XDG_CONFIG_HOME names a folder of root's that anyone may write gets nothing
// made there.
TEST(SettingsFileName, AFolderOfAnotherUsersIsLeftAlone)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to run as another user";
    const auto nobodysHome = HomeInPasswordDatabase(test::kNobody);
    if (!nobodysHome || nobodysHome->front() != '/')
        GTEST_SKIP() << "user nobody has no home in the password database";
    for (const char* variable : {"HOME", "XDG_CONFIG_HOME"}) {
        TempDir prefix, open;
        // Lets the other user pass through the prefix to bin/ and to the entry that marks the copy
        // as installed.
        ASSERT_EQ(chmod(prefix.path().c_str(), 0755), 0);
        const std::string bin = MakeInstalledLayout(prefix);
        // With 0777 the permissions would allow a folder to be made here, so only the check of the
        // owner can keep it empty.
        ASSERT_EQ(chmod(open.path().c_str(), 0777), 0);
        // The body reports through its return value, which comes back as rc: 0 for a place under
        // the user's home and 1 for another. A separate value tells that the switch of user did
        // not work.
        const int rc = test::RunAsUser(test::kNobody, [&] {
            // Both are cleared first so that each round tests one variable alone, with only the
            // password database left to fall back on.
            unsetenv("HOME");
            unsetenv("XDG_CONFIG_HOME");
            setenv(variable, open.path().c_str(), 1);
            const std::string ini = SettingsFileName(bin);
            // rfind with position 0 can match only at the start, so this is a test for a prefix.
            return ini.rfind(*nobodysHome, 0) == 0 ? 0 : 1;
        });
        if (rc == test::kCannotSwitchUser)
            GTEST_SKIP() << "cannot switch to an unprivileged user here";
        EXPECT_EQ(rc, 0) << variable << ": the place is not under the user's own home";
        EXPECT_TRUE(test::ListDir(open.path()).empty()) << variable << ": something was made in root's folder";
    }
}

// With no HOME at all, an installed copy goes to the home the password
// database gives; without one it has no place and writes nothing under its
// prefix, even one it could write.
TEST(SettingsFileName, InstalledCopyWithAnEmptyEnvironmentNeverUsesItsPrefix)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to run as users with and without a home";
    uid_t homeless = 54321;
    // Looks for a user id without an entry in the password database. The search stops at 54400
    // even if that id is taken, so the result is checked again below before it is used.
    while (getpwuid(homeless) && homeless < 54400)
        ++homeless;
    const auto nobodysHome = HomeInPasswordDatabase(test::kNobody);
    if (getpwuid(homeless) || !nobodysHome || nobodysHome->front() != '/')
        GTEST_SKIP() << "needs nobody with a home and a user id without an entry";
    const std::string nobodysPlace = *nobodysHome + "/.config/zelvani-ui/Zelvani.ini";
    struct Case {
        unsigned uid;
        // Just one of the two is filled in each case: either a path is returned or this error is
        // thrown.
        std::string ini, error;  // expected
    } cases[] = {
        {test::kNobody, nobodysPlace, ""},
        {homeless, "", "Unable to find a folder for the settings: no home folder"},
    };
    for (const Case& c : cases) {
        TempDir prefix;
        const std::string bin = MakeInstalledLayout(prefix);
        // Both folders are opened to everyone, so an empty bin/ at the end shows a choice and not
        // a lack of permission.
        for (const std::string& open : {prefix.path(), bin})
            ASSERT_EQ(chmod(open.c_str(), 0777), 0);
        const int rc = test::RunAsUser(c.uid, [&] {
            clearenv();
            try {
                // A case that expects an error gets 1 if a path is returned instead, even if that
                // path is empty, because c.error is then not empty.
                return SettingsFileName(bin) == c.ini && c.error.empty() ? 0 : 1;
            } catch (const std::runtime_error& e) {
                return e.what() == c.error ? 0 : 2;
            }
        });
        if (rc == test::kCannotSwitchUser)
            GTEST_SKIP() << "cannot switch users here";
        EXPECT_EQ(rc, 0) << "user " << c.uid << ": 1 wrong place, 2 wrong error";
        EXPECT_TRUE(test::ListDir(bin).empty()) << "user " << c.uid;
    }
}

TEST(MakeFolders, CreatesMissingParentsAndFailsOnAFileInTheWay)
{
    TempDir dir;
    EXPECT_TRUE(platform::MakeFolders(dir.file("a/b/c"), 0700));
    EXPECT_EQ(ModeOf(dir.file("a/b/c")), 0700u);
    EXPECT_TRUE(platform::MakeFolders(dir.file("a/b/c"), 0700)) << "an existing folder is fine";
    test::WriteFile(dir.file("f"), "x");
    EXPECT_FALSE(platform::MakeFolders(dir.file("f/g"), 0700));
    // The path exists but is a file, so existing is not enough for success: it has to be a folder.
    EXPECT_FALSE(platform::MakeFolders(dir.file("f"), 0700));
}

TEST(UserGuide, CandidatesInOrder)
{
    const std::vector<std::string> want{"/work/zelvani.txt", "/opt/z/bin/zelvani.txt",
                                        std::string("/opt/z/bin/") + ZELVANI_DOC_FROM_BIN + "/zelvani.txt"};
    EXPECT_EQ(UserGuideCandidates("/work/", "/opt/z/bin/"), want);
    // Without a program folder the two paths built on it are left out, rather than formed from an
    // empty prefix.
    EXPECT_EQ(UserGuideCandidates("/work/", ""), std::vector<std::string>{"/work/zelvani.txt"});
}

TEST(UserGuide, FirstExistingCandidateWins)
{
    const std::string doc = std::string("/p/bin/") + ZELVANI_DOC_FROM_BIN + "/zelvani.txt";
    // The rows take away one candidate at a time from the front, so each place in the order gets
    // to win once.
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
        // Stands in for the disk and notes each path it is asked about, so the order of the
        // questions can be checked as well as the answer.
        const auto exists = [&](const std::string& p) {
            asked.push_back(p);
            return c.present.count(p) > 0;
        };
        // With nothing present the result is still a path, the first candidate, so a caller cannot
        // take a filled result as proof that the guide exists.
        EXPECT_EQ(FindUserGuide("/w/", "/p/bin/", exists), c.want);
        EXPECT_EQ(asked.front(), "/w/zelvani.txt") << "the working folder is asked first";
    }
}

TEST(UserGuide, FindsTheInstalledGuideOnDisk)
{
    TempDir prefix, work;
    const std::string bin = prefix.file("bin/");
    const std::string doc = bin + ZELVANI_DOC_FROM_BIN;
    // Made before doc, whose path runs through bin/.
    ASSERT_TRUE(platform::MakeFolders(bin, 0755));
    ASSERT_TRUE(platform::MakeFolders(doc, 0755));
    test::WriteFile(doc + "/zelvani.txt", "guide");
    // The expected path is joined the same way as the candidate. It is compared as text, so a
    // result tidied into a shorter path to the same file would not match.
    EXPECT_EQ(FindUserGuide(work.path(), bin, platform::IsRegularFile), doc + "/zelvani.txt");
    // A folder of that name is no guide.
    ASSERT_EQ(mkdir(work.file("zelvani.txt").c_str(), 0755), 0);
    EXPECT_EQ(FindUserGuide(work.path(), bin, platform::IsRegularFile), doc + "/zelvani.txt");
}

}  // namespace
}  // namespace zel
