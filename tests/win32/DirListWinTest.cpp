// The folder listing on Windows: the pattern's match on long names without
// regard to case, every kind of entry, names beyond ASCII; the scan through
// every form of the folder's name.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>
#include <windows.h>

#include "WinFiles.h"
#include "core/RomList.h"
#include "helpers/Fixtures.h"
#include "helpers/TestFiles.h"
#include "platform/DirList.h"
#include "platform/FileSystem.h"
#include "platform/WinText.h"

namespace zel {
namespace {

using test::TempDir;

std::vector<std::string> Sorted(std::vector<std::string> v)
{
    std::sort(v.begin(), v.end());
    return v;
}

TEST(DirListWin, PatternMatchesLongNamesWithoutRegardToCase)
{
    TempDir dir;
    // "game.binx" has the 8.3 alias GAME~1.BIN where the volume makes short
    // names; the system's own match would let it through on that alias.
    for (const char* name : {"Soccer.bin", "GAME.BIN", "x.Bin", "game.binx", "notes.txt", "bin", "a.bin.txt"})
        test::win::WriteFile(dir.file(name), "x");
    EXPECT_EQ(Sorted(platform::ListDirectory(dir.path() + "*.bin")),
              Sorted({"Soccer.bin", "GAME.BIN", "x.Bin"}));
    // The folder text as a name prefix, also matched without regard to case.
    EXPECT_EQ(Sorted(platform::ListDirectory(dir.path() + "s*.bin")), Sorted({"Soccer.bin"}));
}

TEST(DirListWin, EveryKindOfEntryIsListed)
{
    TempDir dir;
    test::win::MakeFolder(dir.file("extra.bin"));
    for (const char* name : {"hidden.bin", "readonly.bin", "system.bin"})
        test::win::WriteFile(dir.file(name), "x");
    test::win::SetAttribute(dir.file("hidden.bin"), FILE_ATTRIBUTE_HIDDEN, true);
    test::win::SetAttribute(dir.file("readonly.bin"), FILE_ATTRIBUTE_READONLY, true);
    test::win::SetAttribute(dir.file("system.bin"), FILE_ATTRIBUTE_SYSTEM, true);
    EXPECT_EQ(Sorted(platform::ListDirectory(dir.path() + "*.bin")),
              Sorted({"extra.bin", "hidden.bin", "readonly.bin", "system.bin"}));
    test::win::SetAttribute(dir.file("readonly.bin"), FILE_ATTRIBUTE_READONLY, false);
}

TEST(DirListWin, NamesBeyondAsciiComeBackAsUtf8)
{
    TempDir dir;
    const std::string folder = dir.file("Spiele \xC3\x9C" "ber/");  // "Spiele Über/"
    test::win::MakeFolder(folder);
    const std::vector<std::string> names = {"T\xC3\xA9nnis.bin", "\xE6\xB8\xB8\xE6\x88\x8F.BIN",
                                            "\xF0\x9F\x90\xA2.bin"};  // Ténnis, 游戏, a turtle
    for (const auto& n : names)
        test::win::WriteFile(folder + n, "x");
    EXPECT_EQ(Sorted(platform::ListDirectory(folder + "*.bin")), Sorted(names));
    EXPECT_TRUE(platform::EntryExists(folder, names[2]));
}

TEST(DirListWin, MissingFolderListsNothing)
{
    TempDir dir;
    EXPECT_TRUE(platform::ListDirectory(dir.file("nowhere/") + "*.bin").empty());
}

TEST(DirListWin, EntryExistsForAnyKindAndRefusesPaths)
{
    TempDir dir;
    test::win::MakeFolder(dir.file("FunnyMu.exe"));
    EXPECT_TRUE(platform::EntryExists(dir.path(), "FunnyMu.exe"));
    EXPECT_TRUE(platform::EntryExists(dir.path(), "funnymu.EXE"));  // the file system ignores case
    EXPECT_FALSE(platform::EntryExists(dir.path(), "Other.exe"));
    EXPECT_FALSE(platform::EntryExists(dir.path(), "*.exe"));
    EXPECT_FALSE(platform::EntryExists(dir.path(), "sub\\FunnyMu.exe"));
    EXPECT_FALSE(platform::EntryExists(dir.path(), ""));
}

// The ROM folder named in each form Windows accepts: the same files, each
// checksum taken through that name.
void ExpectTheSameScanInEveryForm(const std::string& folder, const std::vector<test::win::FolderName>& forms)
{
    for (const auto& [name, crc] : {std::pair{"Soccer.bin", test::kSoccerCrc}, std::pair{"AIR.BIN", test::kAirSeaCrc}}) {
        const auto bytes = test::BytesWithCRC(4096, crc);
        test::win::WriteFile(folder + name, std::string(bytes.begin(), bytes.end()));
    }
    for (const auto& form : forms) {
        SCOPED_TRACE(form.what + ": " + form.name);
        test::win::NameContext context(form);
        const RomList list = ScanRomFolder(form.name, BuiltInCatalogue());
        ASSERT_EQ(list.rows.size(), 2u);
        EXPECT_EQ(list.rows[0].filename, "AIR.BIN");
        EXPECT_EQ(test::EntryNumber(list.rows[0]), 1);
        EXPECT_EQ(list.rows[1].filename, "Soccer.bin");
        EXPECT_EQ(test::EntryNumber(list.rows[1]), test::kSoccerNumber);
    }
}

TEST(ScanWin, EveryLocalFormOfTheRomFolder)
{
    TempDir dir;
    const std::string folder = dir.file("ROMs \xC3\x9C" "ber/");
    test::win::MakeFolder(folder);
    ExpectTheSameScanInEveryForm(folder, test::win::LocalNames(folder));
}

TEST(ScanWin, UncFormsOfTheRomFolder)
{
    test::win::UncShare share;
    if (!share.ok())
        GTEST_SKIP() << "no share to name: these run under Wine, which serves \\\\server\\share from its "
                        "prefix's dosdevices\\unc folder";
    test::win::MakeFolder(share.folder() + "ROMs");
    ExpectTheSameScanInEveryForm(share.folder() + "ROMs/", share.Names("ROMs\\"));
}

// A ROM folder whose names are longer than MAX_PATH, written with '/' as the
// folder picker stores it and with '\\' as typed: listed and read whole.
TEST(ScanWin, RomFolderBeyondMaxPath)
{
    TempDir dir;
    const std::string deep = test::win::FolderOfLength(dir.path(), 300) + "\\";
    ASSERT_TRUE(platform::MakeFolders(deep, 0700));
    for (const auto& [name, crc] : {std::pair{"Soccer.bin", test::kSoccerCrc}, std::pair{"AIR.BIN", test::kAirSeaCrc}}) {
        const auto bytes = test::BytesWithCRC(4096, crc);
        test::win::WriteFile(platform::win::Narrow(platform::win::SystemName(deep + name)),
                             std::string(bytes.begin(), bytes.end()));
    }
    for (const std::string& folder : {test::win::SlashForm(deep), deep}) {
        SCOPED_TRACE(folder);
        const RomList list = ScanRomFolder(folder, BuiltInCatalogue());
        ASSERT_EQ(list.rows.size(), 2u);
        EXPECT_EQ(test::EntryNumber(list.rows[0]), 1);
        EXPECT_EQ(test::EntryNumber(list.rows[1]), test::kSoccerNumber);
        EXPECT_TRUE(platform::EntryExists(folder, "AIR.BIN"));
    }
    test::win::RemoveTree(dir.path());
}

}  // namespace
}  // namespace zel
