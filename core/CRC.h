// Standard (IEEE 802.3, reflected 0xEDB88320) CRC-32.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace zel {

// Neither presets nor complements: callers pass 0xFFFFFFFF first and complement
// the final value. count 0 returns crc unchanged; calls chain.
std::uint32_t CalcCRC32(std::uint32_t crc, const void* data, std::size_t count);

// The byte-at-a-time table algorithm; the reference the fast path must equal.
std::uint32_t CalcCRC32Bytewise(std::uint32_t crc, const void* data, std::size_t count);

// The checksum of A followed by B from the checksums of each (both final,
// complemented values) and B's length: how a cartridge listed as several
// chips gets the checksum of the whole file, the chips in offset order.
std::uint32_t CombineCRC32(std::uint32_t crcA, std::uint32_t crcB, std::uint64_t lengthB);

// CRC-32 of a whole regular file, opened read-only and streamed with bounded
// memory. On false `crc` is untouched (missing, unreadable, not a regular
// file, read error, or the file delivered fewer bytes than its size). An
// entry that is not a regular file is never opened.
bool FileCRC32(const std::string& fileName, std::uint32_t& crc);

// FileCRC32 for many files of one folder: File(name) gives exactly what
// FileCRC32(prefix + name) gives, but the folder part of `prefix` (up to its
// last '/') is opened once and each file relative to it, which spares the
// kernel walking the folder's path again for every file.
class FolderCRC32 {
public:
    explicit FolderCRC32(const std::string& prefix);
    ~FolderCRC32();
    FolderCRC32(const FolderCRC32&) = delete;
    FolderCRC32& operator=(const FolderCRC32&) = delete;

    // listedRegular: the folder's listing said "regular file" of `name` (see
    // platform ListDirectory), so the kind is checked only once opened. It
    // counts only where prefix + name is that entry (the prefix ends in '/'
    // or is empty); any other name is checked before it is opened.
    bool File(const std::string& name, std::uint32_t& crc, bool listedRegular = false);

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace zel
