#include "Launcher.h"

#include "platform/AnsiName.h"
#include "platform/DirList.h"
#include "platform/Process.h"
#include "platform/WorkDir.h"

#include <cctype>
#include <cerrno>
#include <optional>
#include <string_view>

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

namespace {

// One word as the C runtime and CommandLineToArgvW split it back: quoted
// when it has a blank, a tab or a quote; inside quotes a '"' is escaped as
// \" and backslashes count only where a '"' follows them (2n backslashes
// + '"' read as n and a delimiter).
void AppendWord(std::string& line, const std::string& word)
{
    if (word.find_first_of(" \t\"") == std::string::npos) {
        line += word;
        return;
    }
    line += '"';
    std::size_t backslashes = 0;
    for (const char c : word) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        line.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
        backslashes = 0;
        line += c;
    }
    line.append(2 * backslashes, '\\');  // before the closing quote
    line += '"';
}

}  // namespace

std::string WindowsCommandLine(const std::string& exeName, const std::vector<std::string>& params)
{
    std::string line = exeName;
    for (const auto& p : params) {
        line += ' ';
        AppendWord(line, p);
    }
    return line;
}

namespace {

// Wine's debug channels write "fixme:", "err:", "warn:" or "trace:" lines,
// optionally after a hexadecimal thread number and a colon.
bool IsWineDebugLine(std::string_view line)
{
    std::size_t i = 0;
    while (i < line.size() && std::isxdigit(static_cast<unsigned char>(line[i])))
        ++i;
    if (i > 0 && i < line.size() && line[i] == ':')
        line.remove_prefix(i + 1);
    for (std::string_view channel : {"fixme:", "err:", "warn:", "trace:"}) {
        if (line.substr(0, channel.size()) == channel)
            return true;
    }
    return false;
}

std::string WineMessage(const std::string& output)
{
    std::string message;
    std::size_t start = 0;
    while (start < output.size()) {
        std::size_t end = output.find('\n', start);
        if (end == std::string::npos)
            end = output.size();
        std::string_view line(output.data() + start, end - start);
        start = end + 1;
        while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back())))
            line.remove_suffix(1);
        while (!line.empty() && std::isspace(static_cast<unsigned char>(line.front())))
            line.remove_prefix(1);
        if (line.empty() || IsWineDebugLine(line))
            continue;
        if (!message.empty())
            message += '\n';
        message += line;
    }
    return message;
}

}  // namespace

std::string WineStartFailedText(const std::string& exeName, int exitStatus, const std::string& wineOutput)
{
    const std::string message = WineMessage(wineOutput);
    const std::string head = "Wine could not start \"" + exeName + "\"";
    if (message.empty())
        return head + " (exit status " + std::to_string(exitStatus) + ")";
    return head + ":\n" + message;
}

std::string NameNotPassableText(const std::string& name, const std::string& exeName)
{
    return "The name \"" + name + "\" cannot be passed to \"" + exeName
         + "\": it has characters outside the system's ANSI code page, and the file has no short name. "
           "Rename the file, then retry";
}

std::string WineMissingText(const std::string& exeName)
{
    return "\"" + exeName + "\" is a Windows program and Wine was not found";
}

namespace {

// One trailing backslash goes, except from "\" and a drive root "C:\".
std::string ExePathForm(const std::string& path)
{
    const bool driveRoot = path.size() == 3 && path[1] == ':';
    if (!path.empty() && path.back() == '\\' && path != "\\" && !driveRoot)
        return path.substr(0, path.size() - 1);
    return path;
}

}  // namespace

struct TAppExec::Pending {
    platform::ProcessStart start;
    int watch = -1;
    bool retried = false;
};

TAppExec::TAppExec() = default;

TAppExec::~TAppExec()
{
    if (pending_)
        platform::TakeExitReport(pending_->watch, 0);
}

int TAppExec::PendingStartHandle() const
{
    return pending_ ? pending_->watch : -1;
}

void TAppExec::SetExePath(const std::string& path)
{
    exePath_ = ExePathForm(path);
}

