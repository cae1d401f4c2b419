/*
 * Sorts Windows path names into kinds by spelling alone, without asking the system, and builds on
 * that to find the end of the root, join names and switch between the plain and the verbatim
 * "\\?\" form. WinRootLength rests on WinPathKindOf; WinStartForm takes its name from WinPlainForm
 * and measures it against the caller's limit. Lengths are counted in UTF-16 units, while the
 * strings hold UTF-8.
 */
#include "WinPath.h"

#include "AsciiCase.h"

namespace zel::platform {

namespace {

bool IsSeparator(char c)
{
    return c == '/' || c == '\\';
}

constexpr std::string_view kVerbatimPrefix = "\\\\?\\";

bool IsVerbatim(std::string_view path)
{
    // Only backslashes match: "//?/C:/" is not verbatim, and WinPathKindOf calls it Device.
    return path.substr(0, kVerbatimPrefix.size()) == kVerbatimPrefix;
}

bool IsDriveLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// "X:" at the start of `path`.
bool HasDrive(std::string_view path)
{
    return path.size() >= 2 && path[1] == ':' && IsDriveLetter(path[0]);
}

// "UNC\" at the start of what follows a verbatim prefix.
bool IsVerbatimUnc(std::string_view rest)
{
    return rest.size() >= 4 && EqualNoCase(rest.substr(0, 3), "UNC") && rest[3] == '\\';
}

// Past the part that starts at `pos` and the separator that ends it.
std::size_t PastPart(std::string_view path, std::size_t pos, bool backslashOnly)
{
    // Without a further separator this stops at the path's end. In verbatim names '/' is an
    // ordinary character, hence `backslashOnly`.
    while (pos < path.size() && !(backslashOnly ? path[pos] == '\\' : IsSeparator(path[pos])))
        ++pos;
    return pos < path.size() ? pos + 1 : pos;
}

// "server\share\" from `pos` on.
std::size_t PastServerAndShare(std::string_view path, std::size_t pos, bool backslashOnly)
{
    // In "\\srv\share\dir" from 2, the server part ends at 6 and the share part at 12.
    return PastPart(path, PastPart(path, pos, backslashOnly), backslashOnly);
}

std::string WithBackslashes(std::string path)
{
    for (char& c : path)
        if (c == '/')
            c = '\\';
    return path;
}

}  // namespace

WinPathKind WinPathKindOf(std::string_view path)
{
    // Tested first, since a verbatim name would also pass the Device test below.
    if (IsVerbatim(path))
        return WinPathKind::Verbatim;
    if (path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1])) {
        // The separator after the third character decides: "\\.\COM1" is a device, "\\.host\share"
        // a server.
        if (path.size() >= 3 && (path[2] == '.' || path[2] == '?') && (path.size() == 3 || IsSeparator(path[3])))
            return WinPathKind::Device;
        return WinPathKind::Unc;
    }
    if (!path.empty() && IsSeparator(path[0]))
        return WinPathKind::RootRelative;
    if (HasDrive(path))
        return path.size() >= 3 && IsSeparator(path[2]) ? WinPathKind::DriveAbsolute : WinPathKind::DriveRelative;
    return WinPathKind::Relative;
}

std::size_t WinRootLength(std::string_view path)
{
    switch (WinPathKindOf(path)) {
    case WinPathKind::Relative: return 0;
    case WinPathKind::DriveRelative: return 2;
    case WinPathKind::RootRelative: return 1;
    case WinPathKind::DriveAbsolute: return 3;
    case WinPathKind::Unc: return PastServerAndShare(path, 2, false);
    case WinPathKind::Device: return path.size() <= 4 ? path.size() : PastPart(path, 4, false);
    case WinPathKind::Verbatim: break;
    }
    const std::string_view rest = path.substr(kVerbatimPrefix.size());
    if (IsVerbatimUnc(rest))
        return PastServerAndShare(path, kVerbatimPrefix.size() + 4, true);
    // "\\?\C:\dir" gives 4 + 3 = 7; "\\?\C:" gives 4 + 2 = 6.
    if (HasDrive(rest))
        return kVerbatimPrefix.size() + (rest.size() >= 3 && rest[2] == '\\' ? 3 : 2);
    return PastPart(path, kVerbatimPrefix.size(), true);  // a volume: "\\?\Volume{...}\"
}

