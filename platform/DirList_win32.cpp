#include "DirList.h"
#include "WinPath.h"
#include "WinText.h"

#include <windows.h>

namespace zel::platform {

namespace {

// Upper case as the file system compares names (invariant, per character).
std::wstring Upper(std::wstring_view s)
{
    if (s.empty())
        return {};
    std::wstring out(s.size(), L'\0');
    const int n = LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_UPPERCASE, s.data(), static_cast<int>(s.size()),
                                out.data(), static_cast<int>(out.size()), nullptr, nullptr, 0);
    if (n != static_cast<int>(out.size()))
        return std::wstring(s);
    return out;
}

// '*' is any run of characters, '?' any one. The system's own match also
// lets a name through on its 8.3 alias ("game.binx" is GAME~1.BIN), so every
// name it returns is matched again here, on its long form only.
bool WildcardMatch(std::wstring_view pattern, std::wstring_view name)
{
    std::size_t p = 0, n = 0, starP = std::wstring_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == L'?' || pattern[p] == name[n])) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == L'*') {
            starP = p++;
            starN = n;
        } else if (starP != std::wstring_view::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == L'*')
        ++p;
    return p == pattern.size();
}

std::size_t NameStart(std::wstring_view path)
{
    const auto sep = path.find_last_of(L"/\\");
    if (sep != std::wstring_view::npos)
        return sep + 1;
    return path.size() >= 2 && path[1] == L':' ? 2 : 0;  // "C:*.bin"
}

}  // namespace

std::vector<std::string> ListDirectory(const std::string& pattern, std::vector<char>* regular)
{
    if (regular)
        regular->clear();
    std::vector<std::string> names;
    const std::wstring wide = win::Widen(pattern);
    const std::wstring namePattern = Upper(std::wstring_view(wide).substr(NameStart(wide)));
    if (namePattern.empty())
        return names;
    WIN32_FIND_DATAW found;
    // Every kind of entry is returned: read-only, hidden, system, folders.
    const HANDLE h = FindFirstFileExW(win::SystemName(pattern).c_str(), FindExInfoBasic, &found,
                                      FindExSearchNameMatch, nullptr, 0);
    if (h == INVALID_HANDLE_VALUE)
        return names;
    do {
        const std::wstring_view name(found.cFileName);
        if (name == L"." || name == L"..")
            continue;
        if (WildcardMatch(namePattern, Upper(name))) {
            names.push_back(win::Narrow(name));
            if (regular)
                regular->push_back(0);  // the reader asks for itself here
        }
    } while (FindNextFileW(h, &found));
    FindClose(h);
    return names;
}

bool EntryExists(const std::string& folder, const std::string& name)
{
    if (name.empty() || name.find_first_of("/\\:*?\"<>|") != std::string::npos)
        return false;
    // The entry itself, not what a link points to.
    return GetFileAttributesW(win::SystemName(WinJoin(folder, name)).c_str()) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace zel::platform
