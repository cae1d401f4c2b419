#include "FileRewrite.h"

#include "Fd_posix.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <system_error>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

namespace zel::platform {

namespace {

using posix::Fd;

// A failure the system did not report itself, told in the words it uses for
// the same refusal.
bool Fail(int err)
{
    errno = err;
    return false;
}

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
// to create. False on a link loop, an unreadable link or a link that another
// user owns: someone who may plant a link in a folder we write to (root
// writing into a user's folder) could otherwise aim our write at any file.
bool ResolveLinks(std::string path, std::string& resolved)
{
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
            resolved = path;
            return true;
        }
        if (st.st_uid != ::geteuid())
            return Fail(EACCES);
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
    return Fail(ELOOP);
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

// Leftovers only come from earlier runs, so each file's folder is listed for
// them once a run: one dialog's OK writes a dozen keys, and the emulator's
// folder may be large.
void RemoveStaleTempsOnce(const std::string& dir, const std::string& base)
{
    static std::mutex lock;
    static std::set<std::string> cleaned;
    {
        const std::lock_guard<std::mutex> hold(lock);
        if (!cleaned.insert(dir + '/' + base).second)
            return;
    }
    RemoveStaleTemps(dir, base);
}

void SyncFolder(const std::string& dir)
{
    Fd fd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() >= 0)
        ::fsync(fd.get());
}

// The names of the file's extended attributes; false when they cannot be
// listed (a file system without them has none).
bool XattrNames(int fd, std::vector<std::string>& names)
{
    names.clear();
    std::vector<char> buf;
    ssize_t n;
    for (;;) {
        n = ::flistxattr(fd, nullptr, 0);
        if (n < 0)
            return errno == ENOTSUP;
        buf.resize(static_cast<std::size_t>(n) + 1);
        n = ::flistxattr(fd, buf.data(), buf.size());
        if (n >= 0)
            break;
        if (errno != ERANGE)  // grew in between: ask again
            return false;
    }
    for (std::size_t at = 0; at < static_cast<std::size_t>(n);) {
        const std::string name(buf.data() + at);
        at += name.size() + 1;
        if (!name.empty())
            names.push_back(name);
    }
    return true;
}

bool XattrValue(int fd, const std::string& name, std::string& value)
{
    for (;;) {
        const ssize_t size = ::fgetxattr(fd, name.c_str(), nullptr, 0);
        if (size < 0)
            return false;
        value.resize(static_cast<std::size_t>(size) + 1);
        const ssize_t n = ::fgetxattr(fd, name.c_str(), value.data(), value.size());
        if (n >= 0) {
            value.resize(static_cast<std::size_t>(n));
            return true;
        }
        if (errno != ERANGE)
            return false;
    }
}

// The same extended attributes (ACLs among them) on `out` as on `src`: each
// copied, and any the fresh file got on its own (a folder's default ACL)
// removed.
bool CopyXattrs(int src, int out)
{
    std::vector<std::string> wanted, present;
    if (!XattrNames(src, wanted) || !XattrNames(out, present))
        return false;
    std::string value;
    for (const std::string& name : wanted)
        if (!XattrValue(src, name, value) || ::fsetxattr(out, name.c_str(), value.data(), value.size(), 0) != 0)
            return false;
    for (const std::string& name : present)
        if (std::find(wanted.begin(), wanted.end(), name) == wanted.end() && ::fremovexattr(out, name.c_str()) != 0)
            return false;
    return true;
}

// Gives the fresh file `out` the identity of the file `src` it is to replace:
// owner, group, extended attributes and permission bits. False when one of
// them cannot be kept exactly; the caller then writes in place.
bool CopyIdentity(int src, const struct stat& st, int out)
{
    struct stat now {};
    if (::fstat(out, &now) != 0)
        return false;
    // Owner first: a change of owner clears set-id bits that fchmod restores.
    if ((now.st_uid != st.st_uid || now.st_gid != st.st_gid) && ::fchown(out, st.st_uid, st.st_gid) != 0)
        return false;
    // The mode last: an ACL written above carries group bits of its own.
    if (!CopyXattrs(src, out) || ::fchmod(out, st.st_mode & 07777) != 0)
        return false;
    // fchmod drops a set-group-id bit it may not grant without a word.
    return ::fstat(out, &now) == 0 && now.st_uid == st.st_uid && now.st_gid == st.st_gid
        && (now.st_mode & 07777) == (st.st_mode & 07777);
}

enum class Replace { Done, Failed, WouldChangeIdentity };

// Failures that mean "not allowed here" rather than "went wrong": writing in
// place may still be allowed.
bool NotAllowed(int err)
{
    return err == EACCES || err == EPERM;
}

// The new content in a fresh temporary file of the same folder, synced and
// renamed over the target: a crash leaves the old file or the new one. `src`
// is the open target (-1 when there is none yet).
Replace ReplaceFile(const std::string& target, const std::string& dir, const std::string& base, int src,
                    const struct stat& st, const std::string& fresh)
{
    static std::atomic<unsigned> counter{0};
    const std::string prefix = dir + "/" + TempPrefix(base) + std::to_string(::getpid()) + ".";
    std::string temp;
    Fd out;
    for (int attempt = 0; attempt < 100 && out.get() < 0; ++attempt) {
        temp = prefix + std::to_string(counter++);
        out.reset(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, src >= 0 ? 0600 : 0666));
        if (out.get() < 0 && errno != EEXIST)
            return NotAllowed(errno) && src >= 0 ? Replace::WouldChangeIdentity : Replace::Failed;
    }
    if (out.get() < 0)
        return Replace::Failed;

