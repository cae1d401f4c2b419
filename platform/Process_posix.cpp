#include "Process.h"

#include "Fd_posix.h"

#include <algorithm>
#include <chrono>
#include <poll.h>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <pthread.h>
#include <string>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace zel::platform {

namespace {

// Everything between fork and exec below must be async-signal-safe: the GUI
// process may have other threads holding locks (malloc's among them).

// What a child that could not exec reports back through the pipe.
struct ChildReport {
    int err;
    int inWorkDir;
};

StartResult ReadReport(int fd)
{
    ChildReport report{};
    // EOF before a full report: exec closed the pipe, the program runs.
    if (posix::ReadFull(fd, &report, sizeof report) != static_cast<ssize_t>(sizeof report))
        return {};
    return {report.err, report.inWorkDir != 0};
}

[[noreturn]] void ReportAndExit(int fd, int err, bool inWorkDir = false)
{
    const ChildReport report{err, inWorkDir ? 1 : 0};
    while (write(fd, &report, sizeof report) < 0 && errno == EINTR) {
    }
    _exit(127);
}

int WaitFor(pid_t pid)
{
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR)
            return errno;
    }
    return 0;
}

struct LinuxDirent64 {
    ino64_t d_ino;
    off64_t d_off;
    unsigned short d_reclen;
    unsigned char d_type;
    char d_name[1];
};

// Closes every descriptor from 3 up except `keep`.
void CloseOtherDescriptors(int keep, long openMax)
{
#ifdef SYS_close_range
    bool done = true;
    if (keep > 3 && syscall(SYS_close_range, 3u, static_cast<unsigned>(keep - 1), 0u) != 0)
        done = false;
    if (done && syscall(SYS_close_range, static_cast<unsigned>(keep + 1), ~0u, 0u) == 0)
        return;
#endif
    // Older kernels: walk /proc/self/fd with the raw syscall (no opendir, it
    // allocates).
    const int dir = open("/proc/self/fd", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        alignas(8) char buf[1024];
        for (;;) {
            const long n = syscall(SYS_getdents64, dir, buf, sizeof buf);
            if (n <= 0)
                break;
            for (long off = 0; off < n;) {
                const auto* d = reinterpret_cast<const LinuxDirent64*>(buf + off);
                off += d->d_reclen;
                int fd = 0;
                bool digits = d->d_name[0] != '\0';
                for (const char* c = d->d_name; *c; ++c) {
                    if (*c < '0' || *c > '9') {
                        digits = false;
                        break;
                    }
                    fd = fd * 10 + (*c - '0');
                }
                if (digits && fd >= 3 && fd != keep && fd != dir)
                    close(fd);
            }
        }
        close(dir);
        return;
    }
    for (long fd = 3; fd < openMax; ++fd) {
        if (fd != keep)
            close(static_cast<int>(fd));
    }
}

struct ChildSetup {
    const char* path;
    const char* workDir;  // null: stay where we are
    char* const* argv;
    char* const* envp;
    int nullFd;
    int errFd;
    long openMax;
    int stdoutFd = -1;  // else ours
    int stderrFd = -1;
};

[[noreturn]] void ExecChild(const ChildSetup& s)
{
    struct sigaction dfl {};
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    for (int sig = 1; sig < NSIG; ++sig) {
        if (sig != SIGKILL && sig != SIGSTOP)
            sigaction(sig, &dfl, nullptr);
    }
    setsid();
    if (s.workDir && chdir(s.workDir) != 0)
        ReportAndExit(s.errFd, errno, true);
    if (dup2(s.nullFd, 0) < 0)
        ReportAndExit(s.errFd, errno);
    if (s.stdoutFd >= 0 && dup2(s.stdoutFd, 1) < 0)
        ReportAndExit(s.errFd, errno);
    if (s.stderrFd >= 0 && dup2(s.stderrFd, 2) < 0)
        ReportAndExit(s.errFd, errno);
    CloseOtherDescriptors(s.errFd, s.openMax);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    execve(s.path, s.argv, s.envp);
    ReportAndExit(s.errFd, errno);
}

