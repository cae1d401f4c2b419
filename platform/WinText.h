// Windows builds only: text is UTF-8 inside and UTF-16 at every system call.
#pragma once

#include <string>
#include <string_view>

namespace zel::platform::win {

// Bytes that are not valid UTF-8 become U+FFFD (such a name names no file).
std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view utf16);

// The full name GetFullPathNameW makes of `path`; a verbatim "\\?\" name
// as it is (the system itself leaves it alone), and `path` itself where
// there is none.
std::wstring FullName(const std::wstring& path);

// The UTF-16 name to hand a system call for `utf8`: as given while its full
// name is short enough for plain calls, else that full name in its verbatim
// form (WinLongPathForm), which works at any length.
std::wstring SystemName(std::string_view utf8);

// The system's message for a Windows error code, without the trailing line
// break; empty when the system has none. Its inserts stay as they are
// ("%1"): the caller fills them (FilledInserts in core/ErrorText.h).
std::string ErrorMessage(unsigned long code);

}  // namespace zel::platform::win
