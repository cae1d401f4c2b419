#include "LaunchAwait.h"
#include "core/LaunchErrors.h"
#include "core/WindowsCommandLine.h"
#include "core/WineText.h"
#include "launch/FunnyMuLaunch.h"
#include "launch/ProgramStart.h"
#include "platform/AnsiName.h"
#include "platform/Process.h"
#include "platform/WorkDir.h"
#include "helpers/Fixtures.h"
#include "helpers/Guards.h"
#include "helpers/LaunchRecorder.h"
#include "helpers/TestFiles.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zel {
namespace {

namespace fs = std::filesystem;
using test::kEmulatorMissingMessage;
using test::LaunchAndAwait;
using test::kFolderNotFoundMessage;
using test::kProgramNotFoundMessage;
using test::TempDir;
using ::testing::HasSubstr;
using ::testing::Not;

// ---- pure parts -----------------------------------------------------------

std::vector<std::string> Fields(const std::string& line)
{
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
        fields.push_back(line.substr(start, tab - start));
    fields.push_back(line.substr(start));
    return fields;
}

// Every text of both tables, and the codes that have none, as the reviewed
// file has them.
TEST(LauncherTexts, TablesAsTheReviewedFileHasThem)
{
    const std::string golden(test::GoldenFile("launch-texts.tsv"));
    std::size_t start = golden.find('\n') + 1;
    int rows = 0;
    for (std::size_t end; (end = golden.find('\n', start)) != std::string::npos; start = end + 1, ++rows) {
        const std::vector<std::string> f = Fields(golden.substr(start, end - start));
        ASSERT_EQ(f.size(), 3u) << rows;
        const int code = std::stoi(f[1]);
        if (f[0] == "working folder") {
            EXPECT_EQ(WorkingFolderTableText(code), f[2]) << code;
        } else if (f[0] == "start") {
            EXPECT_EQ(StartFailureTableText(code), f[2]) << code;
        } else {
            ADD_FAILURE() << "no table " << f[0];
        }
    }
    EXPECT_EQ(rows, 41);
}

// Codes the tables do not list: the folder's text names the code, and a
// start's code of 32 and above is no error.
TEST(LauncherTexts, UnlistedCodes)
{
    for (int code = -300; code <= 1300; ++code) {
        if (code < 2 || code > 5) {
            EXPECT_EQ(WorkingFolderTableText(code), "I/O error " + std::to_string(code)) << code;
        }
        if (code >= 32) {
            EXPECT_EQ(StartFailureTableText(code), "No error") << code;
        } else if (code < -1) {
            EXPECT_EQ(StartFailureTableText(code), "") << code;
        }
    }
}

TEST(LauncherTexts, FailureTextNeverSaysNothing)
{
    // The table's own texts stay.
    EXPECT_EQ(StartFailureText(2, ENOENT, "FunnyMu.exe"), kProgramNotFoundMessage);
    EXPECT_EQ(StartFailureText(5, EACCES, "FunnyMu.exe"), StartFailureTableText(5));
    EXPECT_EQ(StartFailureText(8, ENOMEM, "FunnyMu.exe"), StartFailureTableText(8));
    EXPECT_EQ(StartFailureText(-1, 0, "FunnyMu.exe"), "No execution");
    // "No error" and the empty text give way to the system's message.
    EXPECT_EQ(StartFailureText(193, ENOEXEC, "FunnyMu.exe"), std::strerror(ENOEXEC));
    EXPECT_EQ(StartFailureText(1000 + E2BIG, E2BIG, "FunnyMu.exe"), std::strerror(E2BIG));
    EXPECT_EQ(StartFailureText(7, E2BIG, "FunnyMu.exe"), std::strerror(E2BIG));
    for (int code : {1, 4, 32, 193, 1007, -5}) {
        const std::string text = StartFailureText(code, 0, "FunnyMu.exe");
        EXPECT_FALSE(text.empty()) << code;
        EXPECT_NE(text, "No error") << code;
    }
}

// A folder whose name is too long for Windows to start a program in says
// so; every other code reads as the table has it.
TEST(LauncherTexts, WorkingFolderFailureSaysWhenTheNameIsTooLong)
{
    EXPECT_EQ(WorkingFolderFailureText(kNameTooLongCode),
              "The folder's name is too long for Windows to start a program in it");
    for (int code : {2, 3, 4, 5, ENAMETOOLONG, 267, 1005})
        EXPECT_EQ(WorkingFolderFailureText(code), WorkingFolderTableText(code)) << code;
}

TEST(LauncherTexts, ErrnoMapping)
{
    const std::pair<int, int> launch[] = {
        {ENOENT, 2}, {ENOTDIR, 3}, {EACCES, 5}, {EPERM, 5}, {ENOMEM, 8},
        {ENOEXEC, 193}, {E2BIG, 1000 + E2BIG}, {ELOOP, 1000 + ELOOP}, {ETXTBSY, 1000 + ETXTBSY},
    };
    for (const auto& [err, code] : launch) {
        EXPECT_EQ(StartFailureCode(err), code) << err;
        if (code >= 32) {
            EXPECT_EQ(StartFailureText(code, err, "FunnyMu.exe"), std::strerror(err)) << err;
        }
    }
    const std::pair<int, int> chdirCodes[] = {
        {ENOENT, 2}, {ENOTDIR, 3}, {EMFILE, 4}, {ENFILE, 4}, {EACCES, 5}, {EPERM, 5},
        {ELOOP, ELOOP}, {ENAMETOOLONG, ENAMETOOLONG}, {EIO, 1000 + EIO},
    };
    for (const auto& [err, code] : chdirCodes)
        EXPECT_EQ(WorkingFolderFailureCode(err), code) << err;
}

TEST(LauncherPath, TrailingBackslashRule)
{
    const std::pair<const char*, const char*> cases[] = {
        {"C:\\Emu\\", "C:\\Emu"}, {"C:\\", "C:\\"},     {"D:\\", "D:\\"},   {"\\", "\\"},
        {"./", "./"},             {"", ""},             {"emu/", "emu/"},   {"emu\\\\", "emu\\"},
        {"ab\\", "ab"},           {"C:", "C:"},         {"C:/", "C:/"},     {"C:\\a\\", "C:\\a"},
        {"/opt/emu", "/opt/emu"},
        // Only Windows takes "\\?\C:\" for a drive root; here '\' is a name byte.
        {"\\\\?\\C:\\", "\\\\?\\C:"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(ProgramFolderForm(in), out) << in;
}

TEST(LauncherPath, WindowsCommandLineQuotesBlanksAndQuotes)
{
    using V = std::vector<std::string>;
    const std::pair<V, const char*> cases[] = {
        {V{"Soccer.bin"}, "FunnyMu.exe Soccer.bin"},
        {V{"Tank Attack.bin"}, "FunnyMu.exe \"Tank Attack.bin\""},
        {V{"a\tb.bin"}, "FunnyMu.exe \"a\tb.bin\""},
        {V{""}, "FunnyMu.exe "},
        {V{}, "FunnyMu.exe"},
        {V{"x y", "z"}, "FunnyMu.exe \"x y\" z"},
        // A quote inside, escaped; backslashes double only before a quote.
        {V{"say \"hi\".bin"}, "FunnyMu.exe \"say \\\"hi\\\".bin\""},
        {V{"a\"b"}, "FunnyMu.exe \"a\\\"b\""},
        {V{"x\\y z"}, "FunnyMu.exe \"x\\y z\""},
        {V{"x\\\"y"}, "FunnyMu.exe \"x\\\\\\\"y\""},
        {V{"tail\\ x\\"}, "FunnyMu.exe \"tail\\ x\\\\\""},
        {V{"back\\slash.bin"}, "FunnyMu.exe back\\slash.bin"},
    };
    for (const auto& [params, line] : cases)
        EXPECT_EQ(WindowsCommandLine("FunnyMu.exe", params), line);
}

// ---- real launches --------------------------------------------------------

std::string Real(const std::string& path)
{
    return fs::weakly_canonical(path).string();
}

void WriteScript(const std::string& path, const std::string& text, mode_t mode = 0755)
{
    test::WriteFile(path, text);
    ASSERT_EQ(chmod(path.c_str(), mode), 0) << path;
}

using test::ScopedEnv;

// Layout: start/ (where the front-end runs, with a FunnyMu.exe that must
// never be the one started), emu/ (the emulator folder, with the recording
// emulator).
class LaunchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(cwd_.ok());
        for (const char* d : {"start", "emu", "bin"})
            fs::create_directory(dir_.file(d));
        start_ = Real(dir_.file("start"));
        emu_ = Real(dir_.file("emu"));
        WriteScript(start_ + "/FunnyMu.exe", "#!/bin/sh\nexit 3\n");
        test::WriteRecordingEmulator(emu_ + "/FunnyMu.exe");
        ASSERT_TRUE(cwd_.MoveTo(start_));
    }

    // A fresh record file for the next launch.
    std::string NextRecord()
    {
        const std::string path = dir_.file("record" + std::to_string(records_++));
        env_.emplace("ZELVANI_LAUNCH_RECORD", path);
        return path;
    }

    TempDir dir_;
    std::string start_, emu_;

private:
    test::WorkingFolder cwd_;  // restored however the test ends
    int records_ = 0;
    std::optional<ScopedEnv> env_;
};

TEST_F(LaunchTest, EachNameArrivesAsExactlyOneArgument)
{
    const std::string names[] = {
        "Soccer.bin",
        "Tank Attack.bin",
        "it's \"quoted\".bin",
        "$(touch pwned).bin",
        "`touch pwned`.bin",
        "a; touch pwned.bin",
        "a && touch pwned | cat > pwned.bin",
        "-rf.bin",
        "--help",
        "line\nbreak.bin",
        "\xff\xfe\x80 latin1 \xe9.bin",
        "*.bin",
        "  padded  ",
        "back\\slash.bin",
        "%PATH% ${HOME}.bin",
    };
    for (const auto& name : names) {
        const std::string rec = NextRecord();
        bool atOnce = false;
        const LaunchResult result = LaunchAndAwait({emu_ + "/", name, {}}, &atOnce);
        ASSERT_TRUE(result.Ok()) << result.message;
        EXPECT_TRUE(atOnce) << "no Wine, nothing to wait for";
        const auto r = test::AwaitLaunchRecord(rec);
        ASSERT_TRUE(r) << "no record for " << name;
        EXPECT_EQ(r->args, std::vector<std::string>{name});
        EXPECT_EQ(r->program, emu_ + "/FunnyMu.exe");
        EXPECT_EQ(r->cwd, emu_);
    }
    for (const auto& d : {start_, emu_, dir_.file("")})
        EXPECT_FALSE(test::FileExists(d + "/pwned")) << d;
}

TEST_F(LaunchTest, EmptySelectionPassesNoArgument)
{
    const std::string rec = NextRecord();
    ASSERT_TRUE(LaunchAndAwait({emu_, "", {}}).Ok());
    const auto r = test::AwaitLaunchRecord(rec);
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->args.empty());
}

