/*
 * Converts between the ANSI code page and UTF-8 by way of UTF-16, the form both Windows conversion
 * functions share. Writing is the strict direction: it refuses what the code page cannot hold and
 * checks the result by reading it back through IniTextToUtf8.
 */
#include "IniText.h"
#include "WinText.h"

#include <windows.h>

namespace zel::platform {

std::string IniTextToUtf8(const std::string& bytes)
{
    if (bytes.empty())
        return {};
    const int n = MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), wide.data(), n);
    return win::Narrow(wide);
}

bool Utf8ToIniText(const std::string& utf8, std::string& bytes)
{
    bytes.clear();
    if (utf8.empty())
        return true;
    // Malformed UTF-8 is refused here, so the second call, which passes no such flag, only
    // converts text known to be valid.
    const int wn = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), static_cast<int>(utf8.size()),
                                       nullptr, 0);
    if (wn <= 0)
        return false;
    std::wstring wide(static_cast<std::size_t>(wn), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), wn);
    const UINT cp = GetACP();
    // WideCharToMultiByte rejects a used-default pointer for UTF-8, and the text already has its
    // file form.
    if (cp == CP_UTF8) {
        bytes = utf8;
        return true;
    }
    // No best fit: "ő" must not quietly become "o" and name another folder.
    BOOL lossy = FALSE;
    const int n = WideCharToMultiByte(cp, WC_NO_BEST_FIT_CHARS, wide.data(), wn, nullptr, 0, nullptr, &lossy);
    if (n <= 0 || lossy)
        return false;
    bytes.assign(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(cp, WC_NO_BEST_FIT_CHARS, wide.data(), wn, bytes.data(), n, nullptr, nullptr);
    // A code page without best-fit tables may still map silently: check the
    // round trip.
    return IniTextToUtf8(bytes) == utf8;
}

std::string IniTextCharset()
{
    return "code page " + std::to_string(GetACP());
}

}  // namespace zel::platform
