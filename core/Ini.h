// Windows-profile style INI access: each call re-reads or rewrites the file by name.
//
// File form: lines end in CR, LF or CRLF; a byte-order mark at the start is
// skipped (and kept) and gives the character set: the UTF-8 mark UTF-8, the
// UTF-16 LE mark UTF-16 LE, where every rule here holds for characters
// instead of bytes; lines starting with ';' or '#' are comments; names
// and values are trimmed of blanks; a value in one pair of matching quotes
// (' or ") reads without them; the first of duplicate sections or keys wins;
// keys before the first section header belong to no section.
// Lines added by a write end with the file's first line ending (LF for a new
// file on POSIX, CRLF on Windows); a new section gets no blank line before it.
#pragma once

#include <stdexcept>
#include <string>

namespace zel {

// "Unable to write to <file>", the file named as the caller named it; raised
// by every write that could not be stored.
class IniWriteError : public std::runtime_error {
public:
    explicit IniWriteError(const std::string& fileName);
    // The same error, with why on a line of its own: "Unable to write to
    // <file>\n<reason>" (the system's words for a failed write); without a
    // reason, the plain form.
    IniWriteError(const std::string& fileName, const std::string& reason);
    const std::string& fileName() const { return fileName_; }

private:
    std::string fileName_;
};

// Section and key names match without regard to ASCII case. A missing file,
// section or key yields the default. Text is UTF-8 here; a file that begins
// with the UTF-8 byte-order mark holds UTF-8 too, one with the UTF-16 LE mark
// UTF-16 LE (a lone surrogate in a value reads as U+FFFD), any other file the
// character set of platform/IniText.h (on Windows the ANSI code page).
std::string IniReadString(const std::string& fileName, const std::string& section,
                          const std::string& key, const std::string& defaultValue);

// "0x"/"0X" hex when longer than two characters, "$" hex, else decimal with
// an optional sign; anything that is not a valid 32-bit integer gives the default.
int IniReadInteger(const std::string& fileName, const std::string& section,
                   const std::string& key, int defaultValue);

// Changes only the addressed value (or appends the key / section); every other
// byte of the file stays. The file is replaced atomically (see
// platform/FileRewrite.h). A value with blanks at either end, or in a pair of
// quotes, is stored quoted so it reads back as written. Throws IniWriteError,
// leaving the file as it was, also for a value with a line break and for a
// section or key name that could not be read back (empty, blanks at an end, a
// line break, ']' in a section, '=' in a key or a key starting with ';', '#' or '[').
// A value that the file's character set cannot represent (for UTF-16, bytes
// that are no valid UTF-8) is refused with an IniWriteError that names it,
// and nothing is written; a UTF-16 file keeps its mark, every other unit and
// an odd last byte.
void IniWriteString(const std::string& fileName, const std::string& section,
                    const std::string& key, const std::string& value);
void IniWriteInteger(const std::string& fileName, const std::string& section,
                     const std::string& key, int value);
// "Unable to read <file>: <the system's reason>" when the file is there but
// cannot be read (another program holds it locked, no permission), so that
// every read yields the default; empty when it can be read or is missing.
std::string IniReadProblem(const std::string& fileName);

// Whether the file's character set can represent `value`, so that a write of
// it is not refused for that.
bool IniCanRepresent(const std::string& fileName, const std::string& value);

}  // namespace zel
