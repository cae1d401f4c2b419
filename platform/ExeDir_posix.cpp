/*
 * Finds the running program's own file. SetArgv0 stores the first argument and the working
 * directory under a lock; ExecutablePath copies both out, adds the /proc link and the search path,
 * and lets ResolveExecutablePath choose among them. The record must be made before the program
 * changes directory, since relative names are joined to the stored one.
 */
#include "ExeDir.h"

#include "WorkDir.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace zel::platform {

namespace {

struct StartInfo {
    std::mutex lock;
    std::string argv0;
    std::string startDir;
};

StartInfo& Start()
{
    static StartInfo info;
    return info;
}

std::string ProcSelfExe()
{
    std::vector<char> buf(4096);
    for (;;) {
        const ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size());
        if (n < 0)
            return {};
        // readlink cuts a long target without an error, so a result that fills the buffer is
        // retried with twice the room.
        if (static_cast<std::size_t>(n) < buf.size())
            return std::string(buf.data(), static_cast<std::size_t>(n));
        buf.resize(buf.size() * 2);
    }
}

bool IsProgramFile(const std::string& path)
{
    struct stat st {};
    // Folders can carry the execute bit too, hence the regular-file test beside access.
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

// `name` against `dir`, without "./" steps.
std::string Join(const std::string& dir, std::string name)
{
    while (name.compare(0, 2, "./") == 0)
        name.erase(0, 2);
    if (name.empty() || name[0] == '/')
        return name;
    if (dir.empty())
        return {};
    return dir.back() == '/' ? dir + name : dir + "/" + name;
}

}  // namespace

void SetArgv0(const char* argv0)
{
    StartInfo& s = Start();
    const std::lock_guard<std::mutex> hold(s.lock);
    s.argv0 = argv0 ? argv0 : "";
    s.startDir = CurrentDirectory();
}

std::string ResolveExecutablePath(const std::string& procPath, const std::string& argv0,
                                  const std::string& searchPath, const std::string& startDir,
                                  const std::function<bool(const std::string&)>& isProgram)
{
    if (!procPath.empty())
        return procPath;
    if (argv0.empty())
        return {};
    if (argv0.find('/') != std::string::npos)
        return Join(startDir, argv0);
    // A bare name came through the search path, as the shell's execvp found it.
    std::size_t begin = 0;
    for (;;) {
        // Without a further ':' the end clamps to the string's size, which marks the last entry;
        // an empty search path thus still tries startDir once.
        const std::size_t end = std::min(searchPath.find(':', begin), searchPath.size());
        const std::string folder = searchPath.substr(begin, end - begin);
        // With startDir "/home/u", folder "bin" and argv0 "zel" this gives "/home/u/bin/zel"; an
        // absolute folder ignores startDir.
        const std::string candidate = folder.empty() ? Join(startDir, argv0) : Join(Join(startDir, folder), argv0);
        if (!candidate.empty() && isProgram(candidate))
            return candidate;
        if (end == searchPath.size())
            return {};
        begin = end + 1;
    }
}

std::string ExecutablePath()
{
    std::string argv0, startDir;
    {
        StartInfo& s = Start();
        const std::lock_guard<std::mutex> hold(s.lock);
        argv0 = s.argv0;
        startDir = s.startDir;
    }
    std::string search;
    if (const char* path = std::getenv("PATH")) {
        search = path;
    } else if (const std::size_t n = confstr(_CS_PATH, nullptr, 0)) {  // what execvp uses then
        search.resize(n);
        confstr(_CS_PATH, search.data(), n);
        // confstr counts the terminating NUL, which the string must not keep.
        search.resize(n - 1);
    }
    return ResolveExecutablePath(ProcSelfExe(), argv0, search, startDir, IsProgramFile);
}

}  // namespace zel::platform
