#include "Process.h"

#include "Fd_posix.h"

#include <algorithm>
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

// Blocks until the child has reported or its end of the pipe is closed. A watcher's report with
// err 0 gives the same result as end of file.
StartResult ReadReport(int fd)
{
    ChildReport report{};
    // EOF before a full report: exec closed the pipe, the program runs.
    if (posix::ReadFull(fd, &report, sizeof report) != static_cast<ssize_t>(sizeof report))
        return {};
    return {report.err, report.inWorkDir != 0};
}

// Leaves with _exit, so that the forked copy runs no atexit handlers and flushes no stdio buffers
// inherited from the parent. The report is far smaller than PIPE_BUF, so it is written whole or
// not at all.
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

// Layout of the records getdents64 fills in. d_name runs on past its one declared byte to a
// terminating NUL, and d_reclen leads to the next record.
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
    // Closes the two ranges around `keep`: with 7 these are 3 to 6, then 8 and up. With 3 the
    // first range would run from 3 to 2, which the kernel rejects, so it is skipped.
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
        // The records begin with 64-bit fields, so the buffer must be aligned for them.
        alignas(8) char buf[1024];
        for (;;) {
            const long n = syscall(SYS_getdents64, dir, buf, sizeof buf);
            if (n <= 0)
                break;
            for (long off = 0; off < n;) {
                const auto* d = reinterpret_cast<const LinuxDirent64*>(buf + off);
                off += d->d_reclen;
                int fd = 0;
                // Parsed by hand: "12" gives 1, then 1 * 10 + 2 = 12. The entries "." and ".."
                // fail the digit test and are passed over.
                bool digits = d->d_name[0] != '\0';
                for (const char* c = d->d_name; *c; ++c) {
                    if (*c < '0' || *c > '9') {
                        digits = false;
                        break;
                    }
                    fd = fd * 10 + (*c - '0');
                }
                // `dir` must stay open while its entries are still being read; it is closed after
                // the loop.
                if (digits && fd >= 3 && fd != keep && fd != dir)
                    close(fd);
            }
        }
        close(dir);
        return;
    }
    // Without /proc, each possible number is tried up to the limit that was asked for before the
    // fork.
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
    // Takes over `fd`: the original is closed whether or not the move worked, so the caller is
    // left with the returned descriptor only, or with -1.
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
    // The pointers hold only as long as the strings in `args` are neither changed nor destroyed.
    for (auto& a : args)
        ptrs.push_back(a.data());
    ptrs.push_back(nullptr);
    return ptrs;
}

// sysconf gives -1 when there is no fixed limit; 1024 then bounds the closing loop.
long OpenMax()
{
    const long openMax = sysconf(_SC_OPEN_MAX);
    return openMax < 0 ? 1024 : openMax;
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
    const pid_t pid = fork();
    if (pid == 0) {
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
    const StartResult result = ReadReport(readFd);
    close(readFd);
    return result;
}

void ExecInChild(char* const* argv) noexcept
{
    setsid();
    execv(argv[0], argv);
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
    // Entering a folder takes its search permission, which X_OK tests; read permission is not
    // needed.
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
    // A file shorter than `n` gives just the bytes it has.
    head.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    return head;
}

namespace {

// The list's end counts as a last colon. "/bin::/usr/bin" has colons at 4 and 5: it gives "/bin",
// nothing for the empty entry at 5, then "/usr/bin".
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
