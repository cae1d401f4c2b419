// The INI access under faults: writers killed mid-write, damaged or odd
// settings files, files we may not read or write.
#include "core/Ini.h"
#include "helpers/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <grp.h>
#include <random>
#include <sys/stat.h>
#include <sys/wait.h>
#include <tuple>
#include <unistd.h>
#include <vector>

namespace zel {
namespace {

using test::ListDir;
using test::TempDir;
using namespace std::string_literals;

// ------------------------------------------------------- killed writers

TEST(IniCrash, KilledWriterLeavesOldOrNewContentNeverAMix)
{
    TempDir dir;
    const std::string file = dir.file("Zelvani.ini");
    // Values of very different lengths, so a torn write could not pass for a whole one.
    const std::vector<std::string> values = {
        "ROMS/", "/a/much/longer/folder/name/for/the/cartridge/images/", std::string(300000, 'x') + "/", ""};
    const auto contentWith = [](const std::string& v) {
        return "; front-end settings\r\n[Interface]\r\nrompath=" + v + "\r\nfunnymupath=./\r\n\r\n[Other]\r\nkey=1\r\n";
    };
    test::WriteFile(file, contentWith(values[0]));

    constexpr int kIterations = 240;
    std::mt19937 rng(20261215);
    int changes = 0, killsLeavingTemp = 0;
    std::string last = test::ReadFile(file);
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kIterations; ++i) {
        const unsigned first = static_cast<unsigned>(rng());
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            for (unsigned k = first;; ++k) {
                try {
                    IniWriteString(file, "Interface", "rompath", values[k % values.size()]);
                } catch (...) {
                    _exit(3);
                }
            }
        }
        // A synced write takes some tens of milliseconds on a disk: half the
        // kills hit the first write, the rest land after a few have finished.
        usleep(static_cast<useconds_t>(i % 2 ? rng() % 5000 : rng() % 80000));
        kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "writer stopped on its own, exit " << WEXITSTATUS(status);

        const std::string now = test::ReadFile(file);
        const bool whole = std::any_of(values.begin(), values.end(),
                                       [&](const std::string& v) { return now == contentWith(v); });
        ASSERT_TRUE(whole) << "iteration " << i << ": torn file of " << now.size() << " bytes";
        changes += now != last;
        last = now;
        killsLeavingTemp += ListDir(dir.path()).size() > 1;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    // What the killed writers left does not get in the way of the next write.
    IniWriteString(file, "Interface", "funnymupath", "/emu/");
    EXPECT_EQ(IniReadString(file, "Interface", "funnymupath", ""), "/emu/");
    EXPECT_EQ(ListDir(dir.path()), std::vector<std::string>{"Zelvani.ini"});

