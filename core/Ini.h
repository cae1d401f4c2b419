// Windows-profile style INI access: each call re-reads or rewrites the file by name.
#pragma once

#include <stdexcept>
#include <string>

namespace zel {

// "Unable to write to <file>"; raised by every write that could not be stored.
class IniWriteError : public std::runtime_error {
public:
    explicit IniWriteError(const std::string& fileName);
    const std::string& fileName() const { return fileName_; }

private:
    std::string fileName_;
};

// Section and key names match without regard to ASCII case. A missing file,
// section or key yields the default.
std::string IniReadString(const std::string& fileName, const std::string& section,
                          const std::string& key, const std::string& defaultValue);

// "0x"/"0X" hex when longer than two characters, "$" hex, else decimal with
// an optional sign; anything that is not a valid 32-bit integer gives the default.
int IniReadInteger(const std::string& fileName, const std::string& section,
                   const std::string& key, int defaultValue);

// Changes only the addressed value (or appends the key / section); every other
// byte of the file stays. The file is replaced atomically. Throws IniWriteError.
void IniWriteString(const std::string& fileName, const std::string& section,
                    const std::string& key, const std::string& value);
void IniWriteInteger(const std::string& fileName, const std::string& section,
                     const std::string& key, int value);

// Parsing half of IniReadInteger, exposed for tests and for callers that
// already hold the text.
int ParseIniInteger(const std::string& text, int defaultValue);

}  // namespace zel