namespace {

#ifdef _WIN32
bool IsSeparator(char c)
{
    return c == '/' || c == '\\';
}

bool IsAbsolute(const std::string& p)
{
    return (p.size() >= 3 && p[1] == ':' && IsSeparator(p[2]))
        || (p.size() >= 2 && IsSeparator(p[0]) && IsSeparator(p[1]));
}

// Windows reports its own error codes, the ones both tables are keyed by.
int ChDirCode(int systemCode)
{
    return systemCode;
}

int StartErrNo(int systemCode)
{
    return systemCode;
}
#else
bool IsSeparator(char c)
{
    return c == '/';
}

bool IsAbsolute(const std::string& p)
{
    return !p.empty() && p.front() == '/';
}

int ChDirCode(int err)
{
    return ChDirCodeFromErrno(err);
}

int StartErrNo(int err)
{
    return ErrNoFromErrno(err);
}
#endif

std::string Join(const std::string& folder, const std::string& name)
{
    if (folder.empty() || IsSeparator(folder.back()))
        return folder + name;
    return folder + '/' + name;
}

std::string Absolute(const std::string& path)
{
    return IsAbsolute(path) ? path : Join(platform::CurrentDirectory(), path);
}

#ifndef _WIN32
// Absolute: the child looks it up after entering the emulator folder, where
// a relative entry of $PATH would name another folder.
std::string FindOnPath(const std::string& name)
{
    for (const auto& folder : platform::SearchPathFolders()) {
        const std::string candidate = Join(folder, name);
        if (platform::IsExecutableFile(candidate))
            return Absolute(candidate);
    }
    return {};
}

// Wine's own tools come with it: winepath beside the wine that runs.
std::string FindWinepath(const std::string& wine)
{
    const std::string beside = wine.substr(0, wine.rfind('/') + 1) + "winepath";
    return platform::IsExecutableFile(beside) ? beside : FindOnPath("winepath");
}

// winepath may have to bring up the Wine prefix first.
constexpr int kWinepathWaitMs = 30000;
#endif

// The folder the launch works in: ExePath, or ours when it is empty.
std::string FolderOrHere(const std::string& folder)
{
    return folder.empty() ? "." : folder;
}

}  // namespace

void TAppExec::StartProcess()
{
    // The child alone enters the folder; ours stays where the user started
    // us, so relative folders keep meaning the same thing for the whole run.
    const std::string folder = FolderOrHere(exePath_);
    if (ChangeDir && !exePath_.empty()) {
        const int err = platform::FolderUsable(exePath_);
        if (err != 0)
            throw EAppExecChDir(ChDirErrorText(ChDirCode(err)));
    }

    // The program is the one in the emulator folder, found from where we
    // run: absolute, since the child resolves it after entering the folder.
    const std::string program = Absolute(Join(folder, ExeName));

    // A name the program would receive as another (best fit) or as question
    // marks goes as the file's short name, or not at all.
    const auto receivable = [this](const std::vector<std::string>& params, const auto& shortName) {
        std::vector<std::string> out;
        for (const auto& p : params) {
            if (p.empty() || platform::SurvivesAnsiCodePage(p)) {
                out.push_back(p);
                continue;
            }
            const std::optional<std::string> alias = shortName(Absolute(Join(FolderOrHere(ParamFolder), p)));
            if (!alias || !platform::SurvivesAnsiCodePage(*alias))
                throw EAppExecWinExec(NameNotPassableText(p, ExeName));
            out.push_back(*alias);
        }
        return out;
    };

    platform::ProcessStart start;
#ifdef _WIN32
    // The system itself starts the program, never Wine, and its error code
    // tells a missing file from a folder or a file that is no program. The
    // emulator reads the command line: its name, then each parameter as one
    // word.
    start.argv = {program};
    start.commandLine = WindowsCommandLine(ExeName, receivable(ExeParams, platform::ShortFileName));
#else
    if (!platform::IsRegularFile(program)) {
        errNo_ = ErrNoFromErrno(ENOENT);
        throw EAppExecWinExec(StartFailureText(errNo_, ENOENT));
    }
    // A Windows program (the usual FunnyMu.exe) goes through Wine; it needs
    // no execute bit for that. Wine's start.exe can hand it a show-window
    // value, and quotes each argument so that it arrives whole (the Wine
    // tests of the test command prove that for hostile names).
    std::vector<std::string> params = ExeParams;
    if (platform::ReadFileHead(program, 2) == "MZ") {
        const std::string wine = FindOnPath("wine");
        if (wine.empty()) {
            errNo_ = ErrNoFromErrno(ENOENT);
            throw EAppExecWinExec(WineMissingText(ExeName));
        }
        if (WindowState == TWindowState::wsNormal && !Wait)
            start.argv = {wine, program};
        else {
            start.argv = {wine, "start"};
            if (WindowState != TWindowState::wsNormal)
                start.argv.push_back(WindowState == TWindowState::wsMinimized ? "/min" : "/max");
            if (Wait)
                start.argv.push_back("/wait");
            start.argv.insert(start.argv.end(), {"/unix", program});
            // It ends as soon as the program runs; its status is the only
            // word on a failed start.
            start.watchExit = !Wait;
        }
        const std::string winepath = FindWinepath(wine);
        params = receivable(ExeParams, [&](const std::string& path) -> std::optional<std::string> {
            if (winepath.empty())
                return std::nullopt;
            platform::ExitReport failed;
            std::optional<std::string> alias = platform::WineShortFileName(winepath, path, kWinepathWaitMs, failed);
            // Wine that cannot even name a file would not start the emulator either.
            if (failed.known)
                throw EAppExecWinExec(WineStartFailedText(ExeName, failed.exitStatus, failed.errorOutput));
            return alias;
        });
    } else {
        start.argv = {program};
    }
    // One argument per item, never split or interpreted. An empty item is
    // what "FunnyMu.exe " hands over on Windows: no argument at all.
    // No 511-character cap: argument vectors have no such limit (E2BIG, if
    // ever reached, is reported like any other failure).
    for (const auto& p : params) {
        if (!p.empty())
            start.argv.push_back(p);
    }
#endif
    if (ChangeDir)
        start.workDir = exePath_;
    start.minimised = WindowState == TWindowState::wsMinimized;
    start.wait = Wait;

    if (pending_) {
        platform::TakeExitReport(pending_->watch, 0);
        pending_.reset();
    }
    Begin(start, false);
}

