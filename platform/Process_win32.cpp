/*
 * Starts a program with CreateProcessW and answers whether a path can serve as a working folder or
 * names a file. StartProcess settles the working folder first, then the program's name, and
 * creates the process only when both fit the system's limits; the first failure ends the call with
 * a Windows error code. The path questions share one helper that opens the name and reads its
 * attributes, so a link is judged by its target. No state is kept between calls.
 */
#include "Process.h"
#include "WinPath.h"
#include "WinText.h"

#include <optional>
#include <windows.h>

namespace zel::platform {

namespace {

// Sole owner of a system handle, closed once at scope end; a copy would close it twice. Both
// failure values count as invalid, since CreateFileW returns INVALID_HANDLE_VALUE where other
// calls give null.
class Handle {
public:
    explicit Handle(HANDLE h) : h_(h) {}
    ~Handle()
    {
        if (h_ != INVALID_HANDLE_VALUE && h_ != nullptr)
            CloseHandle(h_);
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    HANDLE get() const { return h_; }
    bool valid() const { return h_ != INVALID_HANDLE_VALUE && h_ != nullptr; }

private:
    HANDLE h_;
};

// Sharing everything lets the query succeed beside programs that have the file open for reading,
// writing or deletion.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// Opened for attributes only; folders too (backup semantics), links followed.
bool Inspect(const std::string& path, BY_HANDLE_FILE_INFORMATION& info, DWORD& error)
{
    Handle h(CreateFileW(win::SystemName(path).c_str(), FILE_READ_ATTRIBUTES, kShareAll, nullptr, OPEN_EXISTING,
                         FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!h.valid()) {
        error = GetLastError();
        return false;
    }
    if (!GetFileInformationByHandle(h.get(), &info)) {
        error = GetLastError();
        return false;
    }
    error = 0;
    return true;
}

// The result is a view into the argument, so it must not outlive that text. A lone separator
// stays: "C:\emu\" gives "C:\emu", but "\" remains "\".
std::string_view WithoutTrailingSeparators(std::string_view path)
{
    while (path.size() > 1 && (path.back() == '/' || path.back() == '\\'))
        path.remove_suffix(1);
    return path;
}

}  // namespace

StartResult StartProcess(const ProcessStart& start)
{
    StartResult result;
    if (start.argv.empty()) {
        result.code = ERROR_INVALID_PARAMETER;
        return result;
    }
    // Both names resolved here, as the system would, and in a form it takes.
    std::string workDirName;
    std::optional<std::string> workDir;
    if (!start.workDir.empty()) {
        if (const int err = FolderUsable(start.workDir); err != 0) {
            result.code = err;
            result.inWorkDir = true;
            return result;
        }
        workDirName = win::Narrow(win::FullName(win::Widen(start.workDir)));
        workDir = WinStartForm(workDirName, kWinWorkingFolderLimit);
        if (!workDir) {
            result.code = ERROR_FILENAME_EXCED_RANGE;
            result.inWorkDir = true;
            return result;
        }
    }
    const std::string programName = win::Narrow(win::FullName(win::Widen(start.argv[0])));
    const std::optional<std::string> program = WinStartForm(programName, kWinProgramNameLimit);
    if (!program) {
        result.code = ERROR_FILENAME_EXCED_RANGE;
        // A program in the working folder: it is that folder's name that is
        // too long to start a program in.
        const std::size_t sep = programName.find_last_of("/\\");
        // For "C:\emu\run.exe" the last separator is at 6, leaving "C:\emu", which equals a
        // working folder of "C:\emu\" once that is trimmed. The comparison is exact, letter case
        // included.
        result.inWorkDir = !workDirName.empty() && sep != std::string::npos
            && WithoutTrailingSeparators(programName.substr(0, sep)) == WithoutTrailingSeparators(workDirName);
        return result;
    }
    // CreateProcessW may write into the command line.
    std::wstring commandLine = win::Widen(start.commandLine.empty() ? start.argv[0] : start.commandLine);

    STARTUPINFOW si{};
    si.cb = sizeof si;
    // Without this flag the system ignores wShowWindow.
    si.dwFlags = STARTF_USESHOWWINDOW;
    si.wShowWindow = static_cast<WORD>(start.minimised ? SW_SHOWMINIMIZED : SW_SHOWNORMAL);
    PROCESS_INFORMATION pi{};
    // Named so that the pointer passed below stays valid during the call; without a folder null is
    // passed instead, and the child starts in our current one.
    const std::wstring wideWorkDir = workDir ? win::Widen(*workDir) : std::wstring();
    if (!CreateProcessW(win::Widen(*program).c_str(), commandLine.data(), nullptr, nullptr, FALSE /* no handles */,
                        NORMAL_PRIORITY_CLASS | CREATE_NEW_CONSOLE, nullptr,
                        workDir ? wideWorkDir.c_str() : nullptr, &si, &pi)) {
        result.code = static_cast<int>(GetLastError());
        return result;
    }
    // Closing these handles gives up our references only; the program runs on.
    const Handle process(pi.hProcess);
    const Handle thread(pi.hThread);
    return result;
}

int FolderUsable(const std::string& path)
{
    BY_HANDLE_FILE_INFORMATION info;
    DWORD error = 0;
    if (!Inspect(path, info, error))
        return static_cast<int>(error);
    // What entering a file instead of a folder gives.
    return (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? 0 : ERROR_DIRECTORY;
}

bool IsRegularFile(const std::string& path)
{
    BY_HANDLE_FILE_INFORMATION info;
    DWORD error = 0;
    // The order matters: info is filled only when Inspect succeeds.
    return Inspect(path, info, error) && !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::string SystemErrorMessage(int err)
{
    return win::ErrorMessage(static_cast<unsigned long>(err));
}

}  // namespace zel::platform
