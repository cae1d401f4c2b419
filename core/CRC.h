// Standard (IEEE 802.3, reflected 0xEDB88320) CRC-32.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace zel {

// Neither presets nor complements: callers pass 0xFFFFFFFF first and complement
// the final value. count 0 returns crc unchanged; calls chain.
std::uint32_t CalcCRC32(std::uint32_t crc, const void* data, std::size_t count);

// The byte-at-a-time table algorithm; the reference the fast path must equal.
std::uint32_t CalcCRC32Bytewise(std::uint32_t crc, const void* data, std::size_t count);

// CRC-32 of a whole regular file, opened read-only and streamed with bounded
// memory. On false `crc` is untouched (missing, unreadable, not a regular
// file, read error, or the file delivered fewer bytes than its size).
bool FileCRC32(const std::string& fileName, std::uint32_t& crc);

}  // namespace zel