    EXPECT_GT(changes, 0) << "the writer never got a write done: the test proved nothing";
    std::printf("[ figures  ] %d kills in %.1f s: content changed %d times, %d kills left a temporary file\n",
                kIterations, seconds, changes, killsLeavingTemp);
    RecordProperty("kills", kIterations);
    RecordProperty("kills_leaving_temp", killsLeavingTemp);
}

TEST(IniCrash, LeftoversOfDeadWritersAreRemovedOthersKept)
{
    TempDir dir;
    const std::string file = dir.file("t.ini");
    test::WriteFile(file, "[S]\nk=1\n");
    const pid_t dead = fork();
    ASSERT_GE(dead, 0);
    if (dead == 0)
        _exit(0);
    ASSERT_EQ(waitpid(dead, nullptr, 0), dead);

    const std::string deadTemp = ".t.ini.zeltmp." + std::to_string(dead) + ".0";
    const std::string liveTemp = ".t.ini.zeltmp.1.0";  // pid 1 never goes away
    const std::string otherFile = ".u.ini.zeltmp." + std::to_string(dead) + ".0";
    for (const auto& name : {deadTemp, liveTemp, otherFile})
        test::WriteFile(dir.file(name), "[S]\nk=torn");

    IniWriteString(file, "S", "k", "2");
    EXPECT_EQ(test::ReadFile(file), "[S]\nk=2\n");
    std::vector<std::string> expected = {liveTemp, otherFile, "t.ini"};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(ListDir(dir.path()), expected);
}

// ------------------------------------------------------- bad settings files

struct BadFileCase {
    std::string what;
    std::string content;
    std::vector<std::tuple<std::string, std::string, std::string>> reads;  // section, key, expected
    std::string section, key, value;                                       // one write
    std::string after;
};

std::string Garbage(std::size_t size)
{
    std::mt19937 rng(7);
    std::string g = "\n";  // fixes the line ending new lines will take
    while (g.size() < size) {
        char c = static_cast<char>(rng() & 0xFF);
        g += c == '[' ? '{' : c;  // no section header can appear
    }
    return g;
}

std::vector<BadFileCase> BadFileCases()
{
    const std::string mib(1 << 20, 'y');
    const std::string garbage = Garbage(64 * 1024);
    const bool garbageEnded = garbage.back() == '\n' || garbage.back() == '\r';
    return {
        {"byte-order mark",
         "\xEF\xBB\xBF[Interface]\r\nrompath=R/\r\n",
         {{"Interface", "rompath", "R/"}},
         "Interface", "funnymupath", "./",
         "\xEF\xBB\xBF[Interface]\r\nrompath=R/\r\nfunnymupath=./\r\n"},
        {"byte-order mark only", "\xEF\xBB\xBF", {{"S", "k", "<d>"}}, "S", "k", "v", "\xEF\xBB\xBF[S]\nk=v\n"},
        {"byte-order mark before a blank line", "\xEF\xBB\xBF\r\n[S]\r\nk=1\r\n", {{"S", "k", "1"}}, "S", "k", "2",
         "\xEF\xBB\xBF\r\n[S]\r\nk=2\r\n"},
        {"CR only",
         "[A]\rx=1\r[Interface]\rrompath=R/\r",
         {{"A", "x", "1"}, {"Interface", "rompath", "R/"}},
         "A", "new", "v",
         "[A]\rx=1\rnew=v\r[Interface]\rrompath=R/\r"},
        {"LF only",
         "[A]\nx=1\n[Interface]\nrompath=R/\n",
         {{"A", "x", "1"}, {"Interface", "rompath", "R/"}},
         "Interface", "rompath", "S/",
         "[A]\nx=1\n[Interface]\nrompath=S/\n"},
        {"mixed line ends",
         "[A]\r\nx=1\n[B]\ry=2\r\n\n[C]\rz=3",
         {{"A", "x", "1"}, {"B", "y", "2"}, {"C", "z", "3"}},
         "C", "w", "4",
         "[A]\r\nx=1\n[B]\ry=2\r\n\n[C]\rz=3\r\nw=4\r\n"},
        {"CR LF split over lines kept apart", "[A]\n\rx=1\n\r", {{"A", "x", "1"}}, "A", "x", "2", "[A]\n\rx=2\n\r"},
        {"NUL bytes",
         "[S]\nk=a\0b\n\0\0=\0\n[T]\0\nj=2\n"s,
         {{"S", "k", "a\0b"s}, {"S", "\0\0"s, "\0"s}, {"T", "j", "2"}},
         "S", "k", "c",
         "[S]\nk=c\n\0\0=\0\n[T]\0\nj=2\n"s},
        {"1 MiB value",
         "[S]\nbig=" + mib + "\nk=1\n",
         {{"S", "big", mib}, {"S", "k", "1"}},
         "S", "k", "2",
         "[S]\nbig=" + mib + "\nk=2\n"},
        {"1 MiB line without '='",
         "[S]\n" + mib + "\nk=1\n",
         {{"S", "k", "1"}, {"S", mib, "<d>"}},
         "S", "new", "v",
         "[S]\n" + mib + "\nk=1\nnew=v\n"},
        {"binary garbage",
         garbage,
         {{"Interface", "rompath", "<d>"}},
         "Interface", "rompath", "R/",
         garbage + (garbageEnded ? "" : "\n") + "[Interface]\nrompath=R/\n"},
    };
}

TEST(IniBadFile, ReadsGiveValuesOrDefaultsAndWritesKeepEveryOtherByte)
{
    int cases = 0;
    for (const BadFileCase& c : BadFileCases()) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const std::string file = dir.file("t.ini");
        test::WriteFile(file, c.content);
        for (const auto& [section, key, expected] : c.reads)
            EXPECT_EQ(IniReadString(file, section, key, "<d>"), expected) << section << "/" << key.substr(0, 20);
        IniWriteString(file, c.section, c.key, c.value);
        const std::string after = test::ReadFile(file);
        EXPECT_EQ(after.size(), c.after.size());
        EXPECT_TRUE(after == c.after) << "content after the write differs";
        EXPECT_EQ(IniReadString(file, c.section, c.key, "<d>"), c.value);
        for (const auto& [section, key, expected] : c.reads)
            if (!(section == c.section && key == c.key)) {
                EXPECT_EQ(IniReadString(file, section, key, "<d>"), expected) << "after the write";
            }
        ++cases;
    }
    std::printf("[ figures  ] %d damaged or odd settings files tried\n", cases);
}

