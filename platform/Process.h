// Process creation for the launcher: an argument vector, never a shell.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace zel::platform {

// What to start and how.
struct ProcessStart {
    std::vector<std::string> argv;  // argv[0] is the program's path, not searched
    // Windows: the command line the program receives (its own name first);
    // argv[0] alone names the program there. Unused on POSIX.
    std::string commandLine;
    std::string workDir;            // the child's working directory; empty: ours
    bool minimised = false;         // show the program's first window minimised
    // Detached, yet its end is watched: for a program that hands over to
    // another and ends at once (Wine's start), whose exit status is the only
    // word on whether the hand-over worked. POSIX only.
    bool watchExit = false;
};

// Why a start failed; code 0 means the program runs.
struct StartResult {
    int code = 0;            // the system's error code
    bool inWorkDir = false;  // entering workDir failed, not the start itself
    // With watchExit and a start that worked: a descriptor that becomes
    // readable once the program has ended; TakeExitReport reads and closes it.
    int exitWatch = -1;
};

// How a watched program ended.
struct ExitReport {
    bool known = false;       // it ended, and said so within the time allowed
    int exitStatus = 0;       // its exit code; 128 + the signal when one killed it
    std::string errorOutput;  // the start of what it wrote to its standard error
};

// Waits up to timeoutMs for the report on `exitWatch` and closes it. A
// program still running then is left to itself. (Nothing is ever watched on Windows.)
ExitReport TakeExitReport(int exitWatch, int timeoutMs);

// Starts the program. Our own working directory never changes: only the
// child enters workDir. The child gets its own session, our environment,
// stdin from /dev/null, stdout/stderr as ours (stderr to the watch with
// watchExit) and no other descriptor;
// signal dispositions and mask are reset. It is detached (double fork,
// nothing left to reap).
// POSIX has no way to ask another program to start minimised (on X11 only
// the program itself can set its initial iconic state), so `minimised` is
// not honoured there; the launcher asks Wine for it where Wine runs a
// Windows program. On Windows the program is created directly, with no
// handle inherited, a new console and the show-window value set (minimised
// or normal); codes are Windows error codes.
StartResult StartProcess(const ProcessStart& start);

// 0 when `path` names a folder that can become a working directory, else
// the system error code entering it would give.
int FolderUsable(const std::string& path);

// True when `path` names a regular file (symbolic links followed).
bool IsRegularFile(const std::string& path);

#ifndef _WIN32
// For running a Windows program through Wine; Windows starts it itself.

// True when `path` is a regular file we may execute.
bool IsExecutableFile(const std::string& path);

// Up to `n` first bytes of a regular file; empty when unreadable or of any
// other kind (which is not even opened).
std::string ReadFileHead(const std::string& path, std::size_t n);

// Replaces the calling process with argv[0] (a path, not searched), our
// environment kept; returns only when that failed. Only what is safe
// between fork and exec: for a child another launcher has just forked.
void ExecInChild(char* const* argv) noexcept;

// The folders of $PATH in order, empty entries dropped.
std::vector<std::string> SearchPathFolders();

// Runs a program to its end (killed after timeoutMs) and gives its standard
// output; nothing when it could not start, failed or took too long, and
// then, where `failure` is given, its exit status and the start of its
// error output there (known false when it did not even start or end).
std::optional<std::string> RunForOutput(const std::vector<std::string>& argv, int timeoutMs,
                                        ExitReport* failure = nullptr);
#endif

// The system's message for an errno value (on Windows a Windows error code,
// its inserts such as "%1" left in).
std::string SystemErrorMessage(int err);

}  // namespace zel::platform