TEST_F(LaunchTest, RelativeEmulatorFolderMeansTheSameFolderAtEveryLaunch)
{
    // Only the child enters the folder: a relative one names the same place
    // at every launch, and nothing beside the front-end is started.
    fs::remove(start_ + "/FunnyMu.exe");
    fs::create_directory(start_ + "/emu");
    test::WriteRecordingEmulator(start_ + "/emu/FunnyMu.exe");
    for (const char* folder : {"emu\\", "emu/", "emu"}) {
        SCOPED_TRACE(folder);
        const std::string rec = NextRecord();
        ASSERT_TRUE(LaunchAndAwait({folder, "Soccer.bin", {}}).Ok());
        EXPECT_EQ(platform::CurrentDirectory(), start_);
        const auto r = test::AwaitLaunchRecord(rec);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->program, start_ + "/emu/FunnyMu.exe");
        EXPECT_EQ(r->cwd, start_ + "/emu");
        EXPECT_EQ(r->args, std::vector<std::string>{"Soccer.bin"});
    }

    // "./" and an empty folder both mean the folder we were started in.
    test::WriteRecordingEmulator(start_ + "/FunnyMu.exe");
    for (const char* same : {"./", ""}) {
        SCOPED_TRACE(same);
        const std::string rec = NextRecord();
        ASSERT_TRUE(LaunchAndAwait({same, "x.bin", {}}).Ok());
        const auto r = test::AwaitLaunchRecord(rec);
        ASSERT_TRUE(r);
        EXPECT_EQ(Real(r->program), start_ + "/FunnyMu.exe");
        EXPECT_EQ(r->cwd, start_);
        EXPECT_EQ(platform::CurrentDirectory(), start_);
    }
}

