#include "FileRewrite.h"

#include "Fd_posix.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace zel::platform {

namespace {

using posix::Fd;

void SplitPath(const std::string& path, std::string& dir, std::string& base)
{
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) {
        dir = ".";
        base = path;
    } else {
        dir = slash == 0 ? "/" : path.substr(0, slash);
        base = path.substr(slash + 1);
    }
}

// Follows symbolic links by hand so that a dangling link still names the file
// to create. False on a link loop or an unreadable link.
bool ResolveLinks(std::string path, std::string& resolved)
{
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
            resolved = path;
            return true;
        }
        std::vector<char> buf(256);
        ssize_t n;
        while ((n = ::readlink(path.c_str(), buf.data(), buf.size())) >= 0
               && static_cast<std::size_t>(n) == buf.size())
            buf.resize(buf.size() * 2);
        if (n <= 0)
            return false;
        std::string target(buf.data(), static_cast<std::size_t>(n));
        if (target[0] != '/') {
            std::string dir, base;
            SplitPath(path, dir, base);
            target = dir + "/" + target;
        }
        path = std::move(target);
    }
    return false;
}

// `sizeHint` is the size fstat gave; the file may still grow or shrink.
bool ReadAll(int fd, std::size_t sizeHint, std::string& content)
{
    content.resize(sizeHint + 1);
    std::size_t used = 0;
    for (;;) {
        if (used == content.size())
            content.resize(content.size() * 2);
        const ssize_t n = posix::ReadFull(fd, content.data() + used, content.size() - used);
        if (n < 0)
            return false;
        used += static_cast<std::size_t>(n);
        if (used < content.size()) {  // the end of the file came first
            content.resize(used);
            return true;
        }
    }
}

// Long names are cut so the temporary name stays within NAME_MAX.
std::string TempPrefix(const std::string& base)
{
    return "." + base.substr(0, 100) + ".zeltmp.";
}

// A writer killed between creating its temporary file and the rename leaves
// the file behind; its name carries the writer's pid.
void RemoveStaleTemps(const std::string& dir, const std::string& base)
{
    DIR* d = ::opendir(dir.c_str());
    if (!d)
        return;
    const std::string prefix = TempPrefix(base);
    const pid_t self = ::getpid();
    while (const dirent* e = ::readdir(d)) {
        const std::string name = e->d_name;
        if (name.compare(0, prefix.size(), prefix) != 0)
            continue;
        char* end = nullptr;
        const long pid = std::strtol(name.c_str() + prefix.size(), &end, 10);
        if (pid <= 0 || end == name.c_str() + prefix.size() || *end != '.' || pid == self)
            continue;
        if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
            ::unlinkat(::dirfd(d), name.c_str(), 0);
    }
    ::closedir(d);
}

void SyncFolder(const std::string& dir)
{
    Fd fd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() >= 0)
        ::fsync(fd.get());
}

}  // namespace

bool ReadRegularFile(const std::string& path, std::string& content)
{
    if (path.empty())
        return false;
    struct stat st {};
    const Fd fd = posix::OpenRegularForRead(AT_FDCWD, path.c_str(), st);
    if (fd.get() < 0)
        return false;
    return ReadAll(fd.get(), static_cast<std::size_t>(st.st_size), content);
}

bool RewriteFile(const std::string& path,
                 const std::function<std::string(const std::string&)>& edit)
{
    if (path.empty() || path.back() == '/')
        return false;
    std::string target;
    if (!ResolveLinks(path, target))
        return false;
    std::string dir, base;
    SplitPath(target, dir, base);
    if (base.empty() || base == "." || base == "..")
        return false;

    std::string old;
    struct stat st {};
    bool exists = false;
    {
        const Fd fd = posix::OpenRegularForRead(AT_FDCWD, target.c_str(), st);
        if (fd.get() < 0) {
            if (errno != ENOENT)
                return false;  // unreadable or no regular file: its bytes could not be kept
        } else {
            if (!ReadAll(fd.get(), static_cast<std::size_t>(st.st_size), old))
                return false;
            exists = true;
        }
    }
    // The rename below only needs the folder's permission; the file's own
    // read-only state has to be honoured explicitly.
    if (exists
        && ((st.st_mode & 0222) == 0
            || ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0))
        return false;

    const std::string fresh = edit(old);

    RemoveStaleTemps(dir, base);
    static std::atomic<unsigned> counter{0};
    const std::string prefix = dir + "/" + TempPrefix(base) + std::to_string(::getpid()) + ".";
    std::string temp;
    Fd out;
    for (int attempt = 0; attempt < 100 && out.get() < 0; ++attempt) {
        temp = prefix + std::to_string(counter++);
        out.reset(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, exists ? 0600 : 0666));
        if (out.get() < 0 && errno != EEXIST)
            return false;
    }
    if (out.get() < 0)
        return false;

    bool ok = true;
    if (exists) {
        // Owner first: a change of owner clears set-id bits that fchmod restores.
        if (st.st_uid != ::geteuid() || st.st_gid != ::getegid())
            (void)::fchown(out.get(), st.st_uid, st.st_gid);
        ok = ::fchmod(out.get(), st.st_mode & 07777) == 0;
    }
    ok = ok && posix::WriteFull(out.get(), fresh.data(), fresh.size()) && ::fsync(out.get()) == 0;
    ok = out.close() && ok;
    ok = ok && ::rename(temp.c_str(), target.c_str()) == 0;
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    SyncFolder(dir);
    return true;
}

}  // namespace zel::platform
