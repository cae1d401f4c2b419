#include "core/CRC.h"
#include "core/CRCPaths.h"

#include "helpers/Guards.h"
#include "helpers/TestFiles.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#ifdef ZELVANI_HAVE_ZLIB
#include <zlib.h>
#endif

namespace {

using zel::CalcCRC32;
using zel::CalcCRC32Bytewise;
using zel::FileCRC32;
using zel::test::ReferenceCRC32;
using zel::test::TempDir;

constexpr std::uint32_t kUntouched = 0xDEADBEEFu;

std::vector<unsigned char> RandomBytes(std::size_t n, unsigned seed)
{
    std::mt19937 rng(seed);
    std::vector<unsigned char> v(n);
    for (auto& b : v)
        b = static_cast<unsigned char>(rng());
    return v;
}

void WriteBytes(const std::string& path, const std::vector<unsigned char>& bytes)
{
    zel::test::WriteFile(path, std::string(bytes.begin(), bytes.end()));
}

using CrcFn = std::uint32_t (*)(std::uint32_t, const void*, std::size_t);

struct NamedPath {
    const char* name;
    CrcFn fn;
};

// Every way the checksum can be computed; the processor decides whether the
// folding path is there to test.
std::vector<NamedPath> Paths()
{
    std::vector<NamedPath> paths = {{"CalcCRC32", &CalcCRC32},
                                    {"Bytewise", &CalcCRC32Bytewise},
                                    {"Slicing16", &zel::crc_paths::Slicing16}};
    if (zel::crc_paths::HaveClmul())
        paths.push_back({"Clmul", &zel::crc_paths::Clmul});
    return paths;
}

TEST(CalcCRC32, StandardValuesOnEveryPath)
{
    const char check[] = "123456789";
    for (const auto& p : Paths()) {
        SCOPED_TRACE(p.name);
        EXPECT_EQ(~p.fn(0xFFFFFFFFu, check, 9), 0xCBF43926u);
        // One byte into a zero register yields its table entry.
        for (const auto& [byte, entry] : {std::pair<unsigned char, std::uint32_t>{0, 0x00000000u},
                                          {1, 0x77073096u},
                                          {255, 0x2D02EF8Du}})
            EXPECT_EQ(p.fn(0, &byte, 1), entry) << int(byte);
    }
}

TEST(CalcCRC32, CountZeroReturnsRunningValue)
{
    const unsigned char byte = 0x5A;
    for (const auto& p : Paths()) {
        SCOPED_TRACE(p.name);
        for (std::uint32_t v : {0u, 1u, 0xFFFFFFFFu, 0x12345678u}) {
            EXPECT_EQ(p.fn(v, &byte, 0), v);
            EXPECT_EQ(p.fn(v, nullptr, 0), v);
        }
    }
}

TEST(CalcCRC32, ChainedCallsEqualOneCall)
{
    const auto data = RandomBytes(600, 7);
    const std::uint32_t whole = CalcCRC32Bytewise(0xFFFFFFFFu, data.data(), data.size());
    for (const auto& p : Paths()) {
        SCOPED_TRACE(p.name);
        EXPECT_EQ(p.fn(0xFFFFFFFFu, data.data(), data.size()), whole);
        for (std::size_t cut = 0; cut <= data.size(); ++cut) {
            const std::uint32_t first = p.fn(0xFFFFFFFFu, data.data(), cut);
            ASSERT_EQ(p.fn(first, data.data() + cut, data.size() - cut), whole) << "cut at " << cut;
        }
    }
}

// The fast paths against the byte-wise table algorithm (and an independent
// bitwise one): every length up to a few hundred bytes at every alignment,
// which crosses all the 16- and 64-byte block edges, then random long runs.
TEST(CalcCRC32, FastPathsEqualBytewise)
{
    const auto buf = RandomBytes(70000 + 16, 11);
    std::mt19937 rng(12345);
    const auto paths = Paths();

    auto check = [&](std::size_t offset, std::size_t len, std::uint32_t start) {
        const unsigned char* p = buf.data() + offset;
        const std::uint32_t expected = CalcCRC32Bytewise(start, p, len);
        for (const auto& path : paths)
            ASSERT_EQ(path.fn(start, p, len), expected) << path.name << " len " << len << " offset " << offset;
    };

    for (std::size_t len = 0; len <= 300; ++len)
        for (std::size_t offset = 0; offset < 16; ++offset)
            check(offset, len, rng());
    for (std::size_t edge : {511, 512, 1023, 1024, 4096, 65536})
        for (std::size_t len = edge - 17; len <= edge + 17; ++len)
            check(rng() % 16, len, rng());
    for (int i = 0; i < 300; ++i)
        check(rng() % 16, rng() % 70001, rng());

    // And the start value matters only through the register: the standard
    // CRC-32 of the whole buffer.
    EXPECT_EQ(~CalcCRC32(0xFFFFFFFFu, buf.data(), buf.size()), ReferenceCRC32(buf.data(), buf.size()));
}

#ifdef ZELVANI_HAVE_ZLIB
TEST(CalcCRC32, AgreesWithZlib)
{
    const auto buf = RandomBytes(200000, 3);
    std::mt19937 rng(99);
    for (int i = 0; i < 200; ++i) {
        const std::size_t offset = rng() % 16;
        const std::size_t len = rng() % (buf.size() - 16);
        const auto z = static_cast<std::uint32_t>(::crc32(0L, buf.data() + offset, static_cast<uInt>(len)));
        ASSERT_EQ(~CalcCRC32(0xFFFFFFFFu, buf.data() + offset, len), z) << "len " << len;
    }
}
#endif

// --- FileCRC32 --------------------------------------------------------------

TEST(FileCRC32, EmptyFileIsZeroAndOverwritesOutput)
{
    TempDir dir;
    zel::test::WriteFile(dir.file("empty.bin"), "");
    std::uint32_t crc = kUntouched;
    EXPECT_TRUE(FileCRC32(dir.file("empty.bin"), crc));
    EXPECT_EQ(crc, 0u);
}

TEST(FileCRC32, MissingFileFailsAndLeavesOutput)
{
    TempDir dir;
    std::uint32_t crc = kUntouched;
    EXPECT_FALSE(FileCRC32(dir.file("nothing.bin"), crc));
    EXPECT_FALSE(FileCRC32(dir.file("nofolder/nothing.bin"), crc));
    EXPECT_FALSE(FileCRC32("", crc));
    EXPECT_EQ(crc, kUntouched);
}

// Sizes around the stack buffer and the read chunk, and a multi-chunk file.
TEST(FileCRC32, MatchesReferenceAcrossBufferSizes)
{
    TempDir dir;
    for (std::size_t size : {std::size_t{1}, std::size_t{3}, std::size_t{4095}, std::size_t{65535},
                             std::size_t{65536}, std::size_t{65537}, std::size_t{1} << 20,
                             (std::size_t{1} << 20) + 1, (std::size_t{5} << 20) + 7}) {
        const auto bytes = RandomBytes(size, static_cast<unsigned>(size));
        const std::string path = dir.file("f" + std::to_string(size) + ".bin");
        WriteBytes(path, bytes);
        std::uint32_t crc = kUntouched;
        ASSERT_TRUE(FileCRC32(path, crc)) << size;
        EXPECT_EQ(crc, ReferenceCRC32(bytes.data(), bytes.size())) << size;
#ifdef ZELVANI_HAVE_ZLIB
        EXPECT_EQ(crc, static_cast<std::uint32_t>(::crc32(0L, bytes.data(), static_cast<uInt>(bytes.size()))))
            << size;
#endif
    }
}

TEST(FileCRC32, NameAndLinksPlayNoPart)
{
    TempDir dir;
    zel::test::WriteFileWithCRC(dir.file("a.bin"), 4096, 0x1C5EA624u);
    zel::test::WriteFileWithCRC(dir.file("copy of a.BIN"), 4096, 0x1C5EA624u);
    ASSERT_EQ(::symlink(dir.file("a.bin").c_str(), dir.file("link.bin").c_str()), 0);
    ASSERT_EQ(::symlink(dir.file("gone.bin").c_str(), dir.file("dangling.bin").c_str()), 0);
    for (const char* name : {"a.bin", "copy of a.BIN", "link.bin"}) {
        std::uint32_t crc = 0;
        EXPECT_TRUE(FileCRC32(dir.file(name), crc)) << name;
        EXPECT_EQ(crc, 0x1C5EA624u) << name;
    }
    std::uint32_t crc = kUntouched;
    EXPECT_FALSE(FileCRC32(dir.file("dangling.bin"), crc));
    EXPECT_EQ(crc, kUntouched);
}

// Read-only files are identified like any other.
TEST(FileCRC32, ReadOnlyFilesAreRead)
{
    TempDir dir;
    const std::string plain = dir.file("readonly.bin");
    zel::test::WriteFileWithCRC(plain, 8192, 0x2E0DDD86u);
    ASSERT_EQ(::chmod(plain.c_str(), 0444), 0);
    std::uint32_t crc = 0;
    EXPECT_TRUE(FileCRC32(plain, crc));
    EXPECT_EQ(crc, 0x2E0DDD86u);

    // Root ignores the mode bits; the immutable attribute refuses writers even
    // to root, so a read-and-write open would fail here.
    if (!zel::test::CanMakeImmutable(dir.path()))
        GTEST_SKIP() << "cannot set the immutable attribute here (no CAP_LINUX_IMMUTABLE?)";
    const std::string locked = dir.file("immutable.bin");
    zel::test::WriteFileWithCRC(locked, 8192, 0x8BED8745u);
    zel::test::ImmutableGuard immutable(locked);
    ASSERT_TRUE(immutable.on());
    const int writable = ::open(locked.c_str(), O_RDWR);
    const bool refusedWrite = writable < 0;
    if (writable >= 0)
        ::close(writable);
    crc = 0;
    const bool ok = FileCRC32(locked, crc);
    immutable.Lift();
    EXPECT_TRUE(refusedWrite) << "immutable file still opened for writing";
    EXPECT_TRUE(ok);
    EXPECT_EQ(crc, 0x8BED8745u);
}

// Entries that are not regular files fail at once and are never read: a FIFO
// without a writer would otherwise block the scan for good.
TEST(FileCRC32, NonRegularEntriesFailWithoutReading)
{
    TempDir dir;
    std::vector<std::string> entries;

    ASSERT_EQ(::mkfifo(dir.file("fifo.bin").c_str(), 0644), 0);
    entries.push_back(dir.file("fifo.bin"));
    ASSERT_EQ(::mkdir(dir.file("folder.bin").c_str(), 0755), 0);
    entries.push_back(dir.file("folder.bin"));

    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(sock, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    const std::string sockPath = dir.file("socket.bin");
    const bool sockOk = sockPath.size() < sizeof addr.sun_path;
    if (sockOk) {
        std::memcpy(addr.sun_path, sockPath.c_str(), sockPath.size() + 1);
        ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
        entries.push_back(sockPath);
    }
    // A character device reports size 0: it must not pass as an empty file.
    if (::access("/dev/null", F_OK) == 0)
        entries.push_back("/dev/null");

    for (const auto& entry : entries) {
        std::uint32_t crc = kUntouched;
        EXPECT_FALSE(FileCRC32(entry, crc)) << entry;
        EXPECT_EQ(crc, kUntouched) << entry;
    }
    ::close(sock);
}

#ifdef ZELVANI_HAVE_ZLIB
static_assert(sizeof(z_off_t) >= 8, "zlib's combine needs 64-bit lengths here");

// CRC-32 of n zero bytes, by doubling with zlib's combine.
std::uint32_t ZerosCRC(std::uint64_t n)
{
    const unsigned char zero = 0;
    uLong result = ::crc32(0L, Z_NULL, 0);
    uLong power = ::crc32(0L, &zero, 1);  // 2^k zeros
    std::uint64_t powerLen = 1;
    while (n) {
        if (n & 1)
            result = ::crc32_combine(result, power, static_cast<z_off_t>(powerLen));
        power = ::crc32_combine(power, power, static_cast<z_off_t>(powerLen));
        powerLen *= 2;
        n >>= 1;
    }
    return static_cast<std::uint32_t>(result);
}

// Bounded reads give the right value past the 32-bit sizes. The sparse file
// lives in memory when it can (memfd, reopened through /proc by name): holes
// read far faster there than from a disk filesystem, and nothing is left behind.
TEST(FileCRC32, SparseFileBeyondFourGiB)
{
    TempDir dir;
    std::string path;
    int fd = ::memfd_create("zelvani-crc-huge", MFD_CLOEXEC);
    if (fd >= 0) {
        path = "/proc/self/fd/" + std::to_string(fd);
    } else {
        path = dir.file("huge.bin");
        fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    }
    ASSERT_GE(fd, 0);
    const std::uint64_t size = (std::uint64_t{4} << 30) + 3;
    const bool made = ::ftruncate(fd, static_cast<off_t>(size)) == 0
                      && ::pwrite(fd, "head", 4, 0) == 4
                      && ::pwrite(fd, "end", 3, static_cast<off_t>(size - 3)) == 3;
    if (!made) {
        ::close(fd);
        GTEST_SKIP() << "cannot make a sparse file of 4 GiB here";
    }

    uLong expected = ::crc32(0L, reinterpret_cast<const Bytef*>("head"), 4);
    expected = ::crc32_combine(expected, ZerosCRC(size - 7), static_cast<z_off_t>(size - 7));
    expected = ::crc32_combine(expected, ::crc32(0L, reinterpret_cast<const Bytef*>("end"), 3), 3);

    std::uint32_t crc = kUntouched;
    EXPECT_TRUE(FileCRC32(path, crc));
    ::close(fd);
    EXPECT_EQ(crc, static_cast<std::uint32_t>(expected));
}
#endif

}  // namespace
