#include "Launcher.h"

#include "platform/AnsiName.h"
#include "platform/DirList.h"
#include "platform/Process.h"
#include "platform/WinPath.h"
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

std::string WorkingFolderFailureText(int code)
{
    if (code == kNameTooLongCode)
        return "The folder's name is too long for Windows to start a program in it";
    return ChDirErrorText(code);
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

std::string ProgramFolderForm(const std::string& path)
{
    bool driveRoot = path.size() == 3 && path[1] == ':';
#ifdef _WIN32
    // "\\?\C:" without its backslash is the volume, not its root folder.
    driveRoot = driveRoot
        || (platform::WinPathKindOf(path) == platform::WinPathKind::Verbatim
            && platform::WinRootLength(path) == path.size());
#endif
    if (!path.empty() && path.back() == '\\' && path != "\\" && !driveRoot)
        return path.substr(0, path.size() - 1);
    return path;
}

class WineStartWatch {
public:
    WineStartWatch(platform::ProcessStart start, std::string programName, int handle, bool retried)
        : start(std::move(start)), programName(std::move(programName)), handle(handle), retried(retried)
    {
    }
    // The report's descriptor is closed however the watch ends.
    ~WineStartWatch() { platform::TakeExitReport(handle, 0); }
    WineStartWatch(const WineStartWatch&) = delete;
    WineStartWatch& operator=(const WineStartWatch&) = delete;

    const platform::ProcessStart start;  // for the one retry
    const std::string programName;
    int handle;  // -1 once the report is taken
    const bool retried;
};

namespace {

LaunchResult Failure(LaunchError error, std::string message)
{
    return {error, std::move(message), nullptr};
}

#ifdef _WIN32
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
int ChDirCode(int err)
{
    return ChDirCodeFromErrno(err);
}

int StartErrNo(int err)
{
    return ErrNoFromErrno(err);
}
#endif

using platform::FullPathName;
using platform::JoinPath;

#ifndef _WIN32
// Absolute: the child looks it up after entering the emulator folder, where
// a relative entry of $PATH would name another folder.
std::string FindOnPath(const std::string& name)
{
    for (const auto& folder : platform::SearchPathFolders()) {
        const std::string candidate = JoinPath(folder, name);
        if (platform::IsExecutableFile(candidate))
            return FullPathName(candidate);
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

// The folder a start works in: the one given, or ours when it is empty.
std::string FolderOrHere(const std::string& folder)
{
    return folder.empty() ? "." : folder;
}

// Thrown inside StartProgram only, for a failure found while the argument is
// made passable; it leaves as a Start result.
struct StartRefused {
    std::string message;
};

LaunchResult Begin(const platform::ProcessStart& start, const std::string& programName, bool retried)
{
    const platform::StartResult result = platform::StartProcess(start);
    if (result.inWorkDir)
        return Failure(LaunchError::WorkingFolder, WorkingFolderFailureText(ChDirCode(result.code)));
    if (result.code != 0)
        return Failure(LaunchError::Start, StartFailureText(StartErrNo(result.code), result.code));
    LaunchResult started;
    if (result.exitWatch >= 0)
        started.pending = std::make_shared<WineStartWatch>(start, programName, result.exitWatch, retried);
    return started;
}

}  // namespace

int PendingHandle(const WineStartWatch& watch)
{
    return watch.handle;
}

LaunchResult FinishLaunch(WineStartWatch& watch, int waitMs)
{
    const platform::ExitReport report = platform::TakeExitReport(watch.handle, waitMs);
    watch.handle = -1;
    if (!report.known || report.exitStatus == 0)
        return {};
    // Seen now and then under load, gone on the next try.
    if (!watch.retried && report.errorOutput.find("Internal error") != std::string::npos)
        return Begin(watch.start, watch.programName, true);
    return Failure(LaunchError::Start, WineStartFailedText(watch.programName, report.exitStatus, report.errorOutput));
}

LaunchResult StartProgram(const ProgramStart& request)
{
    // The child alone enters the folder; ours stays where the user started
    // us, so relative folders keep meaning the same thing for the whole run.
    const std::string folderForm = ProgramFolderForm(request.folder);
    const std::string folder = FolderOrHere(folderForm);
    if (!folderForm.empty()) {
        if (const int err = platform::FolderUsable(folderForm); err != 0)
            return Failure(LaunchError::WorkingFolder, WorkingFolderFailureText(ChDirCode(err)));
    }

    // The program is the one in the folder, found from where we run:
    // absolute, since the child resolves it after entering the folder.
    const std::string program = FullPathName(JoinPath(folder, request.programName));

    // A name the program would receive as another (best fit) or as question
    // marks goes as the file's short name, or not at all.
    const auto receivable = [&request](const auto& shortName) {
        const std::string& name = request.argument;
        if (name.empty() || platform::SurvivesAnsiCodePage(name))
            return name;
        const std::optional<std::string> alias =
            shortName(FullPathName(JoinPath(FolderOrHere(request.argumentFolder), name)));
        if (!alias || !platform::SurvivesAnsiCodePage(*alias))
            throw StartRefused{NameNotPassableText(name, request.programName)};
        return *alias;
    };

    platform::ProcessStart start;
    try {
#ifdef _WIN32
        // The system itself starts the program, never Wine, and its error
        // code tells a missing file from a folder or a file that is no
        // program. The emulator reads the command line: its name, then the
        // argument as one word.
        start.argv = {program};
        start.commandLine = WindowsCommandLine(request.programName, {receivable(platform::ShortFileName)});
#else
        if (!platform::IsRegularFile(program))
            return Failure(LaunchError::Start, StartFailureText(ErrNoFromErrno(ENOENT), ENOENT));
        // A Windows program (the usual FunnyMu.exe) goes through Wine; it
        // needs no execute bit for that. Wine's start hands it the minimised
        // show-window value, and quotes the argument so that it arrives whole
        // (the Wine tests of the test command prove that for hostile names).
        std::string argument = request.argument;
        if (platform::ReadFileHead(program, 2) == "MZ") {
            const std::string wine = FindOnPath("wine");
            if (wine.empty())
                return Failure(LaunchError::Start, WineMissingText(request.programName));
            // Wine's start ends as soon as the program runs; its status is
            // the only word on a failed start.
            start.argv = {wine, "start", "/min", "/unix", program};
            start.watchExit = true;
            const std::string winepath = FindWinepath(wine);
            argument = receivable([&](const std::string& path) -> std::optional<std::string> {
                if (winepath.empty())
                    return std::nullopt;
                platform::ExitReport failed;
                std::optional<std::string> alias =
                    platform::WineShortFileName(winepath, path, kWinepathWaitMs, failed);
                // Wine that cannot even name a file would not start the emulator either.
                if (failed.known)
                    throw StartRefused{WineStartFailedText(request.programName, failed.exitStatus, failed.errorOutput)};
                return alias;
            });
        } else {
            start.argv = {program};
        }
        // The argument whole, never split or interpreted. An empty one is
        // what "FunnyMu.exe " hands over on Windows: no argument at all.
        // No 511-character cap: argument vectors have no such limit (E2BIG,
        // if ever reached, is reported like any other failure).
        if (!argument.empty())
            start.argv.push_back(argument);
#endif
    } catch (const StartRefused& refused) {
        return Failure(LaunchError::Start, refused.message);
    }
    start.workDir = folderForm;
    start.minimised = true;
    return Begin(start, request.programName, false);
}

LaunchResult LaunchEmulator(const LaunchRequest& request)
{
    const std::string folder = FolderOrHere(ProgramFolderForm(request.emulatorFolder));
    // A missing folder reports as entering it would fail: the working
    // folder's text, not "FunnyMu.exe not found".
    if (const int err = platform::FolderUsable(folder); err != 0)
        return Failure(LaunchError::WorkingFolder, WorkingFolderFailureText(ChDirCode(err)));
    // Any kind of entry counts, a dangling symbolic link included.
    if (!platform::EntryExists(folder, "FunnyMu.exe"))
        return Failure(LaunchError::EmulatorMissing, kEmulatorMissingText);
    return StartProgram({request.emulatorFolder, "FunnyMu.exe", request.romFile, request.romFolder});
}

}  // namespace zel
