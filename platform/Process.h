// Process creation for the launcher: an argument vector, never a shell.
#pragma once

#include <string>
#include <vector>

namespace zel::platform {

// Starts argv[0] (a path, not searched) with `argv` as its arguments. The
// child gets its own session, the current working directory and environment,
// stdin from /dev/null, stdout/stderr as ours and no other descriptor; signal
// dispositions and mask are reset. Without `wait` it is detached (double
// fork, nothing left to reap); with `wait` this returns when it has ended.
// Returns 0 once the program runs, else the errno of the failed fork/exec.
int StartDetachedProcess(const std::vector<std::string>& argv, bool wait);

// True when `path` names a regular file (symbolic links followed).
bool IsRegularFile(const std::string& path);

// True when `path` is a regular file we may execute.
bool IsExecutableFile(const std::string& path);

// Up to `n` first bytes of the file; empty when unreadable. Never blocks on
// a FIFO.
std::string ReadFileHead(const std::string& path, std::size_t n);

// The folders of $PATH in order, empty entries dropped.
std::vector<std::string> SearchPathFolders();

// The system's fixed program folders (confstr _CS_PATH, e.g. /bin:/usr/bin).
std::vector<std::string> SystemFolders();

// The system's message for an errno value.
std::string SystemErrorMessage(int err);

}  // namespace zel::platform