// A descriptor of ours at 3 or above, so dup2 onto 0 cannot hit it.
int Above2(int fd)
{
    if (fd >= 3)
        return fd;
    const int moved = fcntl(fd, F_DUPFD_CLOEXEC, 3);
    close(fd);
    return moved;
}

// The argument vector exec wants, pointing into `args`; built before any
// fork, since the child may not allocate.
std::vector<char*> ExecVector(std::vector<std::string>& args)
{
    std::vector<char*> ptrs;
    ptrs.reserve(args.size() + 1);
    for (auto& a : args)
        ptrs.push_back(a.data());
    ptrs.push_back(nullptr);
    return ptrs;
}

long OpenMax()
{
    const long openMax = sysconf(_SC_OPEN_MAX);
    return openMax < 0 ? 1024 : openMax;
}

// What a watcher reports once the watched program has ended; its error
// output follows.
struct ExitMessage {
    int status;
    int length;
};

constexpr std::size_t kErrorOutputKept = 4096;

void WriteAll(int fd, const void* data, std::size_t size)
{
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = write(fd, p, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        p += n;
        size -= static_cast<std::size_t>(n);
    }
}

// The watcher, a detached process of its own: starts the program with its
// standard error on a pipe, tells `reportFd` whether the exec worked (the
// usual ChildReport, err 0 when it did), then waits for the program's end
// and reports its status and the start of its error output. It stops
// waiting for the pipe's end once the program has ended: a program started
// by the watched one may hold it open for as long as it runs.
[[noreturn]] void WatchChild(ChildSetup s, int reportFd)
{
    struct sigaction ign {};
    ign.sa_handler = SIG_IGN;
    sigemptyset(&ign.sa_mask);
    sigaction(SIGPIPE, &ign, nullptr);  // the parent may have stopped listening
    int execPipe[2], errPipe[2];
    if (pipe2(execPipe, O_CLOEXEC) != 0)
        ReportAndExit(reportFd, errno);
    if (pipe2(errPipe, O_CLOEXEC) != 0)
        ReportAndExit(reportFd, errno);
    for (int* fd : {&execPipe[0], &execPipe[1], &errPipe[0], &errPipe[1]}) {
        *fd = Above2(*fd);
        if (*fd < 0)
            ReportAndExit(reportFd, errno);
    }
    const pid_t pid = fork();
    if (pid < 0)
        ReportAndExit(reportFd, errno);
    if (pid == 0) {
        s.errFd = execPipe[1];
        s.stderrFd = errPipe[1];
        ExecChild(s);
    }
    close(execPipe[1]);
    close(errPipe[1]);
    ChildReport report{};
    if (posix::ReadFull(execPipe[0], &report, sizeof report) == static_cast<ssize_t>(sizeof report)) {
        WriteAll(reportFd, &report, sizeof report);
        WaitFor(pid);
        _exit(0);
    }
    report = {};
    WriteAll(reportFd, &report, sizeof report);

    char kept[kErrorOutputKept];
    std::size_t length = 0;
    const auto take = [&](bool block) {
        char chunk[1024];
        for (;;) {
            if (!block) {
                pollfd p{errPipe[0], POLLIN, 0};
                if (poll(&p, 1, 0) <= 0)
                    return true;
            }
            const ssize_t n = read(errPipe[0], chunk, sizeof chunk);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return false;  // the pipe's end: nobody holds it any more
            const std::size_t room = kErrorOutputKept - length;
            const std::size_t copy = std::min(room, static_cast<std::size_t>(n));
            std::memcpy(kept + length, chunk, copy);
            length += copy;
            if (block)
                return true;
        }
    };
    int status = 0;
    bool pipeOpen = true;
    for (;;) {
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid || (done < 0 && errno != EINTR))
            break;
        if (pipeOpen) {
            pollfd p{errPipe[0], POLLIN, 0};
            if (poll(&p, 1, 50) > 0)
                pipeOpen = take(true);
        } else {
            pollfd none{-1, 0, 0};
            poll(&none, 1, 50);
        }
    }
    if (pipeOpen)
        take(false);
    const ExitMessage message{WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status),
                              static_cast<int>(length)};
    WriteAll(reportFd, &message, sizeof message);
    WriteAll(reportFd, kept, length);
    _exit(0);
}

}  // namespace

