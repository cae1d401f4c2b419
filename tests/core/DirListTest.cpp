// Directory listing by pattern, and the presence test of one name.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "helpers/Guards.h"
#include "helpers/TestFiles.h"
#include "platform/DirList.h"

namespace fs = std::filesystem;
using zel::platform::EntryExists;
using zel::platform::ListDirectory;
using zel::test::TempDir;
using zel::test::WriteFile;

namespace {

// Takes its argument by value, so the caller's vector keeps its order. Directory entries come in
// no fixed order, so listings go through here before they are compared. The order is by byte:
// ".bin", then "B.BIN", then "a.bin".
std::vector<std::string> Sorted(std::vector<std::string> v)
{
    std::sort(v.begin(), v.end());
    return v;
}

class DirListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Near misses stand beside the matches: "ebin" has no dot, "d.bin.txt" has the extension
        // in the middle, "f.bi" is one letter short, and ".bin" is the extension with nothing
        // before it.
        for (const char* name : {"a.bin", "B.BIN", "c.Bin", ".bin", "d.bin.txt", "ebin", "f.bi", "roms1.bin",
                                 "Roms2.bin", "ro*ms3.bin", "FunnyMu.exe"})
            WriteFile(dir.file(name), "x");
        // A folder whose name fits "*.bin" is listed like a file, so every expected list that
        // "*.bin" or "*" gives has to hold it.
        fs::create_directory(dir.file("sub.bin"));
    }
    TempDir dir;
};

TEST_F(DirListTest, PatternsSelectByPrefixAndCaseBlindExtension)
{
    struct Case {
        std::string pattern;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"*.bin", {".bin", "B.BIN", "Roms2.bin", "a.bin", "c.Bin", "ro*ms3.bin", "roms1.bin", "sub.bin"}},
        {"roms*.bin", {"roms1.bin"}},
        // Only the last '*' is a wildcard; the folder text before it is literal.
        {"ro*ms*.bin", {"ro*ms3.bin"}},
        {"*", {".bin", "B.BIN", "FunnyMu.exe", "Roms2.bin", "a.bin", "c.Bin", "d.bin.txt", "ebin", "f.bi",
               "ro*ms3.bin", "roms1.bin", "sub.bin"}},
        {"FunnyMu.exe", {"FunnyMu.exe"}},
        {"funnymu.exe", {}},
        {"", {}},
        {"missing/*.bin", {}},
        {"a.bin/*.bin", {}},  // a file is not a folder
    };
    // The pattern is appended as it stands, which works because dir.path() ends in '/'. The empty
    // pattern therefore asks for the bare folder path, and must list nothing.
    for (const Case& c : cases)
        EXPECT_EQ(Sorted(ListDirectory(dir.path() + c.pattern)), Sorted(c.expected)) << c.pattern;
}

TEST_F(DirListTest, NoFolderPartMeansTheCurrentDirectory)
{
    // Filled inside the block and compared after it, when the WorkingFolder guard has gone out of
    // scope.
    std::vector<std::string> listed;
    bool exists = false;
    {
        zel::test::WorkingFolder inside(dir.path());
        ASSERT_TRUE(inside.ok());
        listed = Sorted(ListDirectory("roms*.bin"));
        exists = EntryExists("", "FunnyMu.exe");
    }
    EXPECT_EQ(listed, std::vector<std::string>{"roms1.bin"});
    EXPECT_TRUE(exists);
}

TEST_F(DirListTest, EveryKindOfEntryIsListedWithItsBytes)
{
    // The link's target does not exist, so a listing that followed links to learn about them would
    // lose this entry.
    ASSERT_EQ(symlink("nowhere", dir.file("dangling.bin").c_str()), 0);
    ASSERT_EQ(mkfifo(dir.file("pipe.bin").c_str(), 0600), 0);
    // A line break and two bytes that are not valid UTF-8: the name must come back byte for byte.
    const std::string odd = "line\nbreak \xFF\xFE.bin";
    WriteFile(dir.file(odd), "x");
    const auto listed = ListDirectory(dir.path() + "*.bin");
    // A count of exactly 1 catches a name listed twice as well as one left out.
    for (const std::string& name : {std::string("dangling.bin"), std::string("pipe.bin"), odd})
        EXPECT_EQ(std::count(listed.begin(), listed.end(), name), 1) << name;
    EXPECT_EQ(std::count(listed.begin(), listed.end(), "."), 0);
    EXPECT_EQ(std::count(listed.begin(), listed.end(), ".."), 0);
}

TEST_F(DirListTest, EntryExistsForAnyKindOfEntry)
{
    // The target is missing, so the link counts as present only if the link itself is looked at.
    ASSERT_EQ(symlink("nowhere", dir.file("dangling").c_str()), 0);
    // Drops the final '/', so that EntryExists has to put the separator in by itself.
    const std::string folderNoSlash = dir.path().substr(0, dir.path().size() - 1);
    EXPECT_TRUE(EntryExists(dir.path(), "FunnyMu.exe"));
    EXPECT_TRUE(EntryExists(folderNoSlash, "FunnyMu.exe"));
    EXPECT_TRUE(EntryExists(dir.path(), "sub.bin"));
    EXPECT_TRUE(EntryExists(dir.path(), "dangling"));
    // The presence test minds case in the whole name, unlike the extension match of a listing.
    EXPECT_FALSE(EntryExists(dir.path(), "funnymu.exe"));
    EXPECT_FALSE(EntryExists(dir.path(), "missing"));
    // Joined to the folder, an empty name would lead to the folder itself, which exists; it must
    // still count as absent.
    EXPECT_FALSE(EntryExists(dir.path(), ""));
    EXPECT_FALSE(EntryExists(dir.file("missing/"), "FunnyMu.exe"));
}

}  // namespace

namespace {

TEST(DirListKinds, OnlyEntriesListedAsRegularFilesAreMarked)
{
    TempDir dir;
    WriteFile(dir.file("plain.bin"), "x");
    ASSERT_EQ(symlink("plain.bin", dir.file("link.bin").c_str()), 0);
    ASSERT_EQ(mkfifo(dir.file("fifo.bin").c_str(), 0600), 0);
    fs::create_directory(dir.file("folder.bin"));
    std::vector<char> regular;
    const std::vector<std::string> names = ListDirectory(dir.path() + "*.bin", &regular);
    // Stops the test on a mismatch, because the loop below uses one index for both vectors:
    // regular[i] speaks of names[i].
    ASSERT_EQ(regular.size(), names.size());
    std::vector<std::string> marked;
    for (std::size_t i = 0; i < names.size(); ++i)
        if (regular[i])
            marked.push_back(names[i]);
    // Some file systems report each entry's type as unknown. Nothing is marked then, and the
    // comparison below would fail without a fault in the listing.
    if (marked.empty())
        GTEST_SKIP() << "this file system's listing gives no entry kinds";
    // A link is not marked even when it leads to a regular file: its target
    // is for the reader to check.
    EXPECT_EQ(marked, std::vector<std::string>{"plain.bin"});
    // The unmarked entries must still be listed; the flags add to the listing and do not filter
    // it.
    EXPECT_EQ(Sorted(names), (std::vector<std::string>{"fifo.bin", "folder.bin", "link.bin", "plain.bin"}));
}

}  // namespace
