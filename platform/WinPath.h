// Windows path names as text (UTF-8): their kinds, joins and the forms the
// system calls take. Pure, so the rules hold, and are tested, on any system.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace zel::platform {

enum class WinPathKind {
    Relative,       // "emu\", "."
    DriveRelative,  // "C:emu\": against drive C's current folder
    RootRelative,   // "\emu\", "/emu/": on the current folder's drive
    DriveAbsolute,  // "C:\emu\"
    Unc,            // "\\server\share\emu\"
    Verbatim,       // "\\?\C:\emu\", "\\?\UNC\server\share\": handed to the system as they are
    Device,         // "\\.\X", "//?/X": a device name, still normalised like any other
};

WinPathKind WinPathKindOf(std::string_view path);

// How many leading characters name the root: "C:\" 3, "C:" 2, "\" 1,
// "\\server\share\" all of it, "\\?\C:\" 7, "\\?\UNC\server\share\" all of
// it; 0 for a relative name. The separator after the root counts.
std::size_t WinRootLength(std::string_view path);

// folder and name as one name: nothing between them when folder is empty or
// ends in a separator, else '/' - or '\' after a verbatim folder, which
// takes no '/'.
std::string WinJoin(const std::string& folder, const std::string& name);

// Up to this many UTF-16 characters a name works with every plain call
// (CreateDirectoryW's limit, MAX_PATH less room for an 8.3 name); a longer
// one needs the verbatim form.
inline constexpr std::size_t kWinPlainPathLimit = 247;

// Characters a name has in UTF-16, the unit of the system's limits.
std::size_t Utf16Length(std::string_view utf8);

// A full name (drive-absolute or UNC, as GetFullPathNameW gives it) in the
// form the system takes at any length: as it is up to kWinPlainPathLimit,
// longer ones verbatim ("C:/a" -> "\\?\C:\a", "\\s\sh\a" -> "\\?\UNC\s\sh\a",
// '/' turned to '\'). Verbatim and device names, and names that are not
// full, come back unchanged: a relative name is resolved first.
std::string WinLongPathForm(const std::string& fullPath);

// A full name with a verbatim drive or UNC name in its plain spelling where
// that names the same (no part ending in '.' or ' ', no "." or ".." part, no
// '/'):
// "\\?\C:\a" -> "C:\a", "\\?\UNC\s\sh\a" -> "\\s\sh\a". Others as they are.
std::string WinPlainForm(const std::string& fullPath);

// CreateProcessW takes neither the program's name nor its working folder
// longer than MAX_PATH allows, whatever the manifest says: the name with its
// final zero, the folder with its trailing '\' too.
inline constexpr std::size_t kWinProgramNameLimit = 259;
inline constexpr std::size_t kWinWorkingFolderLimit = 258;

// A full name (as WinLongPathForm gives it) in the form CreateProcessW takes
// for the program or its working folder: WinPlainForm - the verbatim form
// lends no length there, and an old program joins relative names to its
// working folder with '/'. Nothing when that is longer than `limit`, a
// trailing '\' not counted.
std::optional<std::string> WinStartForm(const std::string& fullPath, std::size_t limit);

}  // namespace zel::platform
