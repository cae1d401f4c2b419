#include "Launcher.h"

#include "platform/DirList.h"
#include "platform/ExeDir.h"
#include "platform/Process.h"
#include "platform/WorkDir.h"

#include <cerrno>

namespace zel {

std::string ChDirErrorText(int code)
{
    switch (code) {
    case 2: return "File not found";
    case 3: return "Invalid filename";
    case 4: return "Too many open files";
    case 5: return "File access denied";
    default: return "I/O error " + std::to_string(code);
    }
}

std::string WinExecErrorText(int errNo)
{
    switch (errNo) {
    case -1: return "No execution";
    case 0: return "System was out of memory, executable file was corrupt, or relocations were invalid";
    case 2: return "File was not found";
    case 3: return "Path was not found";
    case 5: return "Attempt was made to dynamically link to a task, or there was a sharing or network-protection error";
    case 6: return "Library required separate data segments for each task";
    case 8: return "There was insufficient memory to start the application";
    case 10: return "Windows version was incorrect";
    case 11: return "Executable file was invalid. Either it was not a Windows application or there was an error in the .EXE image";
    case 12: return "Application was designed for a different operating system";
    case 13: return "Application was designed for MS-DOS 4.0";
    case 14: return "Type of executable file was unknown";
    case 15: return "Attempt was made to load a real-mode application (developed for an earlier version of Windows)";
    case 16: return "Attempt to load second instance of an executable containing multiple data segments not marked read-only";
    case 19: return "Attempt was made to load a compressed executable file. The file must be decompressed before it can be loaded";
    case 20: return "Dynamic-link library (DLL) file was invalid. One of the DLLs required to run this application was corrupt";
    case 21: return "Application requires 32-bit extensions";
    default: return errNo >= 32 ? "No error" : "";
    }
}

std::string StartFailureText(int errNo, int systemErrno)
{
    std::string text = WinExecErrorText(errNo);
    // "No error" and an empty box tell the user nothing about a failure.
    if (errNo >= 32 || text.empty()) {
        text = systemErrno != 0 ? platform::SystemErrorMessage(systemErrno) : std::string();
        if (text.empty())
            text = "System error " + std::to_string(errNo);
    }
    return text;
}

int ChDirCodeFromErrno(int err)
{
    switch (err) {
    case ENOENT: return 2;
    case ENOTDIR: return 3;
    case EMFILE:
    case ENFILE: return 4;
    case EACCES:
    case EPERM: return 5;
    default:
        // The errno value itself, unless it would read as one of the codes
        // above (EIO is 5 on Linux, and is no access problem).
        return err >= 2 && err <= 5 ? 1000 + err : err;
    }
}

int ErrNoFromErrno(int err)
{
    switch (err) {
    case ENOENT: return 2;
    case ENOTDIR: return 3;
    case EACCES:
    case EPERM: return 5;
    case ENOMEM: return 8;
    case ENOEXEC: return 193;  // Windows' "not a valid application"
    default: return 1000 + err;
    }
}

std::string WindowsCommandLine(const std::string& exeName, const std::vector<std::string>& params)
{
    std::string line = exeName;
    for (const auto& p : params) {
        line += ' ';
        if (p.find_first_of(" \t") != std::string::npos)
            line += '"' + p + '"';
        else
            line += p;
    }
    return line;
}

std::string WineMissingText(const std::string& exeName)
{
    return "\"" + exeName + "\" is a Windows program and Wine was not found";
}

void TAppExec::SetExePath(const std::string& path)
{
    const bool driveRoot = path.size() == 3 && path[1] == ':';
    if (!path.empty() && path.back() == '\\' && path != "\\" && !driveRoot)
        exePath_ = path.substr(0, path.size() - 1);
    else
        exePath_ = path;
}

namespace {

std::string Join(const std::string& folder, const std::string& name)
{
    if (folder.empty() || folder.back() == '/')
        return folder + name;
    return folder + '/' + name;
}

std::string FolderOf(const std::string& file)
{
    const auto slash = file.rfind('/');
    if (slash == std::string::npos)
        return {};
    return slash == 0 ? "/" : file.substr(0, slash);
}

// The Windows search for a bare program name, rendered on POSIX: our own
// folder, the working directory, the system's fixed program folders
// (confstr's default path, /bin:/usr/bin), then $PATH. The first regular
// file of that name wins.
std::string FindProgram(const std::string& name, const std::optional<std::string>& ownFolder)
{
    if (name.find('/') != std::string::npos)
        return platform::IsRegularFile(name) ? name : std::string();
    std::vector<std::string> folders;
    const std::string own = ownFolder ? *ownFolder : FolderOf(platform::ExecutablePath());
    if (!own.empty())
        folders.push_back(own);
    const std::string cwd = platform::CurrentDirectory();
    folders.push_back(cwd.empty() ? "." : cwd);
    for (auto& f : platform::SystemFolders())
        folders.push_back(std::move(f));
    for (auto& f : platform::SearchPathFolders())
        folders.push_back(std::move(f));
    for (const auto& folder : folders) {
        const std::string candidate = Join(folder, name);
        if (platform::IsRegularFile(candidate))
            return candidate;
    }
    return {};
}

std::string FindWine()
{
    for (const auto& folder : platform::SearchPathFolders()) {
        const std::string candidate = Join(folder, "wine");
        if (platform::IsExecutableFile(candidate))
            return candidate;
    }
    return {};
}

}  // namespace

void TAppExec::StartProcess()
{
    if (ChangeDir && !exePath_.empty()) {
        const int err = platform::ChangeDirectory(exePath_);
        if (err != 0)
            throw EAppExecChDir(ChDirErrorText(ChDirCodeFromErrno(err)));
    }

    const auto fail = [this](int err) {
        errNo_ = ErrNoFromErrno(err);
        throw EAppExecWinExec(StartFailureText(errNo_, err));
    };

    const std::string program = FindProgram(ExeName, OwnFolder);
    if (program.empty())
        fail(ENOENT);

    std::vector<std::string> argv;
    // A Windows program (the usual FunnyMu.exe) goes through Wine; it needs
    // no execute bit for that. Plain "wine path arg" is used: "wine start
    // /min" would minimise, but start.exe re-quotes its arguments and a file
    // name would not reliably arrive whole, so WindowState is not honoured.
    if (platform::ReadFileHead(program, 2) == "MZ") {
        const std::string wine = FindWine();
        if (wine.empty()) {
            errNo_ = ErrNoFromErrno(ENOENT);
            throw EAppExecWinExec(WineMissingText(ExeName));
        }
        argv = {wine, program};
    } else {
        argv = {program};
    }
    // One argument per item, never split or interpreted. An empty item is
    // what "FunnyMu.exe " hands over on Windows: no argument at all.
    // No 511-character cap: argument vectors have no such limit (E2BIG, if
    // ever reached, is reported like any other failure).
    for (const auto& p : ExeParams) {
        if (!p.empty())
            argv.push_back(p);
    }

    const int err = platform::StartDetachedProcess(argv, Wait);
    if (err != 0)
        fail(err);
    if (Wait)
        errNo_ = 0;
}

LaunchOutcome EseguiEmu(TAppExec& exec, const std::string& funnyMuPath, const std::string& selectedRomFile)
{
    // Any kind of entry counts, a dangling symbolic link included.
    if (!platform::EntryExists(".", "FunnyMu.exe"))
        return LaunchOutcome::EmulatorMissing;
    exec.SetExePath(funnyMuPath);
    exec.ExeName = "FunnyMu.exe";
    exec.WindowState = TWindowState::wsMinimized;
    exec.ExeParams.assign(1, selectedRomFile);
    exec.StartProcess();
    return LaunchOutcome::Started;
}

}  // namespace zel
