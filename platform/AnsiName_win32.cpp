/*
 * Tells whether a name passes through the system's ANSI code page unchanged, by converting it
 * there and back, and looks up the short or long form of a file's name. The lookups share one
 * helper that calls the system function twice, first for the size and then for the text.
 * ShortFileName builds on ShortPathName and keeps only the last component.
 */
#include "AnsiName.h"

#include "WinText.h"

#include <windows.h>

namespace zel::platform {

bool SurvivesAnsiCodePage(const std::string& name)
{
    const std::wstring wide = win::Widen(name);
    // WideCharToMultiByte fails for a length of zero, and for UTF-8 it does not accept the
    // usedDefault pointer, so both cases are settled before it is called.
    if (wide.empty() || GetACP() == CP_UTF8)
        return true;
    BOOL usedDefault = FALSE;
    const int n = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), static_cast<int>(wide.size()),
                                      nullptr, 0, nullptr, &usedDefault);
    if (n <= 0 || usedDefault)
        return false;
    std::string ansi(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), static_cast<int>(wide.size()), ansi.data(), n,
                        nullptr, &usedDefault);
    // Back again: the program must see the very same name.
    const int m = MultiByteToWideChar(CP_ACP, 0, ansi.data(), n, nullptr, 0);
    std::wstring back(static_cast<std::size_t>(m > 0 ? m : 0), L'\0');
    if (m > 0)
        MultiByteToWideChar(CP_ACP, 0, ansi.data(), n, back.data(), m);
    return !usedDefault && back == wide;
}

namespace {

// One of the system's name conversions (GetShortPathNameW, GetLongPathNameW),
// which first tell the size they need; nothing when the file is not found.
template <class Convert>
std::optional<std::string> ConvertedName(const std::wstring& wide, Convert convert)
{
    const DWORD n = convert(wide.c_str(), nullptr, 0);
    if (n == 0)
        return std::nullopt;
    std::wstring converted(n, L'\0');
    const DWORD got = convert(wide.c_str(), converted.data(), n);
    // The size in n counts the terminating null but got does not: a 12-character name gives 13,
    // then 12. A result of n or more means the name grew between the calls and did not fit.
    if (got == 0 || got >= n)
        return std::nullopt;
    converted.resize(got);
    return win::Narrow(converted);
}

}  // namespace

std::optional<std::string> ShortPathName(const std::string& path)
{
    return ConvertedName(win::SystemName(path), GetShortPathNameW);
}

std::optional<std::string> LongPathName(const std::string& path)
{
    return ConvertedName(win::Widen(path), GetLongPathNameW);
}

std::optional<std::string> ShortFileName(const std::string& path)
{
    const std::optional<std::string> shortPath = ShortPathName(path);
    if (!shortPath)
        return std::nullopt;
    const auto sep = shortPath->find_last_of("/\\");
    std::string last = sep == std::string::npos ? *shortPath : shortPath->substr(sep + 1);
    // A path that ends in a separator has no last component.
    if (last.empty())
        return std::nullopt;
    return last;
}

}  // namespace zel::platform
