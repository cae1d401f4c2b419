// Descriptor helpers shared by this layer's POSIX sources; nothing outside
// platform/ includes this.
#pragma once

#include <cstddef>
#include <sys/stat.h>
#include <sys/types.h>

namespace zel::platform::posix {

// Owns one descriptor and closes it.
class Fd {
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    ~Fd() { reset(); }
    Fd(Fd&& other) noexcept : fd_(other.release()) {}
    Fd& operator=(Fd&& other) noexcept
    {
        reset(other.release());
        return *this;
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;

    int get() const { return fd_; }
    void reset(int fd = -1);
    int release()
    {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }
    // Closes and reports whether the kernel accepted it (a writer learns of
    // deferred write errors here).
    bool close();

private:
    int fd_;
};

// Reads `count` bytes unless end of file or an error comes first; returns the
// number read, or -1 on an error.
ssize_t ReadFull(int fd, void* buf, std::size_t count);

// Writes all `count` bytes; false on an error.
bool WriteFull(int fd, const void* buf, std::size_t count);

// Opens the regular file `name` (relative to `dirFd`, links followed) for
// reading, with `st` describing it. The entry's kind is looked at before it
// is opened, so nothing else is ever opened, and again once it is open. The
// open never blocks and never takes a controlling terminal. On failure the
// result holds no descriptor and errno tells why (ENOENT: no such entry).
Fd OpenRegularForRead(int dirFd, const char* name, struct stat& st, bool listedRegular = false);

}  // namespace zel::platform::posix
