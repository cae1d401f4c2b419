// Fixtures for tests: temporary folders and files with a chosen CRC-32.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zel::test {

// A fresh folder under $TMPDIR, removed (recursively) on destruction.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    // Path with a trailing '/'.
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + name; }

private:
    std::string path_;
};

// `size` bytes (size >= 4; deterministic filler from `seed`) whose standard
// CRC-32 is `crc`: the last four bytes are computed so the checksum comes out.
std::vector<unsigned char> BytesWithCRC(std::size_t size, std::uint32_t crc, unsigned seed = 1);
void WriteFileWithCRC(const std::string& path, std::size_t size, std::uint32_t crc, unsigned seed = 1);

void WriteFile(const std::string& path, const std::string& content);
// The bytes of a file in UTF-16 LE: the byte-order mark, then `text`'s units
// low byte first (written here, apart from the product's own conversion).
std::string Utf16LeFile(std::u16string_view text);
std::string ReadFile(const std::string& path);
bool FileExists(const std::string& path);
// Names in a folder, "." and ".." left out, sorted; empty when unreadable.
std::vector<std::string> ListDir(const std::string& dir);

// Reference CRC-32 (bitwise, independent of the product's table code).
std::uint32_t ReferenceCRC32(const void* data, std::size_t n);

// True when the immutable attribute can be set on files under `dir`
// (root in a container may lack CAP_LINUX_IMMUTABLE).
bool CanMakeImmutable(const std::string& dir);
// chattr +i / -i; returns success. On Windows only under Wine, on the Unix
// file behind the name.
bool SetImmutable(const std::string& path, bool on);

#ifdef _WIN32
// Wine's name of a file on the Unix side; empty where there is no Wine.
std::string UnixFileName(const std::string& path);
#endif

}  // namespace zel::test