TEST(IniBadFile, FolderWhereTheFileShouldBe)
{
    TempDir dir;
    const std::string file = dir.file("Zelvani.ini");
    ASSERT_EQ(mkdir(file.c_str(), 0755), 0);
    test::WriteFile(file + "/inside", "kept");
    EXPECT_EQ(IniReadString(file, "Interface", "rompath", "d"), "d");
    EXPECT_EQ(IniReadInteger(file, "Interface", "firstrun", 1), 1);
    try {
        IniWriteString(file, "Interface", "rompath", "ROMS/");
        ADD_FAILURE() << "no error";
    } catch (const IniWriteError& e) {
        EXPECT_EQ(std::string(e.what()), "Unable to write to " + file);
    }
    struct stat st {};
    ASSERT_EQ(stat(file.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(ListDir(file), std::vector<std::string>{"inside"});
    EXPECT_EQ(test::ReadFile(file + "/inside"), "kept");
    EXPECT_EQ(ListDir(dir.path()), std::vector<std::string>{"Zelvani.ini"});
}

TEST(IniBadFile, FifoWhereTheFileShouldBeDoesNotHang)
{
    TempDir dir;
    const std::string file = dir.file("t.ini");
    ASSERT_EQ(mkfifo(file.c_str(), 0644), 0);
    EXPECT_EQ(IniReadString(file, "S", "k", "d"), "d");
    EXPECT_THROW(IniWriteString(file, "S", "k", "v"), IniWriteError);
    struct stat st {};
    ASSERT_EQ(lstat(file.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

// ------------------------------------------------------- another user's view

constexpr uid_t kNobody = 65534;
constexpr int kCannotSwitchUser = 77;

// Runs `body` in a child process as an unprivileged user; its result is the
// child's exit code.
int RunUnprivileged(const std::function<int()>& body)
{
    const pid_t pid = fork();
    if (pid < 0)
        return -1;
    if (pid == 0) {
        if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0))
            _exit(kCannotSwitchUser);
        int rc = 100;
        try {
            rc = body();
        } catch (...) {
            rc = 101;
        }
        _exit(rc);
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

bool WriteFails(const std::string& file, const std::string& value)
{
    try {
        IniWriteString(file, "S", "k", value);
    } catch (const IniWriteError& e) {
        return std::string(e.what()) == "Unable to write to " + file;
    }
    return false;
}

TEST(IniPermissions, UnreadableOrForeignFilesFailAndLoseNothing)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to hand files to another user";
    TempDir dir;
    // The folder itself is open to everyone, so any failure below comes
    // from the file, not from the folder.
    ASSERT_EQ(chmod(dir.path().c_str(), 0777), 0);
    const std::string unreadable = dir.file("unreadable.ini");  // writable, not readable
    const std::string foreign = dir.file("foreign.ini");        // readable, not writable
    const std::string own = dir.file("own.ini");                // the user's own file
    const std::string content = "; keep me\n[S]\nk=old\n";
    for (const auto& f : {unreadable, foreign, own})
        test::WriteFile(f, content);
    ASSERT_EQ(chown(unreadable.c_str(), kNobody, kNobody), 0);
    ASSERT_EQ(chmod(unreadable.c_str(), 0200), 0);
    ASSERT_EQ(chmod(foreign.c_str(), 0644), 0);
    ASSERT_EQ(chown(own.c_str(), kNobody, kNobody), 0);

    const int rc = RunUnprivileged([&] {
        if (IniReadString(unreadable, "S", "k", "d") != "d")
            return 1;
        if (!WriteFails(unreadable, "new"))
            return 2;
        if (IniReadString(foreign, "S", "k", "d") != "old")
            return 3;
        // The folder would let a rename replace it; the file's own
        // permission must still be honoured.
        if (!WriteFails(foreign, "new"))
            return 4;
        IniWriteString(own, "S", "k", "new");
        return IniReadString(own, "S", "k", "d") == "new" ? 0 : 5;
    });
    if (rc == kCannotSwitchUser)
        GTEST_SKIP() << "cannot switch to an unprivileged user here";
    EXPECT_EQ(rc, 0) << "step that failed in the unprivileged process";
    EXPECT_EQ(test::ReadFile(unreadable), content);
    EXPECT_EQ(test::ReadFile(foreign), content);
    EXPECT_EQ(test::ReadFile(own), "; keep me\n[S]\nk=new\n");
    struct stat st {};
    ASSERT_EQ(stat(own.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, kNobody);
    EXPECT_EQ(ListDir(dir.path()), (std::vector<std::string>{"foreign.ini", "own.ini", "unreadable.ini"}));
}

TEST(IniPermissions, RootKeepsTheOwnerOfTheFile)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to hand a file to another user";
    TempDir dir;
    const std::string file = dir.file("t.ini");
    test::WriteFile(file, "[S]\nk=1\n");
    ASSERT_EQ(chown(file.c_str(), kNobody, kNobody), 0);
    IniWriteString(file, "S", "k", "2");
    struct stat st {};
    ASSERT_EQ(stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, kNobody);
    EXPECT_EQ(st.st_gid, kNobody);
    EXPECT_EQ(test::ReadFile(file), "[S]\nk=2\n");
}

}  // namespace
}  // namespace zel
