#include "PathForm.h"

#include "Ini.h"
#include "platform/AnsiName.h"
#include "platform/WinPath.h"
#include "platform/WorkDir.h"

#include <optional>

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

std::string FolderAsPrefix(const std::string& folder)
{
    return platform::JoinPath(folder, std::string());
}

std::string StorableFolder(const std::string& iniFileName, const std::string& folder)
{
    if (IniCanRepresent(iniFileName, folder))
        return folder;
#ifdef _WIN32
    // A question mark or a best-fit letter would name another folder; the
    // short name names this one, and the 8-bit emulator can read it too.
    std::string name = folder;
    std::string trailing;
    while (name.size() > 1 && (name.back() == '/' || name.back() == '\\') && name[name.size() - 2] != ':') {
        trailing.insert(trailing.begin(), name.back());
        name.pop_back();
    }
    std::optional<std::string> shortName = platform::ShortPathName(name);
    if (!shortName)
        return folder;
    if (name.find('\\') == std::string::npos)
        for (char& c : *shortName)
            if (c == '\\')
                c = '/';
    *shortName += trailing;
    if (IniCanRepresent(iniFileName, *shortName))
        return *shortName;
#endif
    return folder;
}

std::string FullFolderName(const std::string& path)
{
    const std::string full = platform::FullPathName(path);
#ifdef _WIN32
    // A folder stored by its short name is found by its real one.
    const std::string plain = platform::WinPlainForm(full);
    return platform::LongPathName(plain).value_or(plain);
#else
    return full;
#endif
}

}  // namespace zel
