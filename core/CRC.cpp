#include "CRC.h"
#include "CRCPaths.h"

#include "platform/FileRead.h"

#include <array>
#include <bit>
#include <cstring>
#include <memory>
#include <new>

#if defined(__x86_64__)
#  if defined(__GNUC__)
#    include <immintrin.h>
#    define ZEL_CRC_HAVE_CLMUL 1
#  endif
#endif

namespace zel {

namespace {

// tables[0] is the classic byte table; tables[k][n] is the register change of
// byte n followed by k zero bytes, which lets one step consume 16 bytes.
using CrcTables = std::array<std::array<std::uint32_t, 256>, 16>;

constexpr CrcTables MakeTables()
{
    CrcTables t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k)
            c = (c & 1u) ? (0xEDB88320u ^ (c >> 1)) : (c >> 1);
        t[0][n] = c;
    }
    for (std::size_t k = 1; k < t.size(); ++k)
        for (std::size_t n = 0; n < 256; ++n)
            t[k][n] = (t[k - 1][n] >> 8) ^ t[0][t[k - 1][n] & 0xFFu];
    return t;
}

constexpr CrcTables kTables = MakeTables();

static_assert(kTables[0][0] == 0x00000000u);
static_assert(kTables[0][1] == 0x77073096u);
static_assert(kTables[0][255] == 0x2D02EF8Du);

inline std::uint32_t LoadLE32(const unsigned char* p)
{
    std::uint32_t v;
    std::memcpy(&v, p, sizeof v);
    if constexpr (std::endian::native == std::endian::big)
        v = ((v & 0xFFu) << 24) | ((v & 0xFF00u) << 8) | ((v >> 8) & 0xFF00u) | (v >> 24);
    return v;
}

inline std::uint32_t Bytewise(std::uint32_t crc, const unsigned char* p, std::size_t n)
{
    const auto& t = kTables[0];
    while (n--)
        crc = (crc >> 8) ^ t[(crc ^ *p++) & 0xFFu];
    return crc;
}

std::uint32_t Slicing16(std::uint32_t crc, const unsigned char* p, std::size_t n)
{
    const auto& t = kTables;
    while (n >= 16) {
        const std::uint32_t a = LoadLE32(p) ^ crc;
        const std::uint32_t b = LoadLE32(p + 4);
        const std::uint32_t c = LoadLE32(p + 8);
        const std::uint32_t d = LoadLE32(p + 12);
        crc = t[15][a & 0xFFu] ^ t[14][(a >> 8) & 0xFFu] ^ t[13][(a >> 16) & 0xFFu] ^ t[12][a >> 24]
            ^ t[11][b & 0xFFu] ^ t[10][(b >> 8) & 0xFFu] ^ t[9][(b >> 16) & 0xFFu] ^ t[8][b >> 24]
            ^ t[7][c & 0xFFu] ^ t[6][(c >> 8) & 0xFFu] ^ t[5][(c >> 16) & 0xFFu] ^ t[4][c >> 24]
            ^ t[3][d & 0xFFu] ^ t[2][(d >> 8) & 0xFFu] ^ t[1][(d >> 16) & 0xFFu] ^ t[0][d >> 24];
        p += 16;
        n -= 16;
    }
    return Bytewise(crc, p, n);
}

#ifdef ZEL_CRC_HAVE_CLMUL

__attribute__((target("pclmul,sse4.1")))
inline __m128i Load128(const unsigned char* q)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(q));
}

// acc * x^128 + next, with k holding the two fold constants.
__attribute__((target("pclmul,sse4.1")))
inline __m128i Fold16(__m128i acc, __m128i k, __m128i next)
{
    const __m128i lo = _mm_clmulepi64_si128(acc, k, 0x00);
    const __m128i hi = _mm_clmulepi64_si128(acc, k, 0x11);
    return _mm_xor_si128(_mm_xor_si128(hi, lo), next);
}

