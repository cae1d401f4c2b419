// The launch on Windows: CreateProcessW with the command line the emulator
// reads, the emulator folder as its working folder, minimised, and the
// error tables fed by the system's own codes. The emulator is a stand-in
// (standin/FunnyMuStandIn.cpp) that records what it was given.
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>
#include <windows.h>
#include <shellapi.h>

#include "win32/WinFiles.h"
#include "core/LaunchErrors.h"
#include "LaunchAwait.h"
#include "launch/FunnyMuLaunch.h"
#include "launch/ProgramStart.h"
#include "core/WindowsCommandLine.h"
#include "helpers/Fixtures.h"
#include "helpers/LaunchRecorder.h"
#include "helpers/TestFiles.h"
#include "platform/ExeDir.h"
#include "platform/FileSystem.h"
#include "platform/Process.h"
#include "platform/WinPath.h"
#include "platform/WinText.h"
#include "platform/WorkDir.h"

namespace zel {
namespace {

using platform::win::Narrow;
using platform::win::Widen;
using test::TempDir;
using test::win::SlashForm;

// An emulator folder (by default one with blanks and letters beyond ASCII in
// its name) holding the stand-in as FunnyMu.exe, and the record it writes.
class StandIn {
public:
    StandIn() : StandIn(std::string()) {}
    explicit StandIn(const std::string& folder)
        : folder_(folder.empty() ? dir_.file("Emu \xC3\x96rdner/") : folder), record_(dir_.file("record.txt"))
    {
        if (!platform::MakeFolders(folder_, 0700))
            throw std::runtime_error("cannot make " + folder_);
        const std::string exe = platform::ExecutablePath();
        const std::string standIn = exe.substr(0, exe.find_last_of("/\\") + 1) + "funnymu-standin.exe";
        if (!CopyFileW(Widen(standIn).c_str(), platform::win::SystemName(folder_ + "FunnyMu.exe").c_str(), TRUE))
            throw std::runtime_error("cannot copy " + standIn);
        SetEnvironmentVariableW(L"ZELVANI_STANDIN_RECORD", Widen(record_).c_str());
    }
    ~StandIn() { SetEnvironmentVariableW(L"ZELVANI_STANDIN_RECORD", nullptr); }

    const std::string& folder() const { return folder_; }

