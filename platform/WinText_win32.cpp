/*
 * Converts text between UTF-8 and UTF-16 and builds on that to prepare names for other Windows
 * calls. SystemName sends a name through Widen and FullName; only one whose full form is too long
 * goes on to WinLongPathForm, which works on UTF-8 and so needs Narrow before it and Widen after.
 * No state is kept between calls.
 */
#include "WinText.h"
#include "WinPath.h"

#include <windows.h>

namespace zel::platform::win {

std::wstring Widen(std::string_view utf8)
{
    // The conversion call fails on a zero length, so empty text is answered here.
    if (utf8.empty())
        return {};
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring out(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), n);
    return out;
}

std::string Narrow(std::wstring_view utf16)
{
    if (utf16.empty())
        return {};
    const int n = WideCharToMultiByte(CP_UTF8, 0, utf16.data(), static_cast<int>(utf16.size()), nullptr, 0,
                                      nullptr, nullptr);
    std::string out(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, utf16.data(), static_cast<int>(utf16.size()), out.data(), n, nullptr,
                        nullptr);
    return out;
}

std::wstring FullName(const std::wstring& path)
{
    if (path.empty() || path.compare(0, 4, L"\\\\?\\") == 0)
        return path;
    std::wstring full(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = GetFullPathNameW(path.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
        if (n == 0)
            return path;
        // On success n leaves the terminator out and is below the buffer size. A 300-character
        // result against the first 260 gives 301 instead, and a second round.
        if (n < full.size()) {
            full.resize(n);
            return full;
        }
        full.resize(n);  // n is the size needed, terminator included
    }
}

std::wstring SystemName(std::string_view utf8)
{
    std::wstring wide = Widen(utf8);
    const std::wstring full = FullName(wide);
    // A short name goes as given, so that it means exactly what it always did.
    if (full.size() <= kWinPlainPathLimit)
        return wide;
    return Widen(WinLongPathForm(Narrow(full)));
}

std::string ErrorMessage(unsigned long code)
{
    wchar_t* text = nullptr;
    const DWORD n = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM
                                       | FORMAT_MESSAGE_IGNORE_INSERTS,
                                   nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    if (n == 0 || !text)
        return {};
    std::wstring_view view(text, n);
    while (!view.empty() && (view.back() == L'\n' || view.back() == L'\r' || view.back() == L' '))
        view.remove_suffix(1);
    // Narrow copies the text, so it has to run before LocalFree releases the buffer that view
    // points into.
    std::string out = Narrow(view);
    LocalFree(text);
    return out;
}

}  // namespace zel::platform::win
