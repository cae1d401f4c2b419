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

    // Changes into ExePath (when ChangeDir and not empty; it stays so), then
    // starts ExeName with ExeParams as separate arguments, never through a
    // shell. Throws EAppExecChDir / EAppExecWinExec.
    void StartProcess();

private:
    std::string exePath_ = ".";
    int errNo_ = -1;
};

}  // namespace zel
