#include "Fd_posix.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace zel::platform::posix {

void Fd::reset(int fd)
{
    if (fd_ >= 0)
        ::close(fd_);  // nothing to learn from a failing close of a reader
    fd_ = fd;
}

bool Fd::close()
{
    const int fd = release();
    return fd < 0 || ::close(fd) == 0;
}

ssize_t ReadFull(int fd, void* buf, std::size_t count)
{
    auto* bytes = static_cast<unsigned char*>(buf);
    std::size_t got = 0;
    while (got < count) {
        const ssize_t n = ::read(fd, bytes + got, count - got);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return -1;
        }
        if (n == 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    return static_cast<ssize_t>(got);
}

bool WriteFull(int fd, const void* buf, std::size_t count)
{
    const auto* bytes = static_cast<const unsigned char*>(buf);
    std::size_t done = 0;
    while (done < count) {
        const ssize_t n = ::write(fd, bytes + done, count - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

Fd OpenRegularForRead(int dirFd, const char* name, struct stat& st, bool listedRegular)
{
    // Not even opened unless it is a regular file: opening some devices has
    // side effects (a tape rewinds, a modem line is raised). A listing that
    // already said so spares one system call per file of a scan.
    if (!listedRegular) {
        if (::fstatat(dirFd, name, &st, 0) != 0)
            return Fd();
        if (!S_ISREG(st.st_mode)) {
            errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
            return Fd();
        }
    }
    // Non-blocking and checked again: the entry may have been swapped for a
    // FIFO or device since, and that must neither hang nor be read.
    Fd fd(::openat(dirFd, name, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.get() < 0)
        return fd;
    if (::fstat(fd.get(), &st) != 0)
        return Fd();
    if (!S_ISREG(st.st_mode)) {
        errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        return Fd();
    }
    return fd;
}

}  // namespace zel::platform::posix
