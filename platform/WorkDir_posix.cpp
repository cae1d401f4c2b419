/*
 * Wraps the POSIX working-directory calls and completes relative names by putting the current
 * directory before them; "." and ".." parts stay as written.
 */
#include "WorkDir.h"

#include <cerrno>
#include <string>
#include <unistd.h>
#include <vector>

namespace zel::platform {

std::string CurrentDirectory()
{
    std::vector<char> buf(4096);
    // ERANGE alone means the buffer was too small: 4096 grows to 8192 and so on.
    while (!getcwd(buf.data(), buf.size())) {
        if (errno != ERANGE)
            return {};
        buf.resize(buf.size() * 2);
    }
    return buf.data();
}

int ChangeDirectory(const std::string& path)
{
    return chdir(path.c_str()) == 0 ? 0 : errno;
}

std::string FullPathName(const std::string& path)
{
    return !path.empty() && path.front() == '/' ? path : JoinPath(CurrentDirectory(), path);
}

std::string JoinPath(const std::string& folder, const std::string& name)
{
    if (folder.empty() || folder.back() == '/')
        return folder + name;
    return folder + '/' + name;
}

}  // namespace zel::platform
