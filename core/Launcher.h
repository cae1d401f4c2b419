// The launch behind "Start emulation": a request in, a result out.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace zel {

// Texts of the two failure tables, by (Windows-numbered) code: entering the
// working folder, and starting the program.
std::string ChDirErrorText(int code);
std::string WinExecErrorText(int errNo);

// Windows' code for a name too long (ERROR_FILENAME_EXCED_RANGE): what a
// folder whose name is too long to start a program in fails with.
inline constexpr int kNameTooLongCode = 206;

// The text a folder that cannot become the working folder reports: the
// table's (ChDirErrorText), except for kNameTooLongCode, which says why.
std::string WorkingFolderFailureText(int code);

// The text a failed start reports: the table's text for errNo, except where
// the table has nothing useful ("No error" for 32 and above, empty for codes
// it does not list); then the system's message for the underlying errno.
std::string StartFailureText(int errNo, int systemErrno);

// errno of a failed chdir -> the code ChDirErrorText is keyed by. errno
// values without a counterpart are passed through as they are.
int ChDirCodeFromErrno(int err);
// errno of a failed exec -> the code WinExecErrorText is keyed by: 2, 3, 5,
// 8, 193 (bad exe format), or 1000 + errno for everything else.
int ErrNoFromErrno(int err);

// The Windows form of the command line: exeName, then per parameter one
// blank and the parameter, in double quotes when it contains a blank, a tab
// or a double quote, escaped so that CommandLineToArgvW gives it back whole
// and unchanged. POSIX starts use an argument vector instead.
std::string WindowsCommandLine(const std::string& exeName, const std::vector<std::string>& params);

// The error text when Wine ended with a failure: its own message where it
// gave one (its debug channels' lines left out), else the exit status.
std::string WineStartFailedText(const std::string& exeName, int exitStatus, const std::string& wineOutput);

// The error text for a name the emulator cannot receive and that has no
// short name to stand in for it.
std::string NameNotPassableText(const std::string& name, const std::string& exeName);

// How long a start through Wine is waited for before it is taken to work.
inline constexpr int kWineStartWaitMs = 5000;

// The message box text when the emulator is missing.
inline constexpr const char* kEmulatorMissingText = "\"FunnyMu.exe\" not found. Install it then retry.";
// The error text when the program found is a Windows program and there is
// no Wine to run it: "\"FunnyMu.exe\" is a Windows program and Wine was not found".
std::string WineMissingText(const std::string& exeName);

// A program folder as a start uses it: one trailing backslash goes, except
// from "\" and a drive root "C:\" (on Windows also "\\?\C:\").
std::string ProgramFolderForm(const std::string& path);

enum class LaunchError { None, EmulatorMissing, WorkingFolder, Start };

// A start through Wine awaiting Wine's word.
class WineStartWatch;

struct LaunchResult {
    LaunchError error = LaunchError::None;
    // The text to show: kEmulatorMissingText for EmulatorMissing; the
    // working folder's or the start's failure text otherwise.
    std::string message;
    std::shared_ptr<WineStartWatch> pending;  // non-null while Wine's word is awaited
    bool Ok() const { return error == LaunchError::None; }
};

struct LaunchRequest {
    std::string emulatorFolder;  // the emulator folder setting ("" = ours)
    std::string romFile;         // the selected file name
    std::string romFolder;       // the folder it lies in ("" = ours)
};

// The whole "Start emulation" action short of the message box: the emulator
// folder must exist (else WorkingFolder) and hold "FunnyMu.exe" (else
// EmulatorMissing, and nothing is started), which is then started with the
// selected file as its one argument, minimised.
LaunchResult LaunchEmulator(const LaunchRequest& request);

// Readable (poll, QSocketNotifier) once Wine's outcome is known.
int PendingHandle(const WineStartWatch& watch);

// Takes the outcome, waiting up to waitMs; the result may be pending again
// (the retry of Wine's transient "Internal error"). Unknown by then (Wine is
// slow, not seen failing) counts as started.
LaunchResult FinishLaunch(WineStartWatch& watch, int waitMs);

// One program start, as the launch asks for it.
struct ProgramStart {
    std::string folder;          // the program's folder (ours when empty), its working folder
    std::string programName;     // the file name of the program in `folder`
    std::string argument;        // its one argument; empty: none
    std::string argumentFolder;  // the folder the argument names a file in (ours when empty)
};

// Starts programName of the folder with the argument, never through a shell,
// with the folder as the program's working folder (ours never changes) and
// its first window minimised where the system can. An 8-bit Windows program
// reads its command line in the ANSI code page: an argument outside it is
// handed over as the file's short name, found in argumentFolder, or not at
// all (a Start failure). A Windows program on POSIX goes through Wine, whose
// word on the start may still be pending.
LaunchResult StartProgram(const ProgramStart& start);

}  // namespace zel