StartResult StartProcess(const ProcessStart& start)
{
    if (start.argv.empty())
        return {EINVAL, false};
    // All allocation happens here, before forking.
    std::vector<std::string> args(start.argv);
    const std::vector<char*> ptrs = ExecVector(args);

    int nullFd = open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (nullFd < 0)
        return {errno, false};
    nullFd = Above2(nullFd);
    int fds[2];
    if (nullFd < 0 || pipe2(fds, O_CLOEXEC) != 0) {
        const int e = errno;
        if (nullFd >= 0)
            close(nullFd);
        return {e, false};
    }
    const int readFd = Above2(fds[0]);
    const int writeFd = Above2(fds[1]);
    if (readFd < 0 || writeFd < 0) {
        const int e = errno;
        for (int fd : {readFd, writeFd, nullFd})
            if (fd >= 0)
                close(fd);
        return {e, false};
    }

    const ChildSetup setup{ptrs[0], start.workDir.empty() ? nullptr : start.workDir.c_str(),
                           ptrs.data(), environ, nullFd, writeFd, OpenMax()};

    // No signal handler of ours may run in a child before exec.
    sigset_t all, old;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &old);
    const bool watch = start.watchExit;
    const pid_t pid = fork();
    if (pid == 0) {
        if (watch) {
            // The watcher is detached like any started program.
            const pid_t watcher = fork();
            if (watcher == 0)
                WatchChild(setup, writeFd);
            if (watcher < 0)
                ReportAndExit(writeFd, errno);
            _exit(0);
        }
        // Detached: the middle process exits at once and the program is
        // adopted by init, so nothing is ever left for us to reap.
        const pid_t grandchild = fork();
        if (grandchild == 0)
            ExecChild(setup);
        if (grandchild < 0)
            ReportAndExit(writeFd, errno);
        _exit(0);
    }
    const int forkErr = pid < 0 ? errno : 0;
    pthread_sigmask(SIG_SETMASK, &old, nullptr);
    close(writeFd);
    close(nullFd);
    if (pid < 0) {
        close(readFd);
        return {forkErr, false};
    }

    WaitFor(pid);
    StartResult result = ReadReport(readFd);
    if (watch && result.code == 0 && !result.inWorkDir) {
        result.exitWatch = readFd;
        return result;
    }
    close(readFd);
    return result;
}

void ExecInChild(char* const* argv) noexcept
{
    execv(argv[0], argv);
}

ExitReport TakeExitReport(int exitWatch, int timeoutMs)
{
    ExitReport report;
    if (exitWatch < 0)
        return report;
    pollfd p{exitWatch, POLLIN, 0};
    int ready = 0;
    while ((ready = poll(&p, 1, timeoutMs)) < 0 && errno == EINTR) {
    }
    ExitMessage message{};
    if (ready > 0
        && posix::ReadFull(exitWatch, &message, sizeof message) == static_cast<ssize_t>(sizeof message)
        && message.length >= 0 && static_cast<std::size_t>(message.length) <= kErrorOutputKept) {
        std::string text(static_cast<std::size_t>(message.length), '\0');
        const ssize_t got = posix::ReadFull(exitWatch, text.data(), text.size());
        text.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
        report = {true, message.status, std::move(text)};
    }
    close(exitWatch);
    return report;
}

