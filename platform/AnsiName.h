// Names handed to an 8-bit Windows program: FunnyMu reads its command line
// in the system's ANSI code page, so a name outside it arrives as another
// name (best fit) or as question marks.
#pragma once

#include <optional>
#include <string>

namespace zel::platform {

// True when the UTF-8 `name` reaches such a program exactly as it is. On
// Windows: the system's ANSI code page, without best fit. Elsewhere: the
// code page Wine takes from the locale, where that is known; where it is
// not, only names in ASCII.
bool SurvivesAnsiCodePage(const std::string& name);

#ifdef _WIN32
// The whole name in its 8.3 short form, each component that has one
// shortened; nothing when the file cannot be found.
std::optional<std::string> ShortPathName(const std::string& path);
// The whole name with each 8.3 short component in its long form; nothing
// when the file cannot be found.
std::optional<std::string> LongPathName(const std::string& path);
// The last component of the file's 8.3 short name; nothing when the file
// cannot be found. Where the file system keeps no short names it is the
// long name itself.
std::optional<std::string> ShortFileName(const std::string& path);
#else
// The ANSI code page Wine takes from this locale value (LC_ALL, LC_CTYPE or
// LANG), where known: 1250 to 1257 for the languages written with them; 0
// when unknown.
int WineAnsiCodePage(const std::string& locale);
#endif

}  // namespace zel::platform