    if (src >= 0 && !CopyIdentity(src, st, out.get())) {
        out.reset();
        ::unlink(temp.c_str());
        return Replace::WouldChangeIdentity;
    }
    bool ok = posix::WriteFull(out.get(), fresh.data(), fresh.size()) && ::fsync(out.get()) == 0;
    ok = out.close() && ok;
    if (!ok) {
        ::unlink(temp.c_str());
        return Replace::Failed;
    }
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        const int err = errno;  // a sticky folder, or one that forbids renames
        ::unlink(temp.c_str());
        return NotAllowed(err) && src >= 0 ? Replace::WouldChangeIdentity : Replace::Failed;
    }
    SyncFolder(dir);
    return Replace::Done;
}

// The careful in-place write, for a file that may be written but not
// replaced. The file never shows a length its text does not fill: space is
// claimed past its end without growing it (a full disk fails before any old
// byte is lost), the new text goes over the old in one write, and a shorter
// text is padded with line breaks to the old length before the rest is cut
// off. A crash at any point leaves the old settings or the new ones, at worst
// followed by blank lines.
bool WriteInPlace(const std::string& target, const struct stat& st, const std::string& fresh)
{
    Fd fd(::open(target.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat now {};
    if (fd.get() < 0 || ::fstat(fd.get(), &now) != 0 || !S_ISREG(now.st_mode) || now.st_dev != st.st_dev
        || now.st_ino != st.st_ino)
        return false;  // not the file that was read
    const auto size = static_cast<off_t>(fresh.size());
#ifdef FALLOC_FL_KEEP_SIZE
    // Not posix_fallocate: it makes the file longer (NUL bytes until the
    // write), and where the file system refuses, glibc's stand-in reads this
    // write-only descriptor and fails.
    if (size > now.st_size) {
        int err;
        do
            err = ::fallocate(fd.get(), FALLOC_FL_KEEP_SIZE, 0, size) == 0 ? 0 : errno;
        while (err == EINTR);
        if (err != 0 && err != EOPNOTSUPP && err != ENOSYS && err != EINVAL) {
            (void)!::ftruncate(fd.get(), now.st_size);  // frees what was claimed, the size stays
            return false;
        }
    }
#endif
    bool ok;
    if (size >= now.st_size) {
        ok = posix::WriteFull(fd.get(), fresh.data(), fresh.size()) && ::fsync(fd.get()) == 0;
    } else {
        std::string padded = fresh;
        padded.append(static_cast<std::size_t>(now.st_size - size), '\n');
        // The padding reaches the disk before the cut: a crash after the cut
        // cannot find the old text's tail behind the new text.
        ok = posix::WriteFull(fd.get(), padded.data(), padded.size()) && ::fdatasync(fd.get()) == 0
            && ::ftruncate(fd.get(), size) == 0 && ::fsync(fd.get()) == 0;
    }
    return fd.close() && ok;
}

// Two running copies may write the same file, and each write reads, edits
// and replaces it: the read-edit-replace holds an exclusive flock so that
// neither loses the other's keys. The lock is on the file itself, which
// leaves nothing behind in the folder; but a replace puts a new file under
// the name, so a writer that waited on the old one checks, once it holds
// the lock, that the name still leads to the file it locked, and starts over
// if not. A missing file is created empty to carry the lock (it reads as no
// file does) and removed again if the write fails. Where flock is refused
// (some network file systems) the write goes on unlocked: a settings file
// written without a lock beats one not written.
enum class Lock { Held, Replaced, Unavailable };

Lock LockFile(int fd, const std::string& path, struct stat& st)
{
    int rc;
    do
        rc = ::flock(fd, LOCK_EX);
    while (rc != 0 && errno == EINTR);
    if (::fstat(fd, &st) != 0 || rc != 0)
        return Lock::Unavailable;
    struct stat now {};
    return ::stat(path.c_str(), &now) == 0 && now.st_dev == st.st_dev && now.st_ino == st.st_ino ? Lock::Held
                                                                                                 : Lock::Replaced;
}

// The empty file a writer made to lock, removed unless the write succeeded
// and as long as the name still leads to it.
class MadeFile {
public:
    MadeFile() = default;
    MadeFile(const MadeFile&) = delete;
    MadeFile& operator=(const MadeFile&) = delete;
    ~MadeFile()
    {
        struct stat now {};
        if (path_ && ::stat(path_->c_str(), &now) == 0 && now.st_dev == st_.st_dev && now.st_ino == st_.st_ino)
            ::unlink(path_->c_str());
    }
    void Set(const std::string& path, const struct stat& st)
    {
        path_ = &path;
        st_ = st;
    }
    void Keep() { path_ = nullptr; }

private:
    const std::string* path_ = nullptr;
    struct stat st_ {};
};

}  // namespace

bool ReadRegularFile(const std::string& path, std::string& content)
{
    std::string whyNot;
    return ReadRegularFile(path, content, whyNot);
}

bool ReadRegularFile(const std::string& path, std::string& content, std::string& whyNot)
{
    whyNot.clear();
    if (path.empty())
        return false;
    struct stat st {};
    const Fd fd = posix::OpenRegularForRead(AT_FDCWD, path.c_str(), st);
    if (fd.get() < 0) {
        // EINVAL: the open's own refusal of a FIFO, a device or a socket.
        if (errno == EINVAL)
            whyNot = "it is no regular file";
        else if (errno != ENOENT)
            whyNot = std::strerror(errno);
        return false;
    }
    if (!ReadAll(fd.get(), static_cast<std::size_t>(st.st_size), content)) {
        whyNot = std::strerror(errno);
        return false;
    }
    return true;
}

bool RewriteFile(const std::string& path,
                 const std::function<std::string(const std::string&)>& edit)
{
    if (path.empty() || path.back() == '/')
        return Fail(path.empty() ? ENOENT : EISDIR);
    std::string target;
    if (!ResolveLinks(path, target))
        return false;
    std::string dir, base;
    SplitPath(target, dir, base);
    if (base.empty() || base == "." || base == "..")
        return Fail(EISDIR);

    std::string old, fresh;
    std::optional<std::string> freshForNew;
    struct stat st {};
    Fd src;
    MadeFile made;  // after src: removed while still locked
    bool exists = true;
    for (;;) {
        src = posix::OpenRegularForRead(AT_FDCWD, target.c_str(), st);
        exists = src.get() >= 0;
        if (!exists) {
            if (errno != ENOENT)
                return false;  // unreadable or no regular file: its bytes could not be kept
            // Edited before anything is made: a refused edit leaves no file.
            if (!freshForNew)
                freshForNew = edit(std::string());
            src.reset(::open(target.c_str(), O_RDONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666));
            if (src.get() < 0) {
                struct stat link {};
                if (errno == EEXIST && !(::lstat(target.c_str(), &link) == 0 && S_ISLNK(link.st_mode)))
                    continue;  // another writer made it first
                return false;  // no folder, one that takes no new file, or a link put there since
            }
            if (::fstat(src.get(), &st) != 0)
                return false;
            made.Set(target, st);
        }
        // Starting over each time another writer got in first, however
        // often: going on with a replaced file would lose that writer's keys.
        if (LockFile(src.get(), target, st) != Lock::Replaced)
            break;
        made.Keep();
    }
    if (exists) {
        if (!ReadAll(src.get(), static_cast<std::size_t>(st.st_size), old))
            return false;
        // A replace would only need the folder's permission; the file's own
        // read-only state has to be honoured explicitly.
        if ((st.st_mode & 0222) == 0)
            return Fail(EACCES);
        if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)
            return false;
        fresh = edit(old);
    } else {
        fresh = std::move(*freshForNew);
    }

    RemoveStaleTempsOnce(dir, base);
    // A replace would make a new file: other hard links would keep the old
    // content, and a folder we may not write cannot take it.
    if (exists && (st.st_nlink > 1 || ::faccessat(AT_FDCWD, dir.c_str(), W_OK | X_OK, AT_EACCESS) != 0))
        return WriteInPlace(target, st, fresh);
    switch (ReplaceFile(target, dir, base, exists ? src.get() : -1, st, fresh)) {
    case Replace::Done:
        made.Keep();
        return true;
    case Replace::WouldChangeIdentity:
        return WriteInPlace(target, st, fresh);
    case Replace::Failed:
        break;
    }
    return false;
}

bool RewriteFile(const std::string& path,
                 const std::function<std::string(const std::string&)>& edit, std::string& failure)
{
    // The step that failed left errno telling why; the clean-up after it
    // (close, unlink) leaves errno alone when it succeeds.
    errno = 0;
    if (RewriteFile(path, edit))
        return true;
    failure = errno != 0 ? std::generic_category().message(errno) : std::string();
    return false;
}

}  // namespace zel::platform