std::string WinJoin(const std::string& folder, const std::string& name)
{
    // "C:" is drive C's current folder: "C:name" lies in it, "C:/name" in the root.
    if (folder.empty() || IsSeparator(folder.back()) || (folder.size() == 2 && HasDrive(folder)))
        return folder + name;
    // A verbatim name takes '/' literally, so only a backslash can separate there.
    return folder + (IsVerbatim(folder) ? '\\' : '/') + name;
}

// Counts the bytes that start a character and skips continuation bytes: "ő" is C5 91 and counts
// once. A start byte of F0 or above counts twice.
std::size_t Utf16Length(std::string_view utf8)
{
    std::size_t n = 0;
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte & 0xC0) != 0x80)
            ++n;
        if (byte >= 0xF0)
            ++n;  // beyond the first plane: a surrogate pair
    }
    return n;
}

// Changes only full names over the limit. "\\srv\share\x" loses its first two characters and
// becomes "\\?\UNC\srv\share\x"; slashes are turned because the verbatim form no longer takes them
// as separators.
std::string WinLongPathForm(const std::string& fullPath)
{
    const WinPathKind kind = WinPathKindOf(fullPath);
    if ((kind != WinPathKind::DriveAbsolute && kind != WinPathKind::Unc) || Utf16Length(fullPath) <= kWinPlainPathLimit)
        return fullPath;
    if (kind == WinPathKind::Unc)
        return "\\\\?\\UNC\\" + WithBackslashes(fullPath.substr(2));
    return "\\\\?\\" + WithBackslashes(fullPath);
}

namespace {

// The plain spelling of a verbatim drive or UNC name, if it names the same
// folder: the system would drop a trailing '.' or ' ' of a part, take "."
// and ".." as steps and '/' as a separator.
std::optional<std::string> PlainSpelling(const std::string& verbatim)
{
    const std::string rest = verbatim.substr(kVerbatimPrefix.size());
    std::string plain;
    if (HasDrive(rest))
        plain = rest;
    else if (IsVerbatimUnc(rest))
        plain = "\\\\" + rest.substr(4);
    else
        return std::nullopt;
    std::size_t start = WinRootLength(plain);
    // "\\?\C:\a\b" passes and becomes "C:\a\b"; "\\?\C:\a.\b" is refused, since the plain name
    // would lose the dot of "a.".
    while (start < plain.size()) {
        std::size_t end = plain.find('\\', start);
        if (end == std::string::npos)
            end = plain.size();
        const std::string_view part(plain.data() + start, end - start);
        if (part == "." || part == ".." || part.find('/') != std::string_view::npos
            || (!part.empty() && (part.back() == '.' || part.back() == ' ')))
            return std::nullopt;
        start = end + 1;
    }
    return plain;
}

}  // namespace

std::string WinPlainForm(const std::string& fullPath)
{
    if (WinPathKindOf(fullPath) == WinPathKind::Verbatim) {
        if (std::optional<std::string> plain = PlainSpelling(fullPath))
            return *plain;
    }
    return fullPath;
}

// One closing separator is left out of the count unless it belongs to the root: "C:\Games\"
// measures 8, "C:\" measures 3. The returned name keeps it. A name that has to stay verbatim is
// measured with its prefix.
std::optional<std::string> WinStartForm(const std::string& fullPath, std::size_t limit)
{
    std::string form = WinPlainForm(fullPath);
    std::string_view measured = form;
    if (measured.size() > WinRootLength(measured) && IsSeparator(measured.back()))
        measured.remove_suffix(1);
    if (Utf16Length(measured) > limit)
        return std::nullopt;
    return form;
}

}  // namespace zel::platform
