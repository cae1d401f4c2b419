#include "Guards.h"

#include <cstdlib>
#include <string>
#include <vector>

#ifndef _WIN32
#include <cerrno>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>
#endif

#include <gtest/gtest.h>

#include "TestFiles.h"
#include "platform/WorkDir.h"

namespace zel::test {

WorkingFolder::WorkingFolder() : saved_(platform::CurrentDirectory())
{
    ok_ = !saved_.empty();
}

WorkingFolder::WorkingFolder(const std::string& dir) : WorkingFolder()
{
    if (ok_)
        MoveTo(dir);
}

bool WorkingFolder::MoveTo(const std::string& dir)
{
    ok_ = platform::ChangeDirectory(dir) == 0;
    return ok_;
}

WorkingFolder::~WorkingFolder()
{
    if (saved_.empty() || platform::ChangeDirectory(saved_) != 0)
        ADD_FAILURE() << "could not restore the working folder \"" << saved_ << '"';
}

ImmutableGuard::ImmutableGuard(std::string path) : path_(std::move(path))
{
    on_ = SetImmutable(path_, true);
}

void ImmutableGuard::Lift()
{
    if (on_)
        SetImmutable(path_, false);
    on_ = false;
}

#ifndef _WIN32

namespace {

// The first call moves this process into a mount namespace of its own whose
// mounts do not propagate back; false where the system refuses.
bool OwnMountNamespace()
{
    static const bool own = ::unshare(CLONE_NEWNS) == 0
        && ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    return own;
}

}  // namespace

ScratchMount::ScratchMount(std::string dir, std::size_t bytes) : dir_(std::move(dir))
{
    const std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
    on_ = ::geteuid() == 0 && OwnMountNamespace()
        && ::mount("tmpfs", dir_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0;
}

ScratchMount::~ScratchMount()
{
    if (on_ && ::umount2(dir_.c_str(), MNT_DETACH) != 0)
        ADD_FAILURE() << "could not unmount " << dir_;
}

bool ScratchMount::MakeReadOnly()
{
    return on_ && ::mount("tmpfs", dir_.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV, nullptr) == 0;
}

bool ScratchMount::Fill(const std::string& name)
{
    const int fd = ::open((dir_ + "/" + name).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const std::vector<char> block(4096, 'x');
    ssize_t n;
    while ((n = ::write(fd, block.data(), block.size())) > 0) {
    }
    const bool full = n < 0 && errno == ENOSPC;
    ::close(fd);
    return full;
}

#else

ScratchMount::ScratchMount(std::string dir, std::size_t) : dir_(std::move(dir)) {}
ScratchMount::~ScratchMount() = default;
bool ScratchMount::MakeReadOnly()
{
    return false;
}
bool ScratchMount::Fill(const std::string&)
{
    return false;
}

#endif

namespace {

void SetEnv(const char* name, const std::optional<std::string>& value)
{
#ifdef _WIN32
    // An empty value removes the variable here, so empty and unset end the same.
    _putenv_s(name, value ? value->c_str() : "");
#else
    if (value)
        setenv(name, value->c_str(), 1);
    else
        unsetenv(name);
#endif
}

}  // namespace

ScopedEnv::ScopedEnv(const char* name, const std::optional<std::string>& value) : name_(name)
{
    // Copied before SetEnv, which may invalidate the pointer from getenv.
    if (const char* old = std::getenv(name))
        old_ = old;
    SetEnv(name, value);
}

ScopedEnv::~ScopedEnv()
{
    SetEnv(name_, old_);
}

}  // namespace zel::test
