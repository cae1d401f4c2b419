// TAppExec: the process launcher behind "Start emulation".
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace zel {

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

class TAppExec {
public:
    std::string ExeName;
    std::vector<std::string> ExeParams{"."};
    bool ChangeDir = true;
    bool Wait = false;
    TWindowState WindowState = TWindowState::wsNormal;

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

private:
    std::string exePath_ = ".";
    int errNo_ = -1;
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
LaunchOutcome EseguiEmu(TAppExec& exec, const std::string& funnyMuPath, const std::string& selectedRomFile);

}  // namespace zel
