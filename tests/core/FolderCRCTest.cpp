// FolderCRC32 opens files relative to their folder; whatever the prefix looks
// like, it must answer exactly as FileCRC32 on the joined name does.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "helpers/Guards.h"
#include "helpers/TestFiles.h"
#include "core/CRC.h"

namespace {

using zel::test::TempDir;
using zel::test::WriteFile;

constexpr std::uint32_t kUntouched = 0xDEADBEEFu;

std::uint32_t Crc(const std::string& s)
{
    return zel::test::ReferenceCRC32(s.data(), s.size());
}

class FolderCRC : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(mkdir(dir.file("roms").c_str(), 0755), 0);
        WriteFile(dir.file("roms/a.bin"), "abc");
        WriteFile(dir.file("roms/xa.bin"), "a longer file than the other one");
        WriteFile(dir.file("roms/empty.bin"), "");
        WriteFile(dir.file("top.bin"), "top");
        ASSERT_EQ(mkdir(dir.file("roms/sub.bin").c_str(), 0755), 0);
        ASSERT_EQ(mkfifo(dir.file("roms/fifo.bin").c_str(), 0644), 0);
    }

    // Both routines on one case: same success flag, same output, and the
    // expected outcome (so both cannot be wrong the same way).
    void Check(const std::string& prefix, const std::string& name, bool ok, std::uint32_t want)
    {
        SCOPED_TRACE("prefix \"" + prefix + "\", name \"" + name + "\"");
        std::uint32_t viaFolder = kUntouched;
        std::uint32_t viaPath = kUntouched;
        zel::FolderCRC32 folder(prefix);
        EXPECT_EQ(folder.File(name, viaFolder), ok);
        EXPECT_EQ(zel::FileCRC32(prefix + name, viaPath), ok);
        EXPECT_EQ(viaFolder, ok ? want : kUntouched);
        EXPECT_EQ(viaFolder, viaPath);
    }

    TempDir dir;
};

TEST_F(FolderCRC, AnswersAsFileCRC32OnTheJoinedName)
{
    const std::string roms = dir.file("roms/");
    const struct {
        std::string prefix, name;
        bool ok;
        std::uint32_t crc;
    } cases[] = {
        {roms, "a.bin", true, Crc("abc")},
        {roms, "empty.bin", true, 0},
        {roms, "missing.bin", false, 0},
        {roms, "sub.bin", false, 0},   // a folder named *.bin
        {roms, "fifo.bin", false, 0},  // must not hang waiting for a writer
        // The part after the last '/' is a name prefix, not a folder.
        {dir.file("roms/x"), "a.bin", true, Crc("a longer file than the other one")},
        {dir.file("roms/x"), "missing.bin", false, 0},
        // No trailing separator: the folder part is the parent.
        {dir.file("roms"), "/a.bin", true, Crc("abc")},
        {dir.path(), "top.bin", true, Crc("top")},
        // A folder that does not exist: every file fails.
        {dir.file("nofolder/"), "a.bin", false, 0},
        {dir.file("top.bin/"), "a.bin", false, 0},  // a file used as a folder
    };
    for (const auto& c : cases)
        Check(c.prefix, c.name, c.ok, c.crc);
}

TEST_F(FolderCRC, RelativePrefixesResolveAgainstTheWorkingDirectory)
{
    zel::test::WorkingFolder inside(dir.path());
    ASSERT_TRUE(inside.ok());
    Check("", "top.bin", true, Crc("top"));
    Check("roms/", "a.bin", true, Crc("abc"));
    Check("./roms/x", "a.bin", true, Crc("a longer file than the other one"));
    Check("ro", "ms/a.bin", true, Crc("abc"));
}

TEST_F(FolderCRC, OneObjectServesManyFilesInTurn)
{
    zel::FolderCRC32 folder(dir.file("roms/x"));
    std::uint32_t crc = kUntouched;
    EXPECT_TRUE(folder.File("a.bin", crc));
    EXPECT_EQ(crc, Crc("a longer file than the other one"));
    crc = kUntouched;
    EXPECT_FALSE(folder.File("a-much-longer-name-that-is-not-there.bin", crc));
    EXPECT_EQ(crc, kUntouched);
    EXPECT_TRUE(folder.File("a.bin", crc));  // the shorter name after the longer one
    EXPECT_EQ(crc, Crc("a longer file than the other one"));
}

}  // namespace
