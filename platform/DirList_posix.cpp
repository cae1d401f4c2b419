#include "DirList.h"

#include "AsciiCase.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <string_view>
#include <sys/stat.h>

namespace zel::platform {

namespace {

bool EndsWithNoCase(std::string_view name, std::string_view suffix)
{
    return name.size() >= suffix.size() && EqualNoCase(name.substr(name.size() - suffix.size()), suffix);
}

// The name part of a listing pattern. Only the last '*' is a wildcard: the
// text before it comes from the user's folder setting and is taken literally
// ('*' is an ordinary byte in POSIX names). The prefix is matched byte for
// byte because the file systems we list are case-sensitive; only the
// extension after the '*' ignores ASCII case, so GAME.BIN is found as on
// Windows.
struct NamePattern {
    std::string_view prefix;
    std::string_view suffix;
    bool wildcard = false;

    explicit NamePattern(std::string_view text)
    {
        const auto star = text.rfind('*');
        if (star == std::string_view::npos) {
            prefix = text;
            return;
        }
        wildcard = true;
        prefix = text.substr(0, star);
        suffix = text.substr(star + 1);
    }

    bool Matches(std::string_view name) const
    {
        if (!wildcard)
            return name == prefix;
        return name.size() >= prefix.size() + suffix.size()
            && name.substr(0, prefix.size()) == prefix
            && EndsWithNoCase(name, suffix);
    }
};

}  // namespace

std::vector<std::string> ListDirectory(const std::string& pattern, std::vector<char>* regular)
{
    if (regular)
        regular->clear();
    std::vector<std::string> names;
    const auto slash = pattern.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string(".") : pattern.substr(0, slash + 1);
    const NamePattern match(slash == std::string::npos ? std::string_view(pattern)
                                                       : std::string_view(pattern).substr(slash + 1));

    DIR* dir = opendir(folder.c_str());
    if (!dir)
        return names;
    for (;;) {
        errno = 0;
        const dirent* entry = readdir(dir);
        if (!entry)
            break;  // end, or a read error: keep what was listed so far
        const std::string_view name(entry->d_name);
        if (name == "." || name == "..")
            continue;
        if (match.Matches(name)) {
            names.emplace_back(name);
            if (regular)
                regular->push_back(entry->d_type == DT_REG ? 1 : 0);
        }
    }
    closedir(dir);
    return names;
}

bool EntryExists(const std::string& folder, const std::string& name)
{
    if (name.empty() || name.find('/') != std::string::npos)
        return false;
    std::string path;
    if (!folder.empty()) {
        path = folder;
        if (path.back() != '/')
            path += '/';
    }
    path += name;
    struct stat st;
    return lstat(path.c_str(), &st) == 0;
}

}  // namespace zel::platform
