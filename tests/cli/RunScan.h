// Runs the zelvani-scan binary and captures what it says.
#pragma once

#include <csignal>
#include <fcntl.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "helpers/TestFiles.h"

namespace zel::test {

struct ScanRun {
    int exitCode = -1;  // -1 when it did not exit normally (see signal)
    int signal = 0;
    std::string out;
    std::string err;
};

// `cwd` empty: the test's own working directory. `stdoutFd` given: the
// scanner writes there instead of into `out`. SIGPIPE starts at its default,
// so the scanner must deal with a closed pipe itself.
inline ScanRun RunScan(const std::vector<std::string>& args, const std::string& cwd = {}, int stdoutFd = -1)
{
    TempDir capture;  // outside any folder under test, so nothing lands there
    const std::string outPath = capture.file("out");
    const std::string errPath = capture.file("err");
    std::vector<std::string> argStore = {ZELVANI_SCAN_BIN};
    argStore.insert(argStore.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : argStore)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    const pid_t pid = fork();
    if (pid == 0) {
        const int out = stdoutFd >= 0 ? stdoutFd : open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (out < 0 || err < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0)
            _exit(126);
        if (!cwd.empty() && chdir(cwd.c_str()) != 0)
            _exit(126);
        signal(SIGPIPE, SIG_DFL);
        // Survives exec: a scanner that hangs is killed instead of the test.
        alarm(60);
        execv(argv[0], argv.data());
        _exit(127);
    }
    ScanRun run;
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid)
        return run;
    if (WIFEXITED(status))
        run.exitCode = WEXITSTATUS(status);
    else if (WIFSIGNALED(status))
        run.signal = WTERMSIG(status);
    if (stdoutFd < 0)
        run.out = ReadFile(outPath);
    run.err = ReadFile(errPath);
    return run;
}

inline std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t nl = text.find('\n', start);
        if (nl == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, nl - start));
        start = nl + 1;
    }
    return lines;
}

}  // namespace zel::test
