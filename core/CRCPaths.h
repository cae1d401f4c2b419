// The individual CRC-32 code paths behind CalcCRC32, for tests and benchmarks.
// Same contract as CalcCRC32 (no preset, no complement, chainable).
#pragma once

#include <cstddef>
#include <cstdint>

namespace zel::crc_paths {

// Portable slicing-by-16; what CalcCRC32 runs on processors without
// carry-less multiplication.
std::uint32_t Slicing16(std::uint32_t crc, const void* data, std::size_t count);

// True when this build and this processor have the PCLMULQDQ folding path.
bool HaveClmul();

// The folding path for any count (short runs and tails go byte-wise). Call only
// when HaveClmul() is true.
std::uint32_t Clmul(std::uint32_t crc, const void* data, std::size_t count);

}  // namespace zel::crc_paths
