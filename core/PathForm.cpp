#include "PathForm.h"

#include "platform/WinPath.h"
#include "platform/WorkDir.h"

namespace zel {

std::string NormaliseFolderPath(const std::string& path)
{
    // Empty stays empty: appending "/" would turn "nothing chosen" into the
    // file-system root.
    if (path.empty())
        return path;
    std::string out = path;
#ifdef _WIN32
    for (char& c : out)
        if (c == '\\')
            c = '/';
#endif
    if (out.back() != '/')
        out += '/';
    return out;
}

std::string FullFolderName(const std::string& path)
{
    const std::string full = platform::FullPathName(path);
#ifdef _WIN32
    return platform::WinPlainForm(full);
#else
    return full;
#endif
}

}  // namespace zel