// Folding with carry-less multiplication: four 128-bit lanes are folded
// forward 512 bits at a time, then into one lane, then Barrett-reduced to 32
// bits. Constants are powers of x modulo the bit-reflected polynomial.
// Takes n >= 64 with n a multiple of 16.
__attribute__((target("pclmul,sse4.1")))
std::uint32_t FoldClmul(std::uint32_t crc, const unsigned char* p, std::size_t n)
{
    alignas(16) static const std::uint64_t k1k2[2] = {0x0154442bd4u, 0x01c6e41596u};  // x^(512+32), x^(512-32)
    alignas(16) static const std::uint64_t k3k4[2] = {0x01751997d0u, 0x00ccaa009eu};  // x^(128+32), x^(128-32)
    alignas(16) static const std::uint64_t k5k0[2] = {0x0163cd6124u, 0};              // x^64
    alignas(16) static const std::uint64_t poly[2] = {0x01db710641u, 0x01f7011641u};  // P', mu'

    __m128i x1 = Load128(p);
    __m128i x2 = Load128(p + 16);
    __m128i x3 = Load128(p + 32);
    __m128i x4 = Load128(p + 48);
    x1 = _mm_xor_si128(x1, _mm_cvtsi32_si128(static_cast<int>(crc)));
    p += 64;
    n -= 64;

    __m128i k = _mm_load_si128(reinterpret_cast<const __m128i*>(k1k2));
    while (n >= 64) {
        x1 = Fold16(x1, k, Load128(p));
        x2 = Fold16(x2, k, Load128(p + 16));
        x3 = Fold16(x3, k, Load128(p + 32));
        x4 = Fold16(x4, k, Load128(p + 48));
        p += 64;
        n -= 64;
    }

    k = _mm_load_si128(reinterpret_cast<const __m128i*>(k3k4));
    x1 = Fold16(x1, k, x2);
    x1 = Fold16(x1, k, x3);
    x1 = Fold16(x1, k, x4);
    while (n >= 16) {
        x1 = Fold16(x1, k, Load128(p));
        p += 16;
        n -= 16;
    }

    // 128 -> 64 bits.
    const __m128i mask32 = _mm_setr_epi32(~0, 0, ~0, 0);
    __m128i t = _mm_clmulepi64_si128(x1, k, 0x10);
    x1 = _mm_xor_si128(_mm_srli_si128(x1, 8), t);
    k = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(k5k0));
    t = _mm_srli_si128(x1, 4);
    x1 = _mm_clmulepi64_si128(_mm_and_si128(x1, mask32), k, 0x00);
    x1 = _mm_xor_si128(x1, t);

    // Barrett reduction 64 -> 32 bits.
    k = _mm_load_si128(reinterpret_cast<const __m128i*>(poly));
    t = _mm_clmulepi64_si128(_mm_and_si128(x1, mask32), k, 0x10);
    t = _mm_clmulepi64_si128(_mm_and_si128(t, mask32), k, 0x00);
    x1 = _mm_xor_si128(x1, t);
    return static_cast<std::uint32_t>(_mm_extract_epi32(x1, 1));
}

bool DetectClmul()
{
    __builtin_cpu_init();
    return __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("sse4.1");
}

const bool kHaveClmul = DetectClmul();

#endif  // ZEL_CRC_HAVE_CLMUL

// Below this the folding set-up costs more than it saves.
constexpr std::size_t kClmulMin = 64;

// The bigger the chunk, the fewer reads; 1 MiB keeps memory small for any
// file size. Files up to kStackBuffer bytes are read without touching the heap.
constexpr std::size_t kChunk = std::size_t{1} << 20;
constexpr std::size_t kStackBuffer = 64 * 1024;

bool StreamCRC(platform::ReadOnlyFile& file, std::uint64_t size, unsigned char* buf, std::size_t bufSize,
               std::uint32_t& reg)
{
    std::uint64_t left = size;
    while (left > 0) {
        const std::size_t want = left < bufSize ? static_cast<std::size_t>(left) : bufSize;
        // Fewer bytes than the size promised: the file shrank under us.
        if (file.ReadFull(buf, want) != static_cast<std::ptrdiff_t>(want))
            return false;
        reg = CalcCRC32(reg, buf, want);
        left -= want;
    }
    return true;
}

}  // namespace

std::uint32_t CalcCRC32Bytewise(std::uint32_t crc, const void* data, std::size_t count)
{
    if (count == 0)
        return crc;
    return Bytewise(crc, static_cast<const unsigned char*>(data), count);
}

namespace crc_paths {

std::uint32_t Slicing16(std::uint32_t crc, const void* data, std::size_t count)
{
    if (count == 0)
        return crc;
    return zel::Slicing16(crc, static_cast<const unsigned char*>(data), count);
}

bool HaveClmul()
{
#ifdef ZEL_CRC_HAVE_CLMUL
    return kHaveClmul;
#else
    return false;
#endif
}

std::uint32_t Clmul(std::uint32_t crc, const void* data, std::size_t count)
{
    auto p = static_cast<const unsigned char*>(data);
#ifdef ZEL_CRC_HAVE_CLMUL
    if (count >= kClmulMin) {
        const std::size_t body = count & ~std::size_t{15};
        crc = FoldClmul(crc, p, body);
        p += body;
        count -= body;
    }
#endif
    return count == 0 ? crc : Bytewise(crc, p, count);
}

}  // namespace crc_paths