TEST_F(LaunchTest, MissingEmulatorChangesNothing)
{
    // The one beside the front-end does not count.
    fs::remove(emu_ + "/FunnyMu.exe");
    ASSERT_TRUE(test::FileExists(start_ + "/FunnyMu.exe"));
    bool atOnce = false;
    const LaunchResult missing = LaunchAndAwait({emu_, "Soccer.bin", {}}, &atOnce);
    EXPECT_EQ(missing.error, LaunchError::EmulatorMissing);
    EXPECT_EQ(missing.message, kEmulatorMissingMessage);
    EXPECT_TRUE(atOnce);
    EXPECT_EQ(platform::CurrentDirectory(), start_);
    EXPECT_STREQ(kEmulatorMissingText, kEmulatorMissingMessage);

    // Any kind of entry passes the presence test, a dangling link included;
    // starting it then fails.
    ASSERT_EQ(symlink("nowhere", (emu_ + "/FunnyMu.exe").c_str()), 0);
    const LaunchResult dangling = LaunchAndAwait({emu_, "Soccer.bin", {}});
    EXPECT_EQ(dangling.error, LaunchError::Start);
    EXPECT_EQ(dangling.message, kProgramNotFoundMessage);
    EXPECT_EQ(platform::CurrentDirectory(), start_);
}

