// TAppExec: the process launcher behind "Start emulation".
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace zel {

namespace platform {
struct ProcessStart;
}

class EAppExec : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
// Changing the working directory failed.
class EAppExecChDir : public EAppExec {
public:
    using EAppExec::EAppExec;
};
// Creating the process failed.
class EAppExecWinExec : public EAppExec {
public:
    using EAppExec::EAppExec;
};

enum class TWindowState { wsNormal, wsMinimized, wsMaximized };

// Texts of the two failure tables, by (Windows-numbered) code.
std::string ChDirErrorText(int code);
std::string WinExecErrorText(int errNo);

// The text a failed start reports: the table's text for errNo, except where
// the table has nothing useful ("No error" for 32 and above, empty for codes
// it does not list); then the system's message for the underlying errno.
std::string StartFailureText(int errNo, int systemErrno);

// errno of a failed chdir -> the code ChDirErrorText is keyed by. errno
// values without a counterpart are passed through as they are.
int ChDirCodeFromErrno(int err);
// errno of a failed exec -> ErrNo: 2, 3, 5, 8, 193 (bad exe format), or
// 1000 + errno for everything else.
int ErrNoFromErrno(int err);

// The Windows form of the command line: ExeName, then per parameter one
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

class TAppExec {
public:
    TAppExec();
    ~TAppExec();
    TAppExec(const TAppExec&) = delete;
    TAppExec& operator=(const TAppExec&) = delete;

    std::string ExeName;
    std::vector<std::string> ExeParams{"."};
    bool ChangeDir = true;
    bool Wait = false;
    TWindowState WindowState = TWindowState::wsNormal;
    // The folder the parameters name files in (ours when empty). An 8-bit
    // Windows program reads its command line in the ANSI code page: a name
    // outside it is handed over as the file's short name, found here.
    std::string ParamFolder;

    // Drops one trailing backslash, except for "\" and a drive root "C:\".
    void SetExePath(const std::string& path);
    const std::string& ExePath() const { return exePath_; }
    int ErrNo() const { return errNo_; }

    // Starts ExeName of the folder ExePath (ours when empty) with ExeParams
    // as separate arguments, never through a shell, and with ExePath as the
    // program's working directory when ChangeDir is set (ours never changes).
    // WindowState asks for its first window's state where the system can.
    // Throws EAppExecChDir / EAppExecWinExec.
    void StartProcess();

    // Wine's start hands the program over and ends: only its exit status
    // tells whether that worked. After a StartProcess through it the outcome
    // is pending until FinishStart; the handle becomes readable once it is
    // known (for an event loop to wait on).
    bool StartPending() const { return pending_ != nullptr; }
    int PendingStartHandle() const;
    // Takes the pending outcome, waiting up to waitMs for it. Unknown by
    // then (Wine is slow, not seen failing) counts as started. A failure
    // throws EAppExecWinExec with Wine's message; Wine's transient
    // "Internal error" is tried once more first, and StartPending() is then
    // true again.
    void FinishStart(int waitMs);

private:
    struct Pending;
    void Begin(const platform::ProcessStart& start, bool retry);
    std::string exePath_ = ".";
    int errNo_ = -1;
    std::unique_ptr<Pending> pending_;
};

// The message box text when the emulator is missing.
inline constexpr const char* kEmulatorMissingText = "\"FunnyMu.exe\" not found. Install it then retry.";
// The error text when the program found is a Windows program and there is
// no Wine to run it: "\"FunnyMu.exe\" is a Windows program and Wine was not found".
std::string WineMissingText(const std::string& exeName);

enum class LaunchOutcome { Started, EmulatorMissing };

// The whole "Start emulation" action short of the message box: the emulator
// folder must exist (else EAppExecChDir) and hold "FunnyMu.exe", then the
// launcher is set up from the folder and the selected file and StartProcess
// runs (its exceptions propagate). An empty folder means ours. On
// EmulatorMissing nothing has changed and the caller shows
// kEmulatorMissingText.
// The selected file lies in romFolder (ours when empty).
LaunchOutcome EseguiEmu(TAppExec& exec, const std::string& funnyMuPath, const std::string& selectedRomFile,
                        const std::string& romFolder = {});

}  // namespace zel