std::uint32_t CalcCRC32(std::uint32_t crc, const void* data, std::size_t count)
{
    if (count == 0)
        return crc;
#ifdef ZEL_CRC_HAVE_CLMUL
    if (kHaveClmul && count >= kClmulMin)
        return crc_paths::Clmul(crc, data, count);
#endif
    return Slicing16(crc, static_cast<const unsigned char*>(data), count);
}

namespace {

// Reads exactly the size the file had when opened: bytes appended while we
// read are not part of the checksum, bytes missing make it fail.
bool FileCRC32Of(platform::ReadOnlyFile& file, std::uint32_t& crc)
{
    try {
        const std::uint64_t size = file.Size();
        std::uint32_t reg = 0xFFFFFFFFu;
        if (size <= kStackBuffer) {
            unsigned char buf[kStackBuffer];
            if (!StreamCRC(file, size, buf, sizeof buf, reg))
                return false;
        } else {
            const std::size_t bufSize = size < kChunk ? static_cast<std::size_t>(size) : kChunk;
            std::unique_ptr<unsigned char[]> buf(new (std::nothrow) unsigned char[bufSize]);
            if (!buf)
                return false;
            if (size > kChunk)
                file.ExpectSequentialRead();
            if (!StreamCRC(file, size, buf.get(), bufSize, reg))
                return false;
        }
        crc = ~reg;
        return true;
    } catch (...) {
        return false;
    }
}

}  // namespace

bool FileCRC32(const std::string& fileName, std::uint32_t& crc)
{
    platform::ReadOnlyFile file;
    return file.Open(fileName) && FileCRC32Of(file, crc);
}

struct FolderCRC32::State {
    platform::ReadFolder folder;  // the folder part, or the working directory
    std::string namePrefix;       // what of the prefix follows the folder part
    std::string path;             // reused name buffer
};

FolderCRC32::FolderCRC32(const std::string& prefix) : state_(std::make_unique<State>())
{
    state_->namePrefix = prefix;
    const auto slash = prefix.rfind('/');
    if (slash == std::string::npos)
        return;  // names are relative to the working directory already
    // A folder we cannot open: every file goes by its full name, as in
    // FileCRC32, and fails or succeeds the same way.
    if (state_->folder.Open(prefix.substr(0, slash + 1)))
        state_->namePrefix.erase(0, slash + 1);
}

FolderCRC32::~FolderCRC32() = default;

bool FolderCRC32::File(const std::string& name, std::uint32_t& crc, bool listedRegular)
{
    State& s = *state_;
    platform::ReadOnlyFile file;
    if (s.namePrefix.empty())
        return file.Open(s.folder, name, listedRegular) && FileCRC32Of(file, crc);
    // A prefix without its final '/' makes another name than the one listed:
    // what the listing said of `name` says nothing of it.
    s.path.assign(s.namePrefix).append(name);
    return file.Open(s.folder, s.path) && FileCRC32Of(file, crc);
}

namespace {

// The product of two polynomials modulo the CRC's, both in the reflected
// order the checksum uses (bit 31 is x^0).
std::uint32_t MultiplyModP(std::uint32_t a, std::uint32_t b)
{
    std::uint32_t product = 0;
    for (std::uint32_t bit = 1u << 31; bit != 0; bit >>= 1) {
        if (a & bit)
            product ^= b;
        b = (b & 1u) ? (b >> 1) ^ 0xEDB88320u : b >> 1;
    }
    return product;
}

// x^(8 * bytes) modulo the CRC's polynomial, by repeated squaring.
std::uint32_t ShiftForBytes(std::uint64_t bytes)
{
    std::uint32_t result = 1u << 31;  // 1
    std::uint32_t square = 1u << 23;  // x^8: one byte
    for (; bytes != 0; bytes >>= 1) {
        if (bytes & 1u)
            result = MultiplyModP(result, square);
        square = MultiplyModP(square, square);
    }
    return result;
}

}  // namespace

std::uint32_t CombineCRC32(std::uint32_t crcA, std::uint32_t crcB, std::uint64_t lengthB)
{
    // The pre- and post-conditioning cancel out: A's register is carried
    // over B's bytes as if they were zeros, and B's own checksum added.
    return MultiplyModP(ShiftForBytes(lengthB), crcA) ^ crcB;
}

}  // namespace zel
