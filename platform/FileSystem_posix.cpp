/*
 * Answers path and user questions with direct POSIX calls, and builds folder chains. The functions
 * share no state and ask the system afresh on each call, so an answer can be outdated by the time
 * a caller acts on it. Failures come back as false or nullopt.
 */
#include "FileSystem.h"

#include <cerrno>
#include <pwd.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace zel::platform {

bool PathExists(const std::string& path)
{
    struct stat st {};
    return stat(path.c_str(), &st) == 0;
}

bool IsWritableFolder(const std::string& path)
{
    struct stat st {};
    // access() also answers EROFS for a read-only mount, which root would
    // otherwise pass.
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && access(path.c_str(), W_OK | X_OK) == 0;
}

bool MakeFolders(const std::string& path, unsigned mode)
{
    if (path.empty())
        return false;
    // Starting at 1 skips a leading slash, so no empty part is tried: "/a/b" gives "/a", then
    // "/a/b".
    for (std::size_t pos = 1;; ++pos) {
        pos = path.find('/', pos);
        const std::string part = path.substr(0, pos);
        struct stat st {};
        // EEXIST is accepted because another process may create the folder between stat and mkdir;
        // the final stat rejects a path that is not a folder.
        if (stat(part.c_str(), &st) != 0 && mkdir(part.c_str(), static_cast<mode_t>(mode)) != 0 && errno != EEXIST)
            return false;
        if (pos == std::string::npos)
            break;
    }
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::optional<unsigned> OwnerOfNearestExisting(const std::string& path)
{
    std::string at = path;
    for (;;) {
        struct stat st {};
        if (::lstat(at.c_str(), &st) == 0) {
            // A link another user planted must not lend us its target.
            struct stat target {};
            if (S_ISLNK(st.st_mode) && (::stat(at.c_str(), &target) != 0 || target.st_uid != st.st_uid))
                return std::nullopt;
            return st.st_uid;
        }
        const int err = errno;
        const auto slash = at.find_last_of('/');
        if ((err != ENOENT && err != ENOTDIR) || slash == std::string::npos || at == "/")
            return std::nullopt;
        // Climbs one level: "/a/b" becomes "/a", then "/". A relative name with no slash left ends
        // in nullopt above.
        at = slash == 0 ? "/" : at.substr(0, slash);
    }
}

unsigned EffectiveUser()
{
    return ::geteuid();
}

std::optional<std::string> PasswordDatabaseHome()
{
    const long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buf(size > 0 ? static_cast<std::size_t>(size) : 1024);
    for (;;) {
        struct passwd entry {};
        struct passwd* found = nullptr;
        const int err = ::getpwuid_r(::geteuid(), &entry, buf.data(), buf.size(), &found);
        // Doubles the buffer while the entry does not fit; from 1024 bytes that is ten doublings
        // to the 1 MiB cap, where ERANGE becomes nullopt.
        if (err == ERANGE && buf.size() < (1u << 20)) {
            buf.resize(buf.size() * 2);
            continue;
        }
        if (err != 0 || !found || !found->pw_dir || !*found->pw_dir)
            return std::nullopt;
        // Copied because pw_dir points into buf, which is freed on return.
        return std::string(found->pw_dir);
    }
}

std::optional<std::string> RoamingAppDataFolder()
{
    return std::nullopt;
}

}  // namespace zel::platform
