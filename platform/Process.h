// Process creation for the launcher: an argument vector, never a shell.
#pragma once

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
};

// Why a start failed; code 0 means the program runs.
struct StartResult {
    int code = 0;            // the system's error code
    bool inWorkDir = false;  // entering workDir failed, not the start itself
};

// Starts the program. Our own working directory never changes: only the
// child enters workDir. The child gets its own session, our environment,
// stdin from /dev/null, stdout/stderr as ours and no other descriptor;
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
// environment kept, in a session of its own (so that neither our terminal's
// hang-up nor a signal to our process group reaches it); returns only when
// that failed. Only what is safe between fork and exec: for a child another
// launcher has just forked.
void ExecInChild(char* const* argv) noexcept;

// The folders of $PATH in order, empty entries dropped.
std::vector<std::string> SearchPathFolders();

#endif

// The system's message for an errno value (on Windows a Windows error code,
// its inserts such as "%1" left in).
std::string SystemErrorMessage(int err);

}  // namespace zel::platform
