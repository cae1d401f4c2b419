#include "ProgramStart.h"

#include "core/LaunchErrors.h"
#include "core/WindowsCommandLine.h"
#include "core/WineText.h"

#include "platform/AnsiName.h"
#include "platform/Process.h"
#include "platform/WinPath.h"
#include "platform/WorkDir.h"

#include <cerrno>
#include <optional>

namespace zel {

std::string NameNotPassableText(const std::string& name, const std::string& exeName)
{
    return "The name \"" + name + "\" cannot be passed to \"" + exeName
         + "\": it has characters outside the system's ANSI code page, and the file has no short name. "
           "Rename the file, then retry";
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

std::string FolderOrHere(const std::string& folder)
{
    return folder.empty() ? "." : folder;
}

namespace {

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
#endif

#ifdef _WIN32
// Thrown inside StartProgram only, for a failure found while the argument is
// made passable; it leaves as a Start result.
struct StartRefused {
    std::string message;
};
#endif

LaunchResult Begin(const platform::ProcessStart& start, const std::string& programName)
{
    const platform::StartResult result = platform::StartProcess(start);
    if (result.inWorkDir)
        return LaunchFailure(LaunchError::WorkingFolder, WorkingFolderFailureText(WorkingFolderFailureCode(result.code)));
    if (result.code != 0)
        return LaunchFailure(LaunchError::Start, StartFailureText(StartFailureCode(result.code), result.code, programName));
    return {};
}

}  // namespace

StartOutcome StartProgram(const ProgramStart& request)
{
    // The child alone enters the folder; ours stays where the user started
    // us, so relative folders keep meaning the same thing for the whole run.
    const std::string folderForm = ProgramFolderForm(request.folder);
    const std::string folder = FolderOrHere(folderForm);
    if (!folderForm.empty()) {
        if (const int err = platform::FolderUsable(folderForm); err != 0)
            return {LaunchFailure(LaunchError::WorkingFolder, WorkingFolderFailureText(WorkingFolderFailureCode(err))), {}};
    }

    // The program is the one in the folder, found from where we run:
    // absolute, since the child resolves it after entering the folder.
    const std::string program = FullPathName(JoinPath(folder, request.programName));

    platform::ProcessStart start;
    start.workDir = folderForm;
    start.minimised = true;
#ifdef _WIN32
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

    // The system itself starts the program, never Wine, and its error code
    // tells a missing file from a folder or a file that is no program. The
    // emulator reads the command line: its name, then the argument as one word.
    start.argv = {program};
    try {
        start.commandLine = WindowsCommandLine(request.programName, {receivable(platform::ShortFileName)});
    } catch (const StartRefused& refused) {
        return {LaunchFailure(LaunchError::Start, refused.message), {}};
    }
#else
    if (!platform::IsRegularFile(program))
        return {LaunchFailure(LaunchError::Start, StartFailureText(StartFailureCode(ENOENT), ENOENT, request.programName)),
                {}};
    // A Windows program (the usual FunnyMu.exe) goes through Wine; it
    // needs no execute bit for that. Wine's start hands it the minimised
    // show-window value, and quotes the argument so that it arrives whole
    // (the Wine tests of the test command prove that for hostile names).
    // Wine's start ends as soon as the program runs; its status is the
    // only word on a failed start, so it is watched, not started here.
    if (platform::ReadFileHead(program, 2) == "MZ") {
        const std::string wine = FindOnPath("wine");
        if (wine.empty())
            return {LaunchFailure(LaunchError::Start, WineMissingText(request.programName)), {}};
        WineStartPlan plan{{wine, "start", "/min", "/unix", program}, folderForm, request.programName,
                           request.argument, std::nullopt, FindWinepath(wine)};
        if (!request.argument.empty() && !platform::SurvivesAnsiCodePage(request.argument))
            plan.shortNameOf = FullPathName(JoinPath(FolderOrHere(request.argumentFolder), request.argument));
        return {{}, std::move(plan)};
    }
    start.argv = {program};
    // The argument whole, never split or interpreted. An empty one is
    // what "FunnyMu.exe " hands over on Windows: no argument at all.
    // No 511-character cap: argument vectors have no such limit (E2BIG,
    // if ever reached, is reported like any other failure).
    if (!request.argument.empty())
        start.argv.push_back(request.argument);
#endif
    return {Begin(start, request.programName), {}};
}

}  // namespace zel
