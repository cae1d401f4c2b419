// The character set of the two INI files where they carry no byte-order mark
// (one that does holds UTF-8 or UTF-16 LE, which the core handles itself,
// the same on every system). Inside,
// text is UTF-8. On Windows such a file is read and written in the system's
// ANSI code page, the rule Windows' own profile functions follow: the
// emulator is an 8-bit program and reads its file that way. On POSIX the
// file holds the same bytes.
#pragma once

#include <string>

namespace zel::platform {

// File bytes -> UTF-8.
std::string IniTextToUtf8(const std::string& bytes);

// UTF-8 -> file bytes. False when the code page has no character for part of
// `utf8` (nothing is substituted).
bool Utf8ToIniText(const std::string& utf8, std::string& bytes);

// The files' character set for messages, e.g. "code page 1252".
std::string IniTextCharset();

}  // namespace zel::platform
