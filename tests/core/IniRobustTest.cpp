// The INI access under faults: writers killed mid-write, two writers at once,
// damaged or odd settings files, files we may not read or write.
#include "core/Ini.h"
#include "helpers/TestFiles.h"
#include "helpers/Unprivileged.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <random>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <tuple>
#include <unistd.h>
#include <utility>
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
    // The text around the value is fixed, so comparing the whole file with this result also checks
    // that the comment, the other key, the second section and the CR LF line ends came through
    // unchanged.
    const auto contentWith = [](const std::string& v) {
        return "; front-end settings\r\n[Interface]\r\nrompath=" + v + "\r\nfunnymupath=./\r\n\r\n[Other]\r\nkey=1\r\n";
    };
    test::WriteFile(file, contentWith(values[0]));

    // With 240 rounds and i % 3 choosing how many writes are let through before the kill, 0, 1 and
    // 2 completed writes get 80 kills each.
    constexpr int kIterations = 240;
    // The fixed seed repeats the starting values and the delays from run to run. Where a kill
    // lands inside a write still depends on scheduling.
    std::mt19937 rng(20261215);
    int changes = 0, killsLeavingTemp = 0;
    std::string last = test::ReadFile(file);
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kIterations; ++i) {
        // Drawn before the fork: a draw in the child would advance the child's copy of rng and
        // leave the parent's where it was. The child starts at values[first % 4], so first = 6
        // begins with the 300000-character path, and goes round the list from there.
        const unsigned first = static_cast<unsigned>(rng());
        // Held open, so its inode number cannot be reused by a new file.
        const int held = open(file.c_str(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(held, 0);
        int done[2];
        ASSERT_EQ(pipe(done), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(done[0]);
            // The loop has no end of its own. The child leaves through the kill, or through _exit,
            // which skips the test framework's shutdown and the parent's destructors; those would
            // otherwise run a second time in the child and could remove the folder under test.
            // Codes 3 and 4 tell a failed settings write from a failed pipe write.
            for (unsigned k = first;; ++k) {
                try {
                    IniWriteString(file, "Interface", "rompath", values[k % values.size()]);
                } catch (...) {
                    _exit(3);
                }
                if (write(done[1], "w", 1) != 1)  // one byte per completed write
                    _exit(4);
            }
        }
        // The parent must give up its own write end. Otherwise a writer that stopped early would
        // leave the read below waiting forever instead of returning 0 and failing the assertion.
        close(done[1]);
        // A third of the kills hit the first write; the others come after one
        // or two completed writes, somewhere in the next one.
        char byte;
        // For i = 5 two bytes are awaited, then the kill follows after a pause of up to 19999
        // microseconds. For i = 6 nothing is awaited and the kill comes right after the fork,
        // perhaps before the child has touched the file.
        for (int completed = 0; completed < i % 3; ++completed)
            ASSERT_EQ(read(done[0], &byte, 1), 1) << "the writer stopped before a write completed";
        if (i % 3 != 0)
            usleep(static_cast<useconds_t>(rng() % 20000));  // only varies where in that write
        kill(pid, SIGKILL);
        close(done[0]);
        int status = 0;
        // The child has to be reaped before the file is examined: kill returns without waiting for
        // the process to end, and a write still under way would make the comparison meaningless.
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "writer stopped on its own, exit " << WEXITSTATUS(status);

        const std::string now = test::ReadFile(file);
        // Any of the four texts is accepted, because the writer may have finished further writes
        // between its last acknowledged byte and the kill. What may not appear is a text that
        // equals none of them.
        const bool whole = std::any_of(values.begin(), values.end(),
                                       [&](const std::string& v) { return now == contentWith(v); });
        ASSERT_TRUE(whole) << "iteration " << i << ": torn file of " << now.size() << " bytes";
        // Each change came by a replace, the kind of write a crash cannot tear.
        struct stat was {}, is {};
        // The descriptor still refers to the file as it was before this round's writer started,
        // while stat by name finds whatever bears the name now. Different inode numbers therefore
        // mean the name was moved to a new file.
        ASSERT_EQ(fstat(held, &was), 0);
        ASSERT_EQ(stat(file.c_str(), &is), 0);
        close(held);
        // The check goes one way only. Equal text proves nothing about the inode, since a writer
        // that went once round the four values has replaced the file and ended with the same
        // content.
        if (now != last) {
            EXPECT_NE(is.st_ino, was.st_ino) << "iteration " << i << ": written in place";
        }
        changes += now != last;
        last = now;
        // The folder starts with the settings file alone, so a second name in it must come from a
        // writer that was killed.
        killsLeavingTemp += ListDir(dir.path()).size() > 1;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    // What the killed writers left does not get in the way of the next write.
    IniWriteString(file, "Interface", "funnymupath", "/emu/");
    // Until the write above, this process had changed the file only through the test helper, and
    // the IniWriteString calls all ran in children. It is thus this process's first settings write
    // to the file, the one that clears leftovers, and the folder must be down to one name
    // afterwards.
    EXPECT_EQ(IniReadString(file, "Interface", "funnymupath", ""), "/emu/");
    EXPECT_EQ(ListDir(dir.path()), std::vector<std::string>{"Zelvani.ini"});

    // If the content had never changed, the checks on torn text and inode numbers would have
    // passed without testing a replace.
    EXPECT_GT(changes, 0) << "the writer never got a write done: the test proved nothing";
    std::printf("[ figures  ] %d kills in %.1f s: content changed %d times, %d kills left a temporary file\n",
                kIterations, seconds, changes, killsLeavingTemp);
    RecordProperty("kills", kIterations);
    RecordProperty("kills_leaving_temp", killsLeavingTemp);
}

// The pid of a process that has ended.
pid_t DeadPid()
{
    // The wait matters as much as the exit: a child that has ended but was not waited for is a
    // zombie, and its pid still counts as an existing process. A failed fork or wait gives -1,
    // which callers rule out before putting the number in a file name.
    const pid_t pid = fork();
    if (pid == 0)
        _exit(0);
    return pid > 0 && waitpid(pid, nullptr, 0) == pid ? pid : -1;
}

TEST(IniCrash, LeftoversOfDeadWritersAreRemovedOthersKept)
{
    TempDir dir;
    const std::string file = dir.file("t.ini");
    test::WriteFile(file, "[S]\nk=1\n");
    const pid_t dead = DeadPid();
    ASSERT_GT(dead, 0);

    // The pattern is a dot, the settings file's name, ".zeltmp.", the writer's pid and a number,
    // so pid 1234 gives .t.ini.zeltmp.1234.0. It is spelled out by hand here and has to follow any
    // change to the names the writer uses.
    const std::string deadTemp = ".t.ini.zeltmp." + std::to_string(dead) + ".0";
    const std::string liveTemp = ".t.ini.zeltmp.1.0";  // pid 1 never goes away
    // Its writer is just as dead, but it belongs to u.ini. A cleanup that looked at the pid and
    // not at the settings file's name would delete it.
    const std::string otherFile = ".u.ini.zeltmp." + std::to_string(dead) + ".0";
    for (const auto& name : {deadTemp, liveTemp, otherFile})
        test::WriteFile(dir.file(name), "[S]\nk=torn");

    IniWriteString(file, "S", "k", "2");
    // The value is the one just written and not "torn": a leftover is removed, never taken up as
    // content.
    EXPECT_EQ(test::ReadFile(file), "[S]\nk=2\n");
    std::vector<std::string> expected = {liveTemp, otherFile, "t.ini"};
    // The comparison with the listing depends on order, so the expected names are sorted as well.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(ListDir(dir.path()), expected);
}

// Leftovers only come from earlier runs: the folder is listed for them on the
// first write of a file in a run, not on every write.
TEST(IniCrash, LeftoversAreClearedOnTheFirstWriteOfARunOnly)
{
    TempDir dir;
    const std::string file = dir.file("t.ini");
    test::WriteFile(file, "[S]\nk=1\n");
    const pid_t dead = DeadPid();
    ASSERT_GT(dead, 0);
    const std::string before = ".t.ini.zeltmp." + std::to_string(dead) + ".0";
    const std::string after = ".t.ini.zeltmp." + std::to_string(dead) + ".1";

    // Both leftovers carry the same dead pid and differ in their final number. That one vanishes
    // and the other stays can then only be due to when they were made, before or after the first
    // write.
    test::WriteFile(dir.file(before), "[S]\nk=torn");
    IniWriteString(file, "S", "k", "2");
    EXPECT_EQ(ListDir(dir.path()), std::vector<std::string>{"t.ini"}) << "first write";

    // Made after the first write: no later write of the run lists the folder again.
    test::WriteFile(dir.file(after), "[S]\nk=torn");
    for (const char* value : {"3", "4"})
        IniWriteString(file, "S", "k", value);
    EXPECT_EQ(test::ReadFile(file), "[S]\nk=4\n");
    // The names are written in sorted order, as '.' comes before 't'.
    EXPECT_EQ(ListDir(dir.path()), (std::vector<std::string>{after, "t.ini"}));
}

// ------------------------------------------------ killed in-place writers

#ifdef ZELVANI_INI_WRITE_ONCE

// Runs `args` (looked up on PATH) with its output dropped; the status as
// waitpid reports it, or -1.
int RunCommand(const std::vector<std::string>& args)
{
    // The parent returns the raw waitpid status rather than an exit code, so callers can tell a
    // signal from an exit with the W macros. A plain comparison with 0 still means a normal exit
    // with code 0.
    const pid_t pid = fork();
    if (pid < 0)
        return -1;
    if (pid == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        // LeakSanitizer stops the process by tracing it, which strace already does.
        const char* asan = getenv("ASAN_OPTIONS");
        // Added behind whatever is already set, with ':' as the separator, so the caller's other
        // sanitizer options stay in force. The change is made in the child and does not reach the
        // test process.
        setenv("ASAN_OPTIONS", (std::string(asan ? asan : "") + ":detect_leaks=0").c_str(), 1);
        // The pointers lead into the strings of args, which outlive the exec, and the list must
        // end in a null pointer. execvp does not write to the strings, which is what makes the
        // const_cast acceptable.
        std::vector<char*> argv;
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        // Reached only when execvp could not start the program. A missing strace therefore comes
        // back as a nonzero status, just like one that is not allowed to trace.
        _exit(127);
    }
    int status = 0;
    return waitpid(pid, &status, 0) == pid ? status : -1;
}

// strace stands in for a crash or a file system without fallocate: each case
// injects its faults into one in-place write (the file has a second hard
// link, so it cannot be replaced).
struct InPlaceFault {
    const char* what;
    std::vector<std::string> inject;  // strace -e arguments
    // Decides how the outcome is judged: true expects an end by SIGKILL and accepts the old or the
    // new text, false expects exit code 0 and exactly the new text.
    bool killed;
    bool shrinkingOnly;  // only a shorter text has a tail to cut off
};

// Both sync calls are named in one entry so that it takes effect whichever of them the writer
// uses. The last entry combines two faults, which puts the kill on the path taken after fallocate
// has failed.
const InPlaceFault kInPlaceFaults[] = {
    {"killed at the write", {"inject=write:signal=KILL"}, true, false},
    {"killed at the first sync", {"inject=fsync,fdatasync:signal=KILL"}, true, false},
    {"killed at the truncation", {"inject=ftruncate:signal=KILL"}, true, true},
    {"fallocate refused", {"inject=fallocate:error=EOPNOTSUPP"}, false, false},
    {"fallocate refused, killed at the write", {"inject=fallocate:error=EOPNOTSUPP", "inject=write:signal=KILL"}, true,
     false},
};

TEST(IniCrash, InPlaceWriteKilledOrWithoutFallocateReadsAsOldOrNew)
{
    // A trial run on a harmless command separates an environment where strace cannot work from a
    // real failure, which would otherwise look alike in the statuses checked below.
    if (RunCommand({"strace", "-o", "/dev/null", "true"}) != 0)
        GTEST_SKIP() << "strace is missing or may not trace here";
    // Over 4 KiB before and after, and the change is more than a block.
    std::string notes = "[Notes]\n";
    // The 120 lines and their header come to 5178 bytes, so even the text with the short path is
    // over 4096. The paths are 5 and 6008 bytes long, and since these notes follow the path, a
    // write has to move them all by 6003 bytes, which a half-finished write would show.
    for (int i = 0; i < 120; ++i)
        notes += "line" + std::to_string(i) + "=a line the write must keep as it is\n";
    const std::string shortPath = "ROMS/";
    const std::string longPath = "/media/" + std::string(6000, 'c') + "/";
    const auto contentWith = [&](const std::string& v) {
        return "[Interface]\nrompath=" + v + "\nfunnymupath=./\n" + notes;
    };

    for (const InPlaceFault& fault : kInPlaceFaults) {
        // Both directions are needed because they stress different steps: growing needs room past
        // the old end, shrinking leaves a tail to remove. A growing write is left out of the
        // truncation case, as the kill would never come and the status check would fail.
        for (const bool grow : {true, false}) {
            if (grow && fault.shrinkingOnly)
                continue;
            const std::string what = std::string(fault.what) + (grow ? ", growing" : ", shrinking");
            const std::string from = grow ? shortPath : longPath, to = grow ? longPath : shortPath;
            TempDir dir;
            const std::string file = dir.file("FunnyMu.ini");
            const std::string old = contentWith(from), fresh = contentWith(to);
            test::WriteFile(file, old);
            ASSERT_EQ(link(file.c_str(), dir.file("alias.ini").c_str()), 0);

            std::vector<std::string> args = {"strace", "-f", "-qq", "-o", "/dev/null"};
            for (const std::string& e : fault.inject) {
                args.push_back("-e");
                args.push_back(e);
            }
            // The arguments follow the order of IniWriteString: file, section, key, value. The ""s
            // turns the program's path from a literal into a std::string, so that the whole list
            // has one element type.
            for (const std::string& a : {ZELVANI_INI_WRITE_ONCE ""s, file, "Interface"s, "rompath"s, to})
                args.push_back(a);
            const int status = RunCommand(args);
            if (fault.killed) {
                // strace ends itself with the signal that ended the program it ran, so the
                // writer's SIGKILL shows up in the status of strace.
                EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
                    << what << ": the writer was not killed (status " << status << ")";
            } else {
                EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
                    << what << ": the write failed (status " << status << ")";
            }

            const std::string now = test::ReadFile(file);
            // Space added to a file before its text arrives reads as NUL bytes, so a kill between
            // the two steps would be seen here.
            EXPECT_EQ(now.find('\0'), std::string::npos) << what << ": NUL bytes in the file";
            // Line breaks past the new text read as nothing.
            const bool isNew = now.compare(0, fresh.size(), fresh) == 0
                && now.find_first_not_of('\n', fresh.size()) == std::string::npos;
            // The shrinking text is 5219 bytes in place of 11222. A kill at the truncation may
            // thus leave the new text followed by 6003 line breaks, and that passes, while one
            // leftover character of the old text fails.
            EXPECT_TRUE(now == old || isNew) << what << ": torn file of " << now.size() << " bytes";
            // A write that was not killed gets no such allowance: any padding must be gone by the
            // time it reports success.
            if (!fault.killed) {
                EXPECT_TRUE(now == fresh) << what << ": " << now.size() << " bytes, not the new text";
            }
            const std::string read = IniReadString(file, "Interface", "rompath", "<none>");
            EXPECT_TRUE(read == from || read == to) << what << ": rompath reads " << read.size() << " bytes";
            EXPECT_EQ(IniReadString(file, "Interface", "funnymupath", ""), "./") << what;
            EXPECT_EQ(IniReadString(file, "Notes", "line119", ""), "a line the write must keep as it is") << what;
            // Had the file been replaced, the second name would still lead to the old content.
            // Equal bytes under both names show that the write went into the shared file.
            EXPECT_EQ(test::ReadFile(dir.file("alias.ini")), now) << what << ": no longer one file";
        }
    }
}

#endif  // ZELVANI_INI_WRITE_ONCE

// ------------------------------------------------------- two running copies

// Each write reads, edits and replaces the file: two processes writing one
// file at once, 300 keys each, must still keep every key either wrote, by
// whatever name each of them reaches it.
enum class SecondName { Same, SymbolicLink, HardLink };

// One race between two processes. The second member picks the name the second writer uses for the
// same file; a link needs a file to point to, so the link cases have fileExists set.
struct TwoWritersCase {
    const char* what;
    bool fileExists;
    SecondName second;
    bool utf16 = false;  // the file in UTF-16 LE with its mark
};

const TwoWritersCase kTwoWritersCases[] = {
    {"no file yet, both by its name", false, SecondName::Same},
    {"one through a symbolic link", true, SecondName::SymbolicLink},
    {"a second hard link: written in place", true, SecondName::HardLink},
    {"UTF-16, both by its name", true, SecondName::Same, true},
    {"UTF-16, a second hard link: written in place", true, SecondName::HardLink, true},
};

TEST(IniTwoWriters, EveryKeyOfBothIsKept)
{
    constexpr int kKeys = 300;
    for (const TwoWritersCase& c : kTwoWritersCases) {
        TempDir dir;
        const std::string file = dir.file("FunnyMu.ini");
        std::string second = file;
        if (c.fileExists)
            test::WriteFile(file, c.utf16 ? test::Utf16LeFile(u"; the emulator's\r\n[Video]\r\nmode=windowed\r\n")
                                          : "; the emulator's\n[Video]\nmode=windowed\n");
        if (c.second == SecondName::SymbolicLink) {
            second = dir.file("link.ini");
            // The target is a bare name, which the system resolves from the folder that holds the
            // link, not from the working directory.
            ASSERT_EQ(symlink("FunnyMu.ini", second.c_str()), 0);
        } else if (c.second == SecondName::HardLink) {
            second = dir.file("alias.ini");
            ASSERT_EQ(link(file.c_str(), second.c_str()), 0);
        }
        // Taken after the links are made and before any writer runs, so that the comparison at the
        // end exposes a lock or temporary file left behind as well as a lost name.
        const std::vector<std::string> names = ListDir(dir.path());

        // Serves as a starting gun: nothing is ever sent through it, and the children wait for the
        // end of the stream, which comes once the last write end is closed.
        int go[2];
        ASSERT_EQ(pipe(go), 0);
        std::vector<pid_t> writers;
        for (const auto& [name, prefix] : {std::pair{file, "a"}, std::pair{second, "b"}}) {
            const pid_t pid = fork();
            ASSERT_GE(pid, 0);
            if (pid == 0) {
                // Without this the child would keep a write end open itself, its read would never
                // see the end of the stream, and the test would hang.
                close(go[1]);
                char byte;
                if (read(go[0], &byte, 1) != 0)  // both start when the pipe closes
                    _exit(4);
                try {
                    for (int i = 0; i < kKeys; ++i)
                        IniWriteInteger(name, "Keys", prefix + std::to_string(i), i);
                } catch (...) {
                    _exit(3);
                }
                _exit(0);
            }
            writers.push_back(pid);
        }
        close(go[0]);
        // Both children exist by now, so closing the parent's write end releases them together.
        // Closing it inside the loop would let the first writer run ahead and weaken the race.
        close(go[1]);
        for (const pid_t pid : writers) {
            int status = 0;
            ASSERT_EQ(waitpid(pid, &status, 0), pid);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << c.what << ": a writer failed";
        }

        // The keys are a0 to a299 and b0 to b299, with the index as the value, and -1 as the
        // default matches none of them. If one writer read the file before the other's replace and
        // wrote after it, the other's key would be lost and the sum would fall below 600.
        int kept = 0;
        for (const char* prefix : {"a", "b"})
            for (int i = 0; i < kKeys; ++i)
                kept += IniReadInteger(file, "Keys", prefix + std::to_string(i), -1) == i;
        EXPECT_EQ(kept, 2 * kKeys) << c.what;
        if (c.utf16) {
            // The two-byte mark must survive 600 rewrites; without it the file would no longer
            // announce its encoding.
            EXPECT_EQ(test::ReadFile(file).substr(0, 2), "\xFF\xFE") << c.what;
        }
        if (c.fileExists) {
            EXPECT_EQ(IniReadString(second, "Video", "mode", ""), "windowed") << c.what;
        }
        EXPECT_EQ(test::ReadFile(second), test::ReadFile(file)) << c.what;
        EXPECT_EQ(ListDir(dir.path()), c.fileExists ? names : std::vector<std::string>{"FunnyMu.ini"}) << c.what;
        if (c.second == SecondName::SymbolicLink) {
            // lstat looks at the link itself. A writer that renamed its new file over the link
            // would leave a regular file here and cut the connection to the real one.
            struct stat st {};
            ASSERT_EQ(lstat(second.c_str(), &st), 0);
            EXPECT_TRUE(S_ISLNK(st.st_mode)) << c.what;
        }
    }
}

// ------------------------------------------------------- bad settings files

struct BadFileCase {
    std::string what;
    std::string content;
    // Checked before the write and again after it, except for the pair being written. "<d>" as the
    // expected value means the key must not be found, as that is the default the test passes.
    std::vector<std::tuple<std::string, std::string, std::string>> reads;  // section, key, expected
    std::string section, key, value;                                       // one write
    // The complete file after the write, byte for byte, so that a changed line end or a dropped
    // NUL in an untouched line counts as a failure.
    std::string after;
};

std::string Garbage(std::size_t size)
{
    // The fixed seed gives the same bytes each time, which the expected result relies on, since it
    // is built from a copy of this text. The string starts at one byte and grows by one, so its
    // length is exactly the size asked for.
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
    // A new section must begin on its own line. Whether a line break has to be added first depends
    // on the last random byte, so the expected text is worked out from it.
    const bool garbageEnded = garbage.back() == '\n' || garbage.back() == '\r';
    // The expected texts fix which line end an added line gets: that of the first line, so CR LF
    // in the mixed file although later lines end differently, and LF where there is no line break
    // at all. A last line without an end, such as z=3, is closed in the same style before w=4
    // follows. A changed line keeps its own ending.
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
        // Compared inside EXPECT_TRUE so that a mismatch does not print megabyte-long strings; the
        // size check before it gives a first hint instead.
        EXPECT_TRUE(after == c.after) << "content after the write differs";
        EXPECT_EQ(IniReadString(file, c.section, c.key, "<d>"), c.value);
        // In the NUL case k changes from three bytes to "c", so its old expectation no longer
        // holds and it is passed over, while the key made of two NULs and the one in [T] must read
        // as before.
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
    // Content in the folder makes damage visible: a write that removed or replaced the folder
    // would lose it.
    test::WriteFile(file + "/inside", "kept");
    EXPECT_EQ(IniReadString(file, "Interface", "rompath", "d"), "d");
    EXPECT_EQ(IniReadInteger(file, "Interface", "firstrun", 1), 1);
    try {
        IniWriteString(file, "Interface", "rompath", "ROMS/");
        ADD_FAILURE() << "no error";
    } catch (const IniWriteError& e) {
        // The message has two lines, the path as the caller gave it and then the system's text for
        // the error, and the comparison is exact.
        EXPECT_EQ(std::string(e.what()), "Unable to write to " + file + "\nIs a directory");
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
    // Opening a FIFO for reading normally waits until someone opens it for writing, and nobody
    // does here. A regression would show as a test that never ends rather than as a wrong value.
    EXPECT_EQ(IniReadString(file, "S", "k", "d"), "d");
    EXPECT_THROW(IniWriteString(file, "S", "k", "v"), IniWriteError);
    struct stat st {};
    ASSERT_EQ(lstat(file.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

// ------------------------------------------------------- another user's view

using test::kCannotSwitchUser;
using test::kNobody;
using test::RunUnprivileged;

// True only for an IniWriteError with exactly the "Permission denied" text. A write that succeeds,
// or fails for another reason, gives false; exceptions of other types pass through to the caller.
bool WriteFails(const std::string& file, const std::string& value)
{
    try {
        IniWriteString(file, "S", "k", value);
    } catch (const IniWriteError& e) {
        return std::string(e.what()) == "Unable to write to " + file + "\nPermission denied";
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
    // The user owns this file and may write it but not read it. A write has to read the old text
    // to keep the other lines, so going ahead without it would drop the comment and the rest.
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

    // Runs in a separate process, where a failed EXPECT would not be counted by the parent. Each
    // step therefore has its own return number, which the parent reports: 4, for instance, means
    // the write to the foreign file did not fail as expected.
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
    // Refused writes must not leave a temporary file either, although the folder would have let
    // the user create one.
    EXPECT_EQ(ListDir(dir.path()), (std::vector<std::string>{"foreign.ini", "own.ini", "unreadable.ini"}));
}

// Root writing into a user's folder (an installed copy run through su) must
// not be steered by a link that user planted there.
TEST(IniPermissions, RootWritesThroughNoLinkAnotherUserOwns)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to hand links to another user";
    struct Case {
        const char* what;
        // {0, kNobody} makes Zelvani.ini root's own link to hop1.ini, which belongs to the other
        // user and leads to the target. Checking the first link alone would let that case through,
        // so the whole chain has to be examined.
        std::vector<unsigned> linkOwners;  // the chain from the file named, outwards
        bool written;
    } cases[] = {
        {"another user's link", {kNobody}, false},
        {"our own link to another user's link", {0, kNobody}, false},
        {"another user's link to our own link", {kNobody, 0}, false},
        {"our own links", {0, 0}, true},
    };
    const std::string content = "[Interface]\nrompath=keep\n";
    for (const Case& c : cases) {
        TempDir userDir, rootDir;
        ASSERT_EQ(chown(userDir.path().c_str(), kNobody, kNobody), 0);
        const std::string target = rootDir.file("target.ini");
        test::WriteFile(target, content);
        // Zelvani.ini -> hop1.ini -> ... -> target
        std::vector<std::string> names{userDir.file("Zelvani.ini")};
        for (std::size_t i = 1; i < c.linkOwners.size(); ++i)
            names.push_back(userDir.file("hop" + std::to_string(i) + ".ini"));
        for (std::size_t i = 0; i < names.size(); ++i) {
            const std::string to = i + 1 < names.size() ? names[i + 1] : target;
            ASSERT_EQ(symlink(to.c_str(), names[i].c_str()), 0);
            // lchown changes the owner of the link itself; chown would follow it and hand over the
            // target instead.
            ASSERT_EQ(lchown(names[i].c_str(), c.linkOwners[i], c.linkOwners[i]), 0);
        }
        // Stays empty when the write succeeds, so the success case can check for the absence of an
        // error with the same variable.
        std::string error;
        try {
            IniWriteString(names[0], "Interface", "rompath", "ROMS/");
        } catch (const IniWriteError& e) {
            error = e.what();
        }
        if (c.written) {
            EXPECT_EQ(error, "") << c.what;
            EXPECT_EQ(test::ReadFile(target), "[Interface]\nrompath=ROMS/\n") << c.what;
        } else {
            // The error names the file the caller asked for, even when the link that was refused
            // lies further along the chain.
            EXPECT_EQ(error, "Unable to write to " + names[0] + "\nPermission denied") << c.what;
            EXPECT_EQ(test::ReadFile(target), content) << c.what << ": the target keeps its bytes";
        }
        for (const std::string& name : names) {
            struct stat st {};
            ASSERT_EQ(lstat(name.c_str(), &st), 0);
            EXPECT_TRUE(S_ISLNK(st.st_mode)) << c.what << ": " << name << " is still a link";
        }
        EXPECT_EQ(ListDir(rootDir.path()), std::vector<std::string>{"target.ini"}) << c.what;
        EXPECT_EQ(ListDir(userDir.path()).size(), names.size()) << c.what << ": no temporary file left";
    }
}

TEST(IniPermissions, RootKeepsTheOwnerOfTheFile)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to hand a file to another user";
    TempDir dir;
    const std::string file = dir.file("t.ini");
    test::WriteFile(file, "[S]\nk=1\n");
    ASSERT_EQ(chown(file.c_str(), kNobody, kNobody), 0);
    // A file newly created by root belongs to root. If the write replaces the file, it has to hand
    // the new one to the former owner and group, or the user could no longer change their own
    // settings.
    IniWriteString(file, "S", "k", "2");
    struct stat st {};
    ASSERT_EQ(stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, kNobody);
    EXPECT_EQ(st.st_gid, kNobody);
    EXPECT_EQ(test::ReadFile(file), "[S]\nk=2\n");
}

// Where a replace would change the file's identity, another user's write
// goes in place: the value arrives, and the file stays the same file.
struct InPlaceCase {
    const char* what;
    mode_t folderMode;       // the folder, owned by root
    uid_t owner;             // the file's owner; its group is nobody's
    mode_t fileMode;
    bool hardLink;           // a second name beside it
};

// The folder in the first case admits no new file at all. In the second a rename would separate
// the two names. In the third the user writes through the group, and a file they created would be
// theirs instead of root's.
const InPlaceCase kInPlaceCases[] = {
    {"folder the user may not write", 0755, kNobody, 0644, false},
    {"file with a second hard link", 0777, kNobody, 0644, true},
    {"group-writable file of another owner", 0777, 0, 0664, false},
};

TEST(IniPermissions, WritesInPlaceWhereAReplaceWouldChangeTheFile)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to hand files to another user";
    TempDir dir;
    ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);
    std::vector<std::string> files;
    for (const InPlaceCase& c : kInPlaceCases) {
        // Folders are named 0, 1 and 2 after the number of files so far, which keeps files[i],
        // before[i] and kInPlaceCases[i] on the same case in the loops below.
        const std::string folder = dir.file(std::to_string(files.size()));
        ASSERT_EQ(mkdir(folder.c_str(), c.folderMode), 0);
        // mkdir takes the umask off the mode it is given, so 0777 under a umask of 022 would
        // become 0755. Setting the mode again makes it exact, and the second and third cases need
        // a folder the user may write.
        ASSERT_EQ(chmod(folder.c_str(), c.folderMode), 0);
        const std::string file = folder + "/Zelvani.ini";
        test::WriteFile(file, "[Interface]\nrompath=ROMS/\n");
        ASSERT_EQ(chown(file.c_str(), c.owner, kNobody), 0);
        ASSERT_EQ(chmod(file.c_str(), c.fileMode), 0);
        if (c.hardLink) {
            ASSERT_EQ(link(file.c_str(), (folder + "/alias.ini").c_str()), 0);
        }
        files.push_back(file);
    }
    std::vector<struct stat> before(files.size());
    for (std::size_t i = 0; i < files.size(); ++i)
        ASSERT_EQ(stat(files[i].c_str(), &before[i]), 0);

    const int rc = RunUnprivileged([&] {
        for (std::size_t i = 0; i < files.size(); ++i)
            IniWriteString(files[i], "Interface", "rompath", "/media/cartridges/");
        return 0;
    });
    if (rc == kCannotSwitchUser)
        GTEST_SKIP() << "cannot switch to an unprivileged user here";
    EXPECT_EQ(rc, 0) << "a write failed in the unprivileged process";

    for (std::size_t i = 0; i < files.size(); ++i) {
        const InPlaceCase& c = kInPlaceCases[i];
        EXPECT_EQ(test::ReadFile(files[i]), "[Interface]\nrompath=/media/cartridges/\n") << c.what;
        struct stat after {};
        ASSERT_EQ(stat(files[i].c_str(), &after), 0);
        // The same inode number is the proof of a write in place; owner, group, mode and link
        // count could also have been copied to a replacement.
        EXPECT_EQ(after.st_ino, before[i].st_ino) << c.what;
        EXPECT_EQ(after.st_uid, c.owner) << c.what;
        EXPECT_EQ(after.st_gid, kNobody) << c.what;
        EXPECT_EQ(after.st_mode & 07777, c.fileMode) << c.what;
        EXPECT_EQ(after.st_nlink, c.hardLink ? 2u : 1u) << c.what;
        const std::string folder = files[i].substr(0, files[i].rfind('/'));
        if (c.hardLink) {
            EXPECT_EQ(test::ReadFile(folder + "/alias.ini"), test::ReadFile(files[i])) << c.what;
            EXPECT_EQ(ListDir(folder), (std::vector<std::string>{"Zelvani.ini", "alias.ini"})) << c.what;
        } else {
            EXPECT_EQ(ListDir(folder), std::vector<std::string>{"Zelvani.ini"}) << c.what;
        }
    }
}

// A POSIX access ACL in the kernel's xattr form: owner rw, one named user r,
// group r, mask r, others nothing.
std::string AccessAcl(uid_t named)
{
    // The result is a 4-byte version followed by five entries of 8 bytes, tag, permissions and id,
    // 44 bytes in all.
    std::string acl;
    const auto put = [&](std::uint16_t tag, std::uint16_t perm, std::uint32_t id) {
        acl.append(reinterpret_cast<const char*>(&tag), 2);
        acl.append(reinterpret_cast<const char*>(&perm), 2);
        acl.append(reinterpret_cast<const char*>(&id), 4);
    };
    // The id field has a meaning only for the named user here; the other entries carry the
    // all-ones value for "no id". The kernel refuses a list whose entries are out of order, so the
    // calls below must keep their sequence.
    const std::uint32_t version = 2, none = ~0u;
    acl.append(reinterpret_cast<const char*>(&version), 4);
    put(0x01, 6, none);   // user::rw-
    put(0x02, 4, named);  // user:named:r--
    put(0x04, 4, none);   // group::r--
    put(0x10, 4, none);   // mask::r--
    put(0x20, 0, none);   // other::---
    return acl;
}

std::string Xattr(const std::string& path, const char* name)
{
    char buf[1024];
    const ssize_t n = getxattr(path.c_str(), name, buf, sizeof buf);
    return n < 0 ? "<none>" : std::string(buf, static_cast<std::size_t>(n));
}

// The replace carries the extended attributes and the ACL over, and adds
// none: a folder's default ACL does not reach a file that had no ACL.
TEST(IniPermissions, ReplaceKeepsExtendedAttributesAndAcls)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to hand files to another user";
    TempDir dir;
    ASSERT_EQ(chmod(dir.path().c_str(), 0777), 0);
    const std::string withAcl = dir.file("acl.ini");
    const std::string plain = dir.file("plain.ini");
    const std::string acl = AccessAcl(1000);
    for (const auto& f : {withAcl, plain}) {
        test::WriteFile(f, "[S]\nk=old\n");
        ASSERT_EQ(chown(f.c_str(), kNobody, kNobody), 0);
        // The mode agrees with the ACL: owner 6, mask 4, others 0. Setting the ACL therefore
        // leaves 0640 in place, and one expected mode serves both files after the write.
        ASSERT_EQ(chmod(f.c_str(), 0640), 0);
    }
    // The default ACL is put on the folder after both files exist, so neither has inherited it. A
    // replacement created from now on does inherit it, and for plain.ini the writer has to take it
    // off again.
    if (setxattr(withAcl.c_str(), "user.origin", "cartridge shelf", 15, 0) != 0
        || setxattr(withAcl.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) != 0
        || setxattr(dir.path().c_str(), "system.posix_acl_default", acl.data(), acl.size(), 0) != 0)
        GTEST_SKIP() << "no extended attributes or ACLs on this file system: " << std::strerror(errno);
    struct stat before {};
    ASSERT_EQ(stat(withAcl.c_str(), &before), 0);

    const int rc = RunUnprivileged([&] {
        IniWriteString(withAcl, "S", "k", "new");
        IniWriteString(plain, "S", "k", "new");
        return 0;
    });
    if (rc == kCannotSwitchUser)
        GTEST_SKIP() << "cannot switch to an unprivileged user here";
    EXPECT_EQ(rc, 0) << "a write failed in the unprivileged process";

    for (const auto& f : {withAcl, plain}) {
        EXPECT_EQ(test::ReadFile(f), "[S]\nk=new\n") << f;
        struct stat st {};
        ASSERT_EQ(stat(f.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0640u) << f;
        EXPECT_EQ(st.st_uid, kNobody) << f;
    }
    struct stat after {};
    ASSERT_EQ(stat(withAcl.c_str(), &after), 0);
    // Keeping attributes is trivial when a file is written in place, so the checks on them mean
    // something only if the inode number has changed.
    EXPECT_NE(after.st_ino, before.st_ino) << "not replaced: the attributes were never carried";
    EXPECT_EQ(Xattr(withAcl, "user.origin"), "cartridge shelf");
    EXPECT_EQ(Xattr(withAcl, "system.posix_acl_access"), acl);
    EXPECT_EQ(Xattr(plain, "system.posix_acl_access"), "<none>");
}

}  // namespace
}  // namespace zel