std::optional<std::string> RunForOutput(const std::vector<std::string>& argv, int timeoutMs, ExitReport* failure)
{
    if (argv.empty())
        return std::nullopt;
    std::vector<std::string> args(argv);
    const std::vector<char*> ptrs = ExecVector(args);
    int nullFd = open("/dev/null", O_RDWR | O_CLOEXEC);
    int out[2];
    if (nullFd < 0)
        return std::nullopt;
    nullFd = Above2(nullFd);
    if (nullFd < 0 || pipe2(out, O_CLOEXEC) != 0) {
        if (nullFd >= 0)
            close(nullFd);
        return std::nullopt;
    }
    out[0] = Above2(out[0]);
    out[1] = Above2(out[1]);
    int report[2] = {-1, -1};
    int err[2] = {-1, -1};
    if (out[0] < 0 || out[1] < 0 || pipe2(report, O_CLOEXEC) != 0 || (report[1] = Above2(report[1])) < 0
        || pipe2(err, O_CLOEXEC | O_NONBLOCK) != 0 || (err[1] = Above2(err[1])) < 0) {
        for (int fd : {out[0], out[1], nullFd, report[0], report[1], err[0], err[1]})
            if (fd >= 0)
                close(fd);
        return std::nullopt;
    }
    ChildSetup setup{ptrs[0], nullptr, ptrs.data(), environ, nullFd, report[1], OpenMax()};
    setup.stdoutFd = out[1];
    setup.stderrFd = err[1];
    sigset_t all, old;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &old);
    const pid_t pid = fork();
    if (pid == 0)
        ExecChild(setup);
    pthread_sigmask(SIG_SETMASK, &old, nullptr);
    for (int fd : {out[1], nullFd, report[1], err[1]})
        close(fd);
    if (pid < 0) {
        for (int fd : {out[0], report[0], err[0]})
            close(fd);
        return std::nullopt;
    }
    const StartResult started = ReadReport(report[0]);
    close(report[0]);
    std::string text;
    bool inTime = started.code == 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (inTime) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        pollfd p{out[0], POLLIN, 0};
        const int ready = left > 0 ? poll(&p, 1, static_cast<int>(left)) : 0;
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0) {
            inTime = false;
            break;
        }
        char chunk[1024];
        const ssize_t n = read(out[0], chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        text.append(chunk, static_cast<std::size_t>(n));
    }
    close(out[0]);
    if (!inTime)
        kill(pid, SIGKILL);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // What it said on its way out; a pipe's worth at most (more would have
    // stalled it into the time limit).
    std::string said;
    char chunk[1024];
    for (ssize_t n; (n = read(err[0], chunk, sizeof chunk)) > 0 && said.size() < kErrorOutputKept;)
        said.append(chunk, static_cast<std::size_t>(n));
    close(err[0]);
    if (!inTime || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        if (failure && inTime && started.code == 0)
            *failure = {true, WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status), said};
        return std::nullopt;
    }
    return text;
}

bool IsRegularFile(const std::string& path)
{
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

int FolderUsable(const std::string& path)
{
    struct stat st {};
    if (stat(path.c_str(), &st) != 0)
        return errno;
    if (!S_ISDIR(st.st_mode))
        return ENOTDIR;
    return access(path.c_str(), X_OK) == 0 ? 0 : errno;
}

bool IsExecutableFile(const std::string& path)
{
    return IsRegularFile(path) && access(path.c_str(), X_OK) == 0;
}

std::string ReadFileHead(const std::string& path, std::size_t n)
{
    struct stat st {};
    const posix::Fd fd = posix::OpenRegularForRead(AT_FDCWD, path.c_str(), st);
    if (fd.get() < 0)
        return {};
    std::string head(n, '\0');
    const ssize_t got = posix::ReadFull(fd.get(), head.data(), n);
    head.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    return head;
}

namespace {

std::vector<std::string> SplitFolders(const std::string& list)
{
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start <= list.size()) {
        const std::size_t end = std::min(list.find(':', start), list.size());
        if (end > start)
            out.push_back(list.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

}  // namespace

std::vector<std::string> SearchPathFolders()
{
    const char* path = std::getenv("PATH");
    return path ? SplitFolders(path) : std::vector<std::string>{};
}

std::string SystemErrorMessage(int err)
{
    return std::strerror(err);
}

}  // namespace zel::platform