TEST_F(LaunchTest, BadEmulatorFolder)
{
    test::WriteFile(dir_.file("plainfile"), "x");
    const std::pair<std::string, const char*> cases[] = {
        {dir_.file("nosuch/"), kFolderNotFoundMessage},
        {dir_.file("plainfile/sub"), "Invalid filename"},
    };
    for (const auto& [folder, text] : cases) {
        const LaunchResult result = LaunchAndAwait({folder, "Soccer.bin", {}});
        EXPECT_EQ(result.error, LaunchError::WorkingFolder) << folder;
        EXPECT_EQ(result.message, text) << folder;
        EXPECT_EQ(platform::CurrentDirectory(), start_);
    }
}

TEST_F(LaunchTest, ProgramThatCannotRun)
{
    struct Case {
        const char* what;
        std::string content;
        mode_t mode;
        std::string text;
    };
    const Case cases[] = {
        {"no execute bit", "#!/bin/sh\nexit 0\n", 0644, StartFailureTableText(5)},
        {"wrong format", std::string("\x01\x02\x03 not a program\n\x7f\x00", 20), 0755, std::strerror(ENOEXEC)},
        {"folder named FunnyMu.exe", "", 0, kProgramNotFoundMessage},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(platform::ChangeDirectory(start_), 0);
        fs::remove_all(emu_ + "/FunnyMu.exe");
        if (c.mode == 0)
            fs::create_directory(emu_ + "/FunnyMu.exe");
        else
            WriteScript(emu_ + "/FunnyMu.exe", c.content, c.mode);
        const LaunchResult result = LaunchAndAwait({emu_, "Soccer.bin", {}});
        EXPECT_EQ(result.error, LaunchError::Start);
        EXPECT_EQ(result.message, c.text);
        EXPECT_NE(result.message, "No error");
        EXPECT_NE(result.message, "");
        EXPECT_EQ(platform::CurrentDirectory(), start_);
    }
}

TEST_F(LaunchTest, WindowsProgramGoesThroughWine)
{
    test::WriteFile(emu_ + "/FunnyMu.exe", std::string("MZ\x90\x00\x03\x00\x00\x00", 8));  // no x bit needed
    {
        ScopedEnv path("PATH", Real(dir_.file("bin")));
        const LaunchResult result = LaunchAndAwait({emu_, "Tank Attack.bin", {}});
        EXPECT_EQ(result.error, LaunchError::Start);
        EXPECT_EQ(result.message, WineMissingText("FunnyMu.exe"));
        EXPECT_THAT(result.message, HasSubstr("\"FunnyMu.exe\" is a Windows program"));
        EXPECT_THAT(result.message, HasSubstr("Wine was not found"));
    }
    const std::string wine = Real(dir_.file("bin")) + "/wine";
    test::WriteRecordingEmulator(wine);
    const char* oldPath = std::getenv("PATH");
    ScopedEnv path("PATH", Real(dir_.file("bin")) + ":" + (oldPath ? oldPath : "/usr/bin:/bin"));
    // The emulator's launch asks Wine's start for a minimised window, and
    // waits for Wine's word on it.
    const std::string rec = NextRecord();
    bool atOnce = true;
    const LaunchResult result = LaunchAndAwait({emu_, "Tank Attack.bin", {}}, &atOnce);
    ASSERT_TRUE(result.Ok()) << result.message;
    EXPECT_FALSE(atOnce) << "Wine's word is awaited";
    const auto r = test::AwaitLaunchRecord(rec);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->program, wine);
    EXPECT_EQ(r->args, (std::vector<std::string>{"start", "/min", "/unix", emu_ + "/FunnyMu.exe", "Tank Attack.bin"}));
    EXPECT_EQ(r->cwd, emu_);
}

// ---- starts through Wine: its word on the start, names it can pass -------

// A Windows FunnyMu.exe in emu/ and a stand-in `wine` in bin/ (first on
// $PATH) that writes its arguments, one per line, to runs.txt and then does
// what the test gives it.
class WineStartTest : public LaunchTest {
protected:
    void SetUp() override
    {
        LaunchTest::SetUp();
        test::WriteFile(emu_ + "/FunnyMu.exe", std::string("MZ\x90\x00\x03\x00\x00\x00", 8));
        bin_ = Real(dir_.file("bin"));
        runs_ = dir_.file("runs.txt");
        const char* oldPath = std::getenv("PATH");
        path_.emplace("PATH", bin_ + ":" + (oldPath ? oldPath : "/usr/bin:/bin"));
    }