    // key=value lines of the record, once the stand-in has written it whole
    // (it renames a finished file into place); none when it never came.
    std::map<std::string, std::string> Record() const
    {
        std::map<std::string, std::string> values;
        if (!test::AwaitFile(record_, std::chrono::seconds(20)))
            return values;
        // The stand-in may still hold the file it has just renamed into
        // place: reading and removing it are tried again for a while.
        std::string text;
        for (int tries = 1;; ++tries) {
            try {
                text = test::win::ReadFile(record_);
                break;
            } catch (const std::runtime_error&) {
                if (tries == 500)
                    throw;
                Sleep(10);
            }
        }
        std::size_t pos = 0;
        while (pos < text.size()) {
            const std::size_t end = text.find('\n', pos);
            const std::string line = text.substr(pos, end - pos);
            const std::size_t eq = line.find('=');
            values[line.substr(0, eq)] = line.substr(eq + 1);
            pos = end == std::string::npos ? text.size() : end + 1;
        }
        // A record left behind would pass for the next launch's.
        for (int tries = 1; !DeleteFileW(Widen(record_).c_str()) && GetLastError() != ERROR_FILE_NOT_FOUND; ++tries) {
            if (tries == 500)
                throw std::runtime_error("cannot remove " + record_);
            Sleep(10);
        }
        return values;
    }

private:
    TempDir dir_;
    std::string folder_;
    std::string record_;
};

TEST(LauncherWin, NameArrivesWholeInTheEmulatorFolderMinimised)
{
    StandIn emu;
    const std::string ourFolder = platform::CurrentDirectory();
    // Names reach the emulator as a string, so even those no Windows file
    // can have (a quote, a trailing backslash) must arrive as one word.
    const std::vector<std::string> names = {
        "Soccer.bin", "Tank Attack.bin", "  two  blanks .bin", "\xC3\x9C" "ber Spiel.bin",
        "a&b ^c %PATH%.bin", "say \"hi\".bin", "x\\\" y.bin", "end\\ with\\",
    };
    for (const auto& name : names) {
        bool atOnce = false;
        const LaunchResult result = test::LaunchAndAwait({emu.folder(), name, {}}, &atOnce);
        ASSERT_TRUE(result.Ok()) << name << ": " << result.message;
        EXPECT_TRUE(atOnce) << "Windows starts the program itself";
        const auto rec = emu.Record();
        ASSERT_FALSE(rec.empty()) << name << ": the stand-in did not run";
        EXPECT_EQ(rec.at("cmdline"), WindowsCommandLine("FunnyMu.exe", {name}));
        EXPECT_EQ(rec.at("argc"), "2") << rec.at("cmdline");
        EXPECT_EQ(rec.at("arg1"), name);
        EXPECT_EQ(SlashForm(rec.at("cwd")), SlashForm(emu.folder()));
        EXPECT_EQ(rec.at("show"), "2");  // SW_SHOWMINIMIZED, with STARTF_USESHOWWINDOW
    }
    EXPECT_EQ(platform::CurrentDirectory(), ourFolder);
}

// FunnyMu reads its command line in the ANSI code page (1252 here): a name
// that code page cannot hold goes as the file's short name, or not at all.
// The stand-in, an 8-bit program too, opens its ANSI argument in the ROM
// folder and records that file's first line.
TEST(LauncherWin, EightBitEmulatorOpensTheFileChosenOrNothingStarts)
{
    StandIn emu;
    TempDir dir;
    const std::string roms = dir.file("roms");
    test::win::MakeFolder(roms);
    const struct {
        const char* name;
        const char* content;
    } files[] = {
        {"Caf\xc3\xa9.bin", "cafe"},                 // fine in 1252
        {"K\xc5\x91.bin", "o with double acute"},    // best fit would open Ko.bin
        {"Ko.bin", "plain o"},
        {"\xce\x95\xce\xbb\xce\xbb\xce\xb7\xce\xbd\xce\xb9\xce\xba\xce\xac.bin", "greek"},  // "?" in 1252
    };
    for (const auto& f : files)
        test::win::WriteFile(roms + "/" + f.name, std::string(f.content) + "\n");
    SetEnvironmentVariableW(L"ZELVANI_STANDIN_ROMS", Widen(roms).c_str());
    for (const auto& f : files) {
        const LaunchResult result = test::LaunchAndAwait({emu.folder(), f.name, roms + "/"});
        ASSERT_TRUE(result.Ok()) << f.name << ": " << result.message;
        const auto rec = emu.Record();
        ASSERT_FALSE(rec.empty()) << f.name << ": the stand-in did not run";
        EXPECT_EQ(rec.at("opened"), f.content) << f.name;
    }
    // A name the code page cannot hold, of a file that is not there to have
    // a short name: refused, nothing started.
    const std::string gone = "\xe6\xb8\xb8\xe6\x88\x8f.bin";
    const LaunchResult refused = test::LaunchAndAwait({emu.folder(), gone, roms + "/"});
    EXPECT_EQ(refused.error, LaunchError::Start);
    EXPECT_EQ(refused.message, NameNotPassableText(gone, "FunnyMu.exe"));
    SetEnvironmentVariableW(L"ZELVANI_STANDIN_ROMS", nullptr);
}

TEST(LauncherWin, NothingSelectedHandsOverNoArgument)
{
    StandIn emu;
    ASSERT_TRUE(test::LaunchAndAwait({emu.folder(), "", {}}).Ok());
    const auto rec = emu.Record();
    ASSERT_FALSE(rec.empty()) << "the stand-in did not run";
    EXPECT_EQ(rec.at("cmdline"), "FunnyMu.exe ");
    EXPECT_EQ(rec.at("argc"), "1");
}

// What CommandLineToArgvW, the parser of Windows programs, makes of it.
TEST(LauncherWin, CommandLineSplitsBackIntoTheSameWords)
{
    const std::vector<std::string> params = {"plain", "two words", "q\"uote", "\"", "\\\\server\\share x",
                                             "back\\\\\"", "tab\there", "trailing\\\\", "x y\\"};
    const std::string line = WindowsCommandLine("FunnyMu.exe", params);
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(Widen(line).c_str(), &argc);
    ASSERT_NE(argv, nullptr);
    std::vector<std::string> words;
    for (int i = 1; i < argc; ++i)
        words.push_back(Narrow(argv[i]));
    LocalFree(argv);
    EXPECT_EQ(words, params) << line;
}

struct FailureCase {
    const char* what;
    std::string content;  // of FunnyMu.exe; empty: no such file
    int errNo;
};

TEST(LauncherWin, FailedStartsReadFromTheTable)
{
    const FailureCase cases[] = {
        {"missing program", "", 2},                             // "File was not found"
        {"not a program", "this is no program, just text\r\n", 193},  // ERROR_BAD_EXE_FORMAT
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        if (!c.content.empty())
            test::win::WriteFile(dir.file("FunnyMu.exe"), c.content);
        const LaunchResult result = StartProgram({dir.path(), "FunnyMu.exe", "Soccer.bin", {}}).result;
        EXPECT_EQ(result.error, LaunchError::Start);
        EXPECT_EQ(result.message, StartFailureText(c.errNo, c.errNo, "FunnyMu.exe"));
        EXPECT_FALSE(result.message.empty());
        // The system's text for a file that is no program has an insert for its name.
        EXPECT_EQ(result.message.find('%'), std::string::npos) << result.message;
        if (c.errNo == 193) {
            EXPECT_NE(result.message.find("\"FunnyMu.exe\""), std::string::npos) << result.message;
            if (test::win::UnderWine()) {
                EXPECT_EQ(result.message, "Bad EXE format for \"FunnyMu.exe\".");
            }
        }
    }
    // 2 reads as the table has it.
    EXPECT_EQ(StartFailureText(2, 2, "FunnyMu.exe"), test::kProgramNotFoundMessage);
}

TEST(LauncherWin, MissingEmulatorFolderIsAFailedDirectoryChange)
{
    TempDir dir;
    const LaunchResult nowhere = test::LaunchAndAwait({dir.file("nowhere/"), "Soccer.bin", {}});
    EXPECT_EQ(nowhere.error, LaunchError::WorkingFolder);
    EXPECT_EQ(nowhere.message, test::kFolderNotFoundMessage);  // code 2
    const LaunchResult missing = test::LaunchAndAwait({dir.path(), "Soccer.bin", {}});
    EXPECT_EQ(missing.error, LaunchError::EmulatorMissing);
    EXPECT_EQ(missing.message, test::kEmulatorMissingMessage);
}

// "\\?\C:" is the volume, not its root folder: a verbatim root keeps its
// backslash, any other verbatim folder drops it as a plain one does.
TEST(LauncherWin, VerbatimRootKeepsItsBackslash)
{
    const std::pair<const char*, const char*> cases[] = {
        {"\\\\?\\C:\\", "\\\\?\\C:\\"},
        {"\\\\?\\UNC\\srv\\share\\", "\\\\?\\UNC\\srv\\share\\"},
        {"\\\\?\\C:\\Emu\\", "\\\\?\\C:\\Emu"},
        {"\\\\srv\\share\\Emu\\", "\\\\srv\\share\\Emu"},
        {"C:\\", "C:\\"},
        {"C:\\Emu\\", "C:\\Emu"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(ProgramFolderForm(in), out) << in;
}

// Each name the emulator folder can have starts the emulator in that folder,
// and a ROM folder named the same way gives the short name of a file there
// (`shortNames`). The stand-in opens its argument in the folder it
// records, as FunnyMu would.
void ExpectStartsInEveryForm(const StandIn& emu, const std::vector<test::win::FolderName>& forms,
                             const std::string& expectedFolder, bool shortNames)
{
    const std::string greek = "\xce\x95\xce\xbb\xce\xbb\xce\xb7\xce\xbd\xce\xb9\xce\xba\xce\xac.bin";
    test::win::WriteFile(Narrow(platform::win::SystemName(emu.folder() + greek)), "greek\n");
    SetEnvironmentVariableW(L"ZELVANI_STANDIN_ROMS", Widen(emu.folder()).c_str());
    std::vector<std::string> roms = {"Soccer.bin"};
    if (shortNames)
        roms.push_back(greek);
    for (const auto& form : forms) {
        SCOPED_TRACE(form.what + ": " + form.name);
        test::win::NameContext context(form);
        const std::string here = platform::CurrentDirectory();
        for (const std::string& rom : roms) {
            const LaunchResult result = test::LaunchAndAwait({form.name, rom, form.name});
            EXPECT_TRUE(result.Ok()) << rom << ": " << result.message;
            const auto rec = result.Ok() ? emu.Record() : std::map<std::string, std::string>();
            if (rec.empty())
                continue;
            // Wine starts a program whose working folder is a UNC name in
            // C:\windows instead, and says so on its standard error.
            if (!test::win::UnderWine() || platform::WinPathKindOf(expectedFolder) != platform::WinPathKind::Unc) {
                EXPECT_EQ(SlashForm(rec.at("cwd")), SlashForm(expectedFolder)) << rom;
            }
            if (rom == greek) {
                EXPECT_EQ(rec.at("opened"), "greek");
            } else {
                EXPECT_EQ(rec.at("arg1"), rom);
            }
        }
        EXPECT_EQ(platform::CurrentDirectory(), here);
    }
    SetEnvironmentVariableW(L"ZELVANI_STANDIN_ROMS", nullptr);
}

TEST(LauncherWin, EveryLocalFormOfTheEmulatorFolder)
{
    StandIn emu;
    ExpectStartsInEveryForm(emu, test::win::LocalNames(emu.folder()), emu.folder(), true);

    // A folder that is not there reads as the table has it, whatever its form.
    for (const auto& form : test::win::LocalNames(emu.folder() + "../Nowhere/")) {
        test::win::NameContext context(form);
        const LaunchResult missing = test::LaunchAndAwait({form.name, "Soccer.bin", {}});
        EXPECT_EQ(missing.error, LaunchError::WorkingFolder) << form.what;
        EXPECT_EQ(missing.message, test::kFolderNotFoundMessage) << form.what;
    }
}

// Under Wine the working folder is not checked (see above), nor short names:
// Wine gives none to a file reached through a UNC name.
TEST(LauncherWin, UncFormsOfTheEmulatorFolder)
{
    test::win::UncShare share;
    if (!share.ok())
        GTEST_SKIP() << "no share to name: these run under Wine, which serves \\\\server\\share from its "
                        "prefix's dosdevices\\unc folder";
    StandIn emu(share.folder() + "Emu/");
    ExpectStartsInEveryForm(emu, share.Names("Emu\\"), share.Unc("Emu\\"), !test::win::UnderWine());
}

// Windows starts no program whose full name is longer than MAX_PATH allows,
// whatever the manifest says: FunnyMu.exe starts in a folder of 247
// characters (the program's name then has 259); one more is refused before
// anything starts, with a text that says why.
TEST(LauncherWin, TheLongestEmulatorFolderWindowsStartsIn)
{
    TempDir dir;
    const std::string longest = test::win::FolderOfLength(dir.path(), 247) + "\\";
    StandIn emu(longest);
    const LaunchResult started = test::LaunchAndAwait({longest, "Soccer.bin", {}});
    ASSERT_TRUE(started.Ok()) << started.message;
    const auto rec = emu.Record();
    ASSERT_FALSE(rec.empty()) << "the stand-in did not run";
    EXPECT_EQ(SlashForm(rec.at("cwd")), SlashForm(longest));
    EXPECT_EQ(rec.at("arg1"), "Soccer.bin");

    const std::string tooLong = test::win::FolderOfLength(dir.path(), 248) + "\\";
    StandIn refused(tooLong);
    const LaunchResult result = test::LaunchAndAwait({tooLong, "Soccer.bin", {}});
    EXPECT_EQ(result.error, LaunchError::WorkingFolder);
    EXPECT_EQ(result.message, WorkingFolderFailureText(kNameTooLongCode));
    test::win::RemoveTree(dir.path());  // names beyond what the folder's own removal takes
}

}  // namespace
}  // namespace zel
