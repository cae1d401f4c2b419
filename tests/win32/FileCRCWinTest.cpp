// The checksum's file reading on Windows: read-only access shared with
// writers, nothing but regular files, names beyond ASCII, streamed.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>
#include <windows.h>

#include "WinFiles.h"
#include "core/CRC.h"
#include "helpers/TestFiles.h"
#include "platform/WinText.h"

namespace zel {
namespace {

using test::TempDir;

// Each file written here is built to this checksum, so one constant serves as both input and
// expected result.
constexpr std::uint32_t kSoccer = 0x90A7438D;

// Works backwards from the checksum: the content is made to fit `crc`, which leaves the size free
// for each test to choose.
void WriteRom(const std::string& path, std::size_t size, std::uint32_t crc)
{
    const auto bytes = test::BytesWithCRC(size, crc);
    test::win::WriteFile(path, std::string(bytes.begin(), bytes.end()));
}

TEST(FileCRCWin, ReadOnlyAndOpenForWritingElsewhereAreRead)
{
    TempDir dir;
    WriteRom(dir.file("ro.bin"), 4096, kSoccer);
    test::win::SetAttribute(dir.file("ro.bin"), FILE_ATTRIBUTE_READONLY, true);
    std::uint32_t crc = 0;
    EXPECT_TRUE(FileCRC32(dir.file("ro.bin"), crc));
    EXPECT_EQ(crc, kSoccer);
    // Windows refuses to delete a file that carries this attribute, so it comes off before the
    // test ends.
    test::win::SetAttribute(dir.file("ro.bin"), FILE_ATTRIBUTE_READONLY, false);

    // Another program writing the file, sharing it for reading and writing.
    WriteRom(dir.file("busy.bin"), 4096, kSoccer);
    // Sharing is checked both ways: with this write handle open, a reader that does not itself
    // share writing is turned away.
    const HANDLE writer = CreateFileW(platform::win::Widen(dir.file("busy.bin")).c_str(), GENERIC_WRITE,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(writer, INVALID_HANDLE_VALUE);
    // Both files have the same checksum; without the reset, the first result could pass for the
    // second.
    crc = 0;
    EXPECT_TRUE(FileCRC32(dir.file("busy.bin"), crc));
    EXPECT_EQ(crc, kSoccer);
    CloseHandle(writer);
}

TEST(FileCRCWin, WhatCannotBeReadFailsAndLeavesTheValue)
{
    TempDir dir;
    test::win::MakeFolder(dir.file("extra.bin"));
    WriteRom(dir.file("locked.bin"), 4096, kSoccer);
    // Held with no sharing at all: nobody else may open it.
    const HANDLE locker = CreateFileW(platform::win::Widen(dir.file("locked.bin")).c_str(), GENERIC_READ, 0,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(locker, INVALID_HANDLE_VALUE);
    for (const char* name : {"extra.bin", "locked.bin", "missing.bin"}) {
        // Neither zero nor kSoccer, so a reset or a finished checksum would both show.
        std::uint32_t crc = 0x12345678;
        EXPECT_FALSE(FileCRC32(dir.file(name), crc)) << name;
        EXPECT_EQ(crc, 0x12345678u) << name;
    }
    // The handle shares no delete access either, so the file cannot be removed until it closes.
    CloseHandle(locker);
}

TEST(FileCRCWin, NamesBeyondAsciiAndFilesLargerThanOneRead)
{
    TempDir dir;
    // The literal is split after \x9C because "b" and "e" are hex digits and would be taken into
    // the escape.
    const std::string folder = dir.file("\xE6\xB8\xB8\xE6\x88\x8F \xC3\x9C" "ber/");  // "游戏 Über/"
    test::win::MakeFolder(folder);
    const std::string name = "T\xC3\xA9nnis.bin";  // "Ténnis.bin"
    // 3 * 1048576 + 17 = 3145745 bytes: for power-of-two blocks from 32 bytes to 1 MiB, the last
    // read gets only 17.
    const std::size_t size = (std::size_t{1} << 20) * 3 + 17;
    WriteRom(folder + name, size, kSoccer);
    std::uint32_t crc = 0;
    EXPECT_TRUE(FileCRC32(folder + name, crc));
    EXPECT_EQ(crc, kSoccer);
    // The same file again, now by its bare name within a folder given once.
    FolderCRC32 scan(folder);
    crc = 0;
    EXPECT_TRUE(scan.File(name, crc));
    EXPECT_EQ(crc, kSoccer);
    EXPECT_FALSE(scan.File("other.bin", crc));
}

}  // namespace
}  // namespace zel