    void Wine(const std::string& body)
    {
        WriteScript(bin_ + "/wine", "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done >>'" + runs_
                                        + "'\necho --- >>'" + runs_ + "'\n" + body);
    }

    int Runs() const
    {
        const std::string text = test::FileExists(runs_) ? test::ReadFile(runs_) : std::string();
        int n = 0;
        for (std::size_t at = 0; (at = text.find("---\n", at)) != std::string::npos; at += 4)
            ++n;
        return n;
    }

    // The launch and Wine's word on it; the error text, empty when it went well.
    std::string Launch(const std::string& name, const std::string& romFolder = {})
    {
        const LaunchResult result = LaunchAndAwait({emu_, name, romFolder});
        EXPECT_NE(result.error, LaunchError::EmulatorMissing);
        EXPECT_NE(result.error, LaunchError::WorkingFolder);
        return result.message;
    }

    std::string bin_, runs_;

private:
    std::optional<ScopedEnv> path_;
};

TEST_F(WineStartTest, WineThatFailsIsAFailedStartWithWinesOwnMessage)
{
    const struct {
        const char* what;
        std::string body;
        std::string text;  // expected; empty: the start went well
        int runs;
    } cases[] = {
        {"a message and status 1",
         "echo '0024:fixme:heap:RtlSetHeapInformation 0 1 0 0 stub' >&2\n"
         "echo \"wine: '/home/u/.wine' is not owned by you\" >&2\nexit 1\n",
         "Wine could not start \"FunnyMu.exe\":\nwine: '/home/u/.wine' is not owned by you", 1},
        {"no message", "exit 3\n", "Wine could not start \"FunnyMu.exe\" (exit status 3)", 1},
        // What Wine says while it sets up a new prefix is not why the start failed.
        {"a first run in a new prefix",
         "printf '%s\\n' 'it looks like wine32 is missing, you should install it.' "
         "'multiarch needs to be enabled first.  as root, please' "
         "'execute \"dpkg --add-architecture i386 && apt-get update &&' "
         "\"wine: created the configuration directory '/home/u/.wine'\" "
         "'0048:err:winediag:nodrv_CreateWindow Application tried to create a window' "
         "'wine: failed to open L\"C:\\\\windows\\\\syswow64\\\\rundll32.exe\": c0000135' "
         "'wine: configuration in L\"/home/u/.wine\" has been updated.' "
         "'ShellExecuteEx failed: File not found.' >&2\nexit 1\n",
         "Wine could not start \"FunnyMu.exe\":\nShellExecuteEx failed: File not found.", 1},
        {"killed", "kill -9 $$\n", "Wine could not start \"FunnyMu.exe\" (exit status 137)", 1},
        {"started", "echo 'fixme:only noise' >&2\nexit 0\n", "", 1},
        // The program it started keeps Wine's error output open: the status
        // is still taken as soon as Wine itself ends.
        {"failed, a child holding its error output", "sleep 60 >&2 &\necho 'Bad EXE format' >&2\nexit 1\n",
         "Wine could not start \"FunnyMu.exe\":\nBad EXE format", 1},
        // Wine's transient failure is tried once more, and only once.
        {"internal error, then started",
         "if [ \"$(grep -c -- --- '" + runs_ + "')\" -lt 2 ]; then\n"
         "  echo 'Application could not be started, or no application associated with the specified file.' >&2\n"
         "  echo 'ShellExecuteEx failed: Internal error.' >&2\n  exit 1\nfi\nexit 0\n",
         "", 2},
        {"internal error twice", "echo 'ShellExecuteEx failed: Internal error.' >&2\nexit 1\n",
         "Wine could not start \"FunnyMu.exe\":\nShellExecuteEx failed: Internal error.", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(runs_);
        Wine(c.body);
        EXPECT_EQ(Launch("Soccer.bin"), c.text);
        EXPECT_EQ(Runs(), c.runs);
    }
    EXPECT_THAT(test::ReadFile(runs_), HasSubstr("start\n/min\n/unix\n" + emu_ + "/FunnyMu.exe\nSoccer.bin\n---\n"));
}

TEST_F(WineStartTest, RelativeSearchPathEntryRunsTheWineItFound)
{
    fs::create_directory(start_ + "/tools");
    test::WriteRecordingEmulator(start_ + "/tools/wine");
    const char* oldPath = std::getenv("PATH");
    ScopedEnv path("PATH", std::string("tools:") + (oldPath ? oldPath : "/usr/bin:/bin"));
    const std::string rec = NextRecord();
    EXPECT_EQ(Launch("Soccer.bin"), "");
    const auto r = test::AwaitLaunchRecord(rec);
    ASSERT_TRUE(r) << "the wine of the relative entry did not run";
    EXPECT_EQ(r->program, start_ + "/tools/wine");
    EXPECT_EQ(r->cwd, emu_);
}

TEST(WineCodePage, FromTheLocale)
{
    const std::pair<const char*, int> cases[] = {
        {"C.UTF-8", 1252},     {"en_US.UTF-8", 1252}, {"de_DE.utf8", 1252}, {"fr_FR.UTF-8", 1252},
        {"hu_HU.UTF-8", 1250}, {"ru_RU.UTF-8", 1251}, {"el_GR.UTF-8", 1253}, {"tr_TR.UTF-8", 1254},
        {"lt_LT.UTF-8", 1257}, {"ja_JP.UTF-8", 0},    {"zh_CN.UTF-8", 0},   {"C", 0},
        {"POSIX", 0},          {"en_US", 0},          {"de_DE.ISO-8859-1", 0}, {"sr_RS.UTF-8@latin", 0},
        {"", 0},
    };
    for (const auto& [locale, codePage] : cases)
        EXPECT_EQ(platform::WineAnsiCodePage(locale), codePage) << locale;
}

TEST(WineCodePage, WhichNamesSurviveIt)
{
    const struct {
        const char* locale;
        const char* name;
        bool survives;
    } cases[] = {
        {"C.UTF-8", "Soccer.bin", true},
        {"C.UTF-8", "Caf\xc3\xa9 \xc3\xbc.bin", true},           // in 1252
        {"C.UTF-8", "K\xc5\x91.bin", false},                       // best fit would make it Ko.bin
        {"C.UTF-8", "\xce\x95\xce\xbb\xce\xbb.bin", false},     // Greek: question marks
        {"C.UTF-8", "\xff\xfe.bin", false},                        // not even UTF-8
        {"hu_HU.UTF-8", "K\xc5\x91.bin", true},
        {"el_GR.UTF-8", "\xce\x95\xce\xbb\xce\xbb.bin", true},
        {"ja_JP.UTF-8", "Caf\xc3\xa9.bin", false},                 // code page not known: ASCII only
        {"ja_JP.UTF-8", "Soccer.bin", true},
    };
    for (const auto& c : cases) {
        ScopedEnv all("LC_ALL", std::string(c.locale));
        EXPECT_EQ(platform::SurvivesAnsiCodePage(c.name), c.survives) << c.locale << " " << c.name;
    }
}

TEST_F(WineStartTest, NameOutsideTheCodePageGoesAsItsShortNameOrNotAtAll)
{
    ScopedEnv all("LC_ALL", std::string("C.UTF-8"));
    const std::string roms = Real(dir_.file("roms"));
    fs::create_directory(roms);
    // winepath answers with the path, its last component shortened, or with
    // nothing for a name it cannot shorten.
    const std::string asked = dir_.file("asked.txt");
    WriteScript(bin_ + "/winepath",
                "#!/bin/sh\nprintf '%s\\n' \"$2\" >>'" + asked + "'\ncase \"$2\" in\n"
                "  */Greek*) ;;\n  *) echo '0024:fixme:ntdll:stub' >&2; echo '" + roms + "/K_~~~WY2.BIN' ;;\nesac\n"
                "echo \"wine: configuration in L\\\"/home/u/.wine\\\" has been updated.\" >&2\n");
    Wine("exit 0\n");
    const std::string fine = "Caf\xc3\xa9.bin", bestFit = "K\xc5\x91.bin", greek = "Greek\xce\x95.bin";
    EXPECT_EQ(Launch(fine, roms + "/"), "");
    EXPECT_EQ(Launch(bestFit, roms + "/"), "");
    EXPECT_EQ(Launch(greek, roms + "/"), NameNotPassableText(greek, "FunnyMu.exe"));
    EXPECT_EQ(Runs(), 2) << "nothing is started for a name that cannot be passed";
    const std::string runs = test::ReadFile(runs_);
    EXPECT_THAT(runs, HasSubstr("\n" + fine + "\n---\n"));
    EXPECT_THAT(runs, HasSubstr("\nK_~~~WY2.BIN\n---\n"));
    EXPECT_THAT(runs, Not(HasSubstr(bestFit)));
    EXPECT_EQ(test::ReadFile(asked), roms + "/" + bestFit + "\n" + roms + "/" + greek + "\n");
    EXPECT_THAT(NameNotPassableText(greek, "FunnyMu.exe"), HasSubstr("\"" + greek + "\""));

    // A Wine that cannot even name the file says so, rather than the name
    // being blamed; nothing is started.
    WriteScript(bin_ + "/winepath", "#!/bin/sh\necho \"wine: '/x/prefix' is not owned by you\" >&2\nexit 1\n");
    EXPECT_EQ(Launch(bestFit, roms + "/"),
              WineStartFailedText("FunnyMu.exe", 1, "wine: '/x/prefix' is not owned by you\n"));
    EXPECT_EQ(Runs(), 2);
}

// Run by the test command's Windows part, which names a stand-in emulator
// built for Windows (it records its command line's words, working folder and
// show-window value) and has a Wine prefix ready.
TEST_F(LaunchTest, RealWineStartsTheEmulatorMinimisedWithEachNameWhole)
{
    const char* standIn = std::getenv("ZELVANI_WINE_STANDIN");
    if (!standIn || !*standIn)
        GTEST_SKIP() << "ZELVANI_WINE_STANDIN names no Windows stand-in";
    fs::copy_file(standIn, emu_ + "/FunnyMu.exe", fs::copy_options::overwrite_existing);
    const auto windowsName = [](std::string path) {
        for (char& c : path)
            if (c == '/')
                c = '\\';
        return "Z:" + path;
    };
    // Wine turns names into text through the locale, so every name here is
    // valid UTF-8; otherwise as hostile as the argument-vector table.
    const std::string names[] = {
        "Soccer.bin", "Tank Attack.bin", "it's \"quoted\".bin", "a && touch pwned | cat > pwned.bin",
        "$(touch pwned).bin", "-rf.bin", "/max.bin", "--help", "  padded  ", "back\\slash.bin",
        "a b\\", "trail\\", "x^y&z.bin", "%PATH% ${HOME}.bin", "*.bin", "line\nbreak.bin",
        "\xc3\xa9 \xc3\xbc.bin",
    };
    int n = 0;
    for (const auto& name : names) {
        SCOPED_TRACE(name);
        const std::string rec = dir_.file("wine" + std::to_string(n++) + ".txt");
        ScopedEnv record("ZELVANI_STANDIN_RECORD", windowsName(rec));
        // Wine's start now and then fails at once with "ShellExecuteEx
        // failed: Internal error" (seen under load): a second try is allowed,
        // a name that arrives split never is.
        for (int attempt = 0; attempt < 3 && !test::FileExists(rec); ++attempt) {
            const LaunchResult result = LaunchAndAwait({emu_, name, {}});
            ASSERT_TRUE(result.Ok()) << result.message;
            test::AwaitFile(rec, std::chrono::seconds(20));
        }
        ASSERT_TRUE(test::FileExists(rec)) << "the stand-in did not run";
        const std::string got = test::ReadFile(rec);
        EXPECT_THAT(got, HasSubstr("\nargc=2\narg1=" + name + "\ncwd=" + windowsName(emu_) + "\nshow=2\n"));
    }
    EXPECT_FALSE(test::FileExists(emu_ + "/pwned"));
}

// The emulator is an 8-bit program: a name outside the ANSI code page (1252
// here) must not reach it as another file. The stand-in opens its ANSI
// argument in the ROM folder and records that file's first line.
TEST_F(LaunchTest, RealWineGivesAnEightBitEmulatorTheFileChosen)
{
    const char* standIn = std::getenv("ZELVANI_WINE_STANDIN");
    if (!standIn || !*standIn)
        GTEST_SKIP() << "ZELVANI_WINE_STANDIN names no Windows stand-in";
    fs::copy_file(standIn, emu_ + "/FunnyMu.exe", fs::copy_options::overwrite_existing);
    ScopedEnv locale("LC_ALL", std::string("C.UTF-8"));
    const std::string roms = Real(dir_.file("roms"));
    fs::create_directory(roms);
    const struct {
        const char* name;
        const char* content;
    } files[] = {
        {"Caf\xc3\xa9.bin", "cafe"},                                       // fine in 1252
        {"K\xc5\x91.bin", "o with double acute"},                          // best fit: Ko.bin
        {"Ko.bin", "plain o"},
        {"\xce\x95\xce\xbb\xce\xbb\xce\xb7\xce\xbd\xce\xb9\xce\xba\xce\xac.bin", "greek"},  // question marks
    };
    for (const auto& f : files)
        test::WriteFile(roms + "/" + f.name, std::string(f.content) + "\n");
    ScopedEnv romsFolder("ZELVANI_STANDIN_ROMS", "Z:" + roms);
    int n = 0;
    for (const auto& f : files) {
        SCOPED_TRACE(f.name);
        const std::string rec = dir_.file("ansi" + std::to_string(n++) + ".txt");
        ScopedEnv record("ZELVANI_STANDIN_RECORD", "Z:" + rec);
        for (int attempt = 0; attempt < 2 && !test::FileExists(rec); ++attempt) {
            const LaunchResult result = LaunchAndAwait({emu_, f.name, roms + "/"});
            ASSERT_TRUE(result.Ok()) << result.message;
            test::AwaitFile(rec, std::chrono::seconds(20));
        }
        ASSERT_TRUE(test::FileExists(rec)) << "the stand-in did not run";
        EXPECT_THAT(test::ReadFile(rec), HasSubstr("\nopened=" + std::string(f.content) + "\n"));
    }
}

TEST_F(LaunchTest, ChildInheritsNoDescriptorAndHasItsOwnSession)
{
    const std::string marker = Real(dir_.file("marker"));
    test::WriteFile(marker, "open in the parent");
    const int fd = open(marker.c_str(), O_RDONLY);  // deliberately not O_CLOEXEC
    ASSERT_GE(fd, 0);
    // Our stdin too points at the marker: the child must get /dev/null.
    const int savedStdin = dup(0);
    ASSERT_GE(savedStdin, 0);
    ASSERT_EQ(dup2(fd, 0), 0);
    const std::string rec = NextRecord();
    const LaunchResult result = LaunchAndAwait({emu_, "Soccer.bin", {}});
    dup2(savedStdin, 0);
    close(savedStdin);
    const auto r = test::AwaitLaunchRecord(rec);
    close(fd);
    ASSERT_TRUE(result.Ok()) << result.message;
    ASSERT_TRUE(r);
    EXPECT_THAT(r->fds, ::testing::Contains("0=/dev/null"));
    for (const auto& entry : r->fds)
        EXPECT_THAT(entry, ::testing::Not(HasSubstr(marker)));
    EXPECT_EQ(r->session, r->pid);
}

TEST_F(LaunchTest, NoZombieAfterManyLaunches)
{
    WriteScript(emu_ + "/FunnyMu.exe", "#!/bin/sh\nexit 0\n");
    for (int i = 0; i < 200; ++i)
        ASSERT_TRUE(StartProgram({emu_, "FunnyMu.exe", "", ""}).result.Ok()) << i;
    // Nothing of ours is left to reap, neither running nor a zombie.
    int status = 0;
    errno = 0;
    EXPECT_EQ(waitpid(-1, &status, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
}

TEST_F(LaunchTest, OnlyTheEmulatorFoldersProgramIsStarted)
{
    // Copies beside the front-end and on the search path are never used.
    test::WriteRecordingEmulator(start_ + "/FunnyMu.exe");
    test::WriteRecordingEmulator(Real(dir_.file("bin")) + "/FunnyMu.exe");
    const char* oldPath = std::getenv("PATH");
    ScopedEnv path("PATH", Real(dir_.file("bin")) + ":" + (oldPath ? oldPath : "/usr/bin:/bin"));
    const std::string rec = NextRecord();
    ASSERT_TRUE(LaunchAndAwait({emu_, "Soccer.bin", {}}).Ok());
    const auto r = test::AwaitLaunchRecord(rec);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->program, emu_ + "/FunnyMu.exe");
    EXPECT_EQ(r->cwd, emu_);
    EXPECT_EQ(r->args, std::vector<std::string>{"Soccer.bin"});
}

TEST_F(LaunchTest, ChildThatCannotEnterTheFolderReportsItApartFromExec)
{
    // The folder can vanish between the check and the start: the child's
    // own failure to enter it is told apart from a failed exec.
    platform::ProcessStart start;
    start.argv = {emu_ + "/FunnyMu.exe"};
    start.workDir = dir_.file("gone");
    const platform::StartResult gone = platform::StartProcess(start);
    EXPECT_TRUE(gone.inWorkDir);
    EXPECT_EQ(gone.code, ENOENT);

    start.argv = {dir_.file("no program")};
    start.workDir = emu_;
    const platform::StartResult noProgram = platform::StartProcess(start);
    EXPECT_FALSE(noProgram.inWorkDir);
    EXPECT_EQ(noProgram.code, ENOENT);
    EXPECT_EQ(platform::CurrentDirectory(), start_);
}

}  // namespace
}  // namespace zel