void TAppExec::Begin(const platform::ProcessStart& start, bool retry)
{
    const platform::StartResult result = platform::StartProcess(start);
    if (result.inWorkDir)
        throw EAppExecChDir(ChDirErrorText(ChDirCode(result.code)));
    if (result.code != 0) {
        errNo_ = StartErrNo(result.code);
        throw EAppExecWinExec(StartFailureText(errNo_, result.code));
    }
    if (result.exitWatch >= 0)
        pending_.reset(new Pending{start, result.exitWatch, retry});
    if (Wait)
        errNo_ = 0;
}

void TAppExec::FinishStart(int waitMs)
{
    if (!pending_)
        return;
    const std::unique_ptr<Pending> pending = std::move(pending_);
    const platform::ExitReport report = platform::TakeExitReport(pending->watch, waitMs);
    if (!report.known || report.exitStatus == 0)
        return;
    // Seen now and then under load, gone on the next try.
    if (!pending->retried && report.errorOutput.find("Internal error") != std::string::npos) {
        Begin(pending->start, true);
        return;
    }
    errNo_ = report.exitStatus;
    throw EAppExecWinExec(WineStartFailedText(ExeName, report.exitStatus, report.errorOutput));
}

LaunchOutcome EseguiEmu(TAppExec& exec, const std::string& funnyMuPath, const std::string& selectedRomFile,
                        const std::string& romFolder)
{
    const std::string folder = FolderOrHere(ExePathForm(funnyMuPath));
    // A missing folder is a failed directory change, as it always was.
    if (const int err = platform::FolderUsable(folder); err != 0)
        throw EAppExecChDir(ChDirErrorText(ChDirCode(err)));
    // Any kind of entry counts, a dangling symbolic link included.
    if (!platform::EntryExists(folder, "FunnyMu.exe"))
        return LaunchOutcome::EmulatorMissing;
    exec.SetExePath(funnyMuPath);
    exec.ExeName = "FunnyMu.exe";
    exec.WindowState = TWindowState::wsMinimized;
    exec.ExeParams.assign(1, selectedRomFile);
    exec.ParamFolder = romFolder;
    exec.StartProcess();
    return LaunchOutcome::Started;
}

}  // namespace zel
