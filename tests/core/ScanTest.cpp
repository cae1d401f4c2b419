// The ROM folder scan: what is listed, how it is identified, and the order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/RomList.h"
#include "helpers/Fixtures.h"
#include "helpers/TestFiles.h"

namespace fs = std::filesystem;
using zel::RomList;
using zel::RomRow;
using zel::test::EntryNumber;
using zel::test::kAirSeaCrc;
using zel::test::kDeepSea8Crc;
using zel::test::kDeepSea8FixedCrc;
using zel::test::kSoccerCrc;
using zel::test::kWerbenCrc;
using zel::test::kWerbenEnglishCrc;
using zel::test::TempDir;
using zel::test::WriteFile;
using zel::test::WriteFileWithCRC;

namespace {

constexpr std::uint32_t kNotInCatalogue = 0;  // in a table below: content that matches nothing

void MakeRom(const std::string& path, std::uint32_t crc)
{
    // Zero is the marker for plain text, so this helper cannot make a file whose wanted checksum
    // is 0. The text contains the path, which makes two such files differ in content.
    if (crc == kNotInCatalogue)
        WriteFile(path, "no cartridge here: " + path);
    else
        WriteFileWithCRC(path, 4096, crc);
}

std::vector<std::string> Filenames(const RomList& list)
{
    std::vector<std::string> names;
    for (const RomRow& r : list.rows)
        names.push_back(r.filename);
    return names;
}

// The reference points into the list, so the list must outlive it. A missing name throws, which
// ends the test with a message naming the file instead of returning a row that does not exist.
const RomRow& RowNamed(const RomList& list, const std::string& filename)
{
    for (const RomRow& r : list.rows)
        if (r.filename == filename)
            return r;
    throw std::runtime_error("no row " + filename);
}

// The files are created in the order given, and expected holds the file names in row order after
// the scan. Its size also gives the expected row count, so a case must name each file that should
// be listed.
struct OrderCase {
    const char* what;
    std::vector<std::pair<std::string, std::uint32_t>> files;
    std::vector<std::string> expected;
};

// GoogleTest finds this function by argument-dependent lookup, so it has to stay in the namespace
// of OrderCase. With it a failing case prints its description instead of a dump of the struct's
// bytes.
void PrintTo(const OrderCase& c, std::ostream* os)
{
    *os << c.what;
}

class ScanOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(ScanOrder, RowsComeInTheProgramsOrder)
{
    const OrderCase& c = GetParam();
    TempDir dir;
    for (const auto& [name, crc] : c.files)
        MakeRom(dir.file(name), crc);
    const RomList list = zel::ScanRomFolder(dir.path(), zel::BuiltInCatalogue());
    EXPECT_EQ(Filenames(list), c.expected) << c.what;
    // RowCount is one more than the number of files found: two files give 3.
    EXPECT_EQ(list.RowCount(), static_cast<int>(c.expected.size()) + 1);
}

// Key 1 puts the file names against the names' own order where that matters,
// so only the game name can have decided.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScanOrder,
    ::testing::Values(
        OrderCase{"unidentified, file names without regard to case",
                  {{"b.bin", kNotInCatalogue}, {"A.bin", kNotInCatalogue}}, {"A.bin", "b.bin"}},
        OrderCase{"unidentified, the other way round",
                  {{"B.bin", kNotInCatalogue}, {"a.bin", kNotInCatalogue}}, {"a.bin", "B.bin"}},
        OrderCase{"only a-z are folded: 'A' (41) < '_' (5F) < 'a' (61)",
                  {{"_.bin", kNotInCatalogue}, {"a.bin", kNotInCatalogue}}, {"a.bin", "_.bin"}},
        OrderCase{"an unidentified file precedes every game",
                  {{"AAA.bin", kAirSeaCrc}, {"zzz.bin", kNotInCatalogue}}, {"zzz.bin", "AAA.bin"}},
        OrderCase{"a proper prefix comes first",
                  {{"a.bin", kWerbenEnglishCrc}, {"z.bin", kWerbenCrc}}, {"z.bin", "a.bin"}},
        OrderCase{"')' (41) before ',' (44)",
                  {{"a.bin", kDeepSea8FixedCrc}, {"z.bin", kDeepSea8Crc}}, {"z.bin", "a.bin"}},
        OrderCase{"identical copies by file name",
                  {{"zz.bin", kSoccerCrc}, {"Copy.bin", kSoccerCrc}}, {"Copy.bin", "zz.bin"}},
        OrderCase{"games by name",
                  {{"1.bin", kSoccerCrc}, {"2.bin", kWerbenCrc}, {"3.bin", kAirSeaCrc}, {"4.bin", kDeepSea8Crc}},
                  {"3.bin", "4.bin", "1.bin", "2.bin"}}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(ScanTest, IdentifiedRowsShowTheirEntrysTexts)
{
    TempDir dir;
    MakeRom(dir.file("zz.bin"), kSoccerCrc);
    MakeRom(dir.file("Copy.bin"), kSoccerCrc);
    const RomList list = zel::ScanRomFolder(dir.path(), zel::BuiltInCatalogue());
    ASSERT_EQ(list.rows.size(), 2u);
    // Both files have the same checksum, so both rows must point to the same entry; identification
    // does not stop at the first copy.
    for (const RomRow& r : list.rows) {
        EXPECT_EQ(r.Name(), "Soccer");
        // MakeRom wrote 4096 bytes, yet the row says 12KB: the size text comes from the catalogue
        // entry and not from the length of the file.
        EXPECT_EQ(r.RomSize(), "12KB");
        EXPECT_EQ(r.Players(), "1 or 2");
        EXPECT_TRUE(r.crcOk);
        EXPECT_EQ(r.crc, kSoccerCrc);
        EXPECT_EQ(EntryNumber(r), zel::test::kSoccerNumber);
    }
}

TEST(ScanTest, WhatIsListedAndWhatIsIdentified)
{
    TempDir dir;
    // A folder whose name ends in .bin passes the test on names and gets a row, although there is
    // no content to checksum.
    fs::create_directory(dir.file("extra.bin"));
    WriteFile(dir.file("empty.bin"), "");
    MakeRom(dir.file("Soccer.bin"), kNotInCatalogue);  // a game's name, other content
    MakeRom(dir.file("GAME.BIN"), kSoccerCrc);
    MakeRom(dir.file("x.Bin"), kAirSeaCrc);
    // The extension alone is enough of a name; nothing has to stand before the dot.
    MakeRom(dir.file(".bin"), kNotInCatalogue);
    // Not ROM images by name, even with a catalogue checksum.
    MakeRom(dir.file("notes.txt"), kSoccerCrc);
    // The extension has to end the name, so a .bin in the middle does not count, and the next file
    // shows that the letters without the dot do not count either.
    MakeRom(dir.file("x.bin.txt"), kSoccerCrc);
    MakeRom(dir.file("xbin"), kSoccerCrc);

    const RomList list = zel::ScanRomFolder(dir.path(), zel::BuiltInCatalogue());
    // The four rows without an entry come first, by file name: .bin, empty.bin, extra.bin,
    // Soccer.bin. Then come the identified ones by game name, which puts x.Bin (Air/Sea Attack)
    // before GAME.BIN (Soccer) although the file names alone would give the opposite order.
    EXPECT_EQ(Filenames(list),
              (std::vector<std::string>{".bin", "empty.bin", "extra.bin", "Soccer.bin", "x.Bin", "GAME.BIN"}));

    const RomRow& sub = RowNamed(list, "extra.bin");
    EXPECT_FALSE(sub.crcOk);
    // EntryNumber gives 0 for a row without an entry; the first catalogue entry is number 1, as
    // the Air/Sea Attack row shows below.
    EXPECT_EQ(EntryNumber(sub), 0);
    EXPECT_EQ(std::string(sub.Name()) + std::string(sub.RomSize()) + std::string(sub.Players()), "");

    const RomRow& empty = RowNamed(list, "empty.bin");
    // An empty file was read successfully and its CRC-32 is 0. Only crcOk tells this row from the
    // folder's row above, so code must not take a checksum of 0 as a sign of failure.
    EXPECT_TRUE(empty.crcOk);
    EXPECT_EQ(empty.crc, 0u);
    EXPECT_EQ(EntryNumber(empty), 0);
    EXPECT_EQ(empty.Name(), "");

    // The file name plays no part in identification: the content was read, but its checksum is not
    // in the catalogue, so the texts stay empty.
    const RomRow& impostor = RowNamed(list, "Soccer.bin");
    EXPECT_TRUE(impostor.crcOk);
    EXPECT_EQ(EntryNumber(impostor), 0);
    EXPECT_EQ(std::string(impostor.Name()) + std::string(impostor.RomSize()) + std::string(impostor.Players()), "");

    EXPECT_EQ(RowNamed(list, "GAME.BIN").Name(), "Soccer");
    const RomRow& air = RowNamed(list, "x.Bin");
    EXPECT_EQ(air.Name(), "Air/Sea Attack");
    EXPECT_EQ(air.RomSize(), "4KB");
    EXPECT_EQ(air.Players(), "1 or 2");
    EXPECT_EQ(EntryNumber(air), 1);
}

TEST(ScanTest, NothingFoundGivesOneEmptyRow)
{
    TempDir dir;
    fs::create_directory(dir.file("empty"));
    fs::create_directory(dir.file("other"));
    MakeRom(dir.file("other/readme.txt"), kSoccerCrc);
    // An empty folder, a missing one and one without a .bin file give the same result, with no
    // error raised for the missing one. The trailing slash matters: "other" without it would mean
    // names in the parent folder that begin with "other".
    for (const std::string& romPath : {dir.file("empty/"), dir.file("missing/"), dir.file("other/")}) {
        const RomList list = zel::ScanRomFolder(romPath, zel::BuiltInCatalogue());
        EXPECT_TRUE(list.rows.empty()) << romPath;
        // With no rows the count is 2 and not 1, the same as for a single file, so RowCount cannot
        // be used to tell whether something was found. Code that needs to know must look at rows.
        EXPECT_EQ(list.RowCount(), 2) << romPath;
    }
}

TEST(ScanTest, SingleFileIsOneRow)
{
    TempDir dir;
    MakeRom(dir.file("only.bin"), kWerbenCrc);
    const RomList list = zel::ScanRomFolder(dir.path(), zel::BuiltInCatalogue());
    ASSERT_EQ(list.rows.size(), 1u);
    EXPECT_EQ(list.rows[0].Name(), "Werben ++++ Informieren");
    EXPECT_EQ(list.RowCount(), 2);
}

// The folder text is a plain prefix: "<tmp>/roms" lists the entries of <tmp>/
// whose names begin with "roms", and checksums "<tmp>/roms" + name.
TEST(ScanTest, FolderWithoutSeparatorIsANamePrefix)
{
    TempDir dir;
    // This file's own content matches nothing, but its row is expected to read "Soccer". That can
    // only come from checksumming romsroms1.bin, the path made by putting "roms" directly before
    // the listed name.
    MakeRom(dir.file("roms1.bin"), kNotInCatalogue);
    MakeRom(dir.file("romsroms1.bin"), kSoccerCrc);  // what "roms" + "roms1.bin" names
    MakeRom(dir.file("Roms2.bin"), kSoccerCrc);      // the prefix's case: see below
    MakeRom(dir.file("other.bin"), kSoccerCrc);
    // The folder called roms is not entered, so inside.bin stays off the list, and the folder
    // itself has no .bin ending to be listed by.
    fs::create_directory(dir.file("roms"));
    MakeRom(dir.file("roms/inside.bin"), kSoccerCrc);

    RomList list = zel::ScanRomFolder(dir.file("roms"), zel::BuiltInCatalogue());
#ifdef _WIN32
    // Windows matches the whole pattern without regard to case.
    ASSERT_EQ(Filenames(list), (std::vector<std::string>{"Roms2.bin", "romsroms1.bin", "roms1.bin"}));
    EXPECT_FALSE(list.rows[0].crcOk);  // "<tmp>/romsRoms2.bin" does not exist
    // Dropping the extra row puts the remaining two at indices 0 and 1, so the checks after the
    // #endif hold on both platforms.
    list.rows.erase(list.rows.begin());
#else
    // The prefix is matched byte for byte on case-sensitive file systems.
    ASSERT_EQ(Filenames(list), (std::vector<std::string>{"romsroms1.bin", "roms1.bin"}));
#endif
    // The row whose checksum failed is unidentified and so sorts before the Soccer row, which is
    // why romsroms1.bin stands ahead of roms1.bin.
    EXPECT_FALSE(list.rows[0].crcOk);  // "<tmp>/romsromsroms1.bin" does not exist
    EXPECT_EQ(list.rows[1].Name(), "Soccer");
}

// No cache between scans: each scan reflects the folder as it is now.
TEST(ScanTest, RescanSeesTheFolderAsItIsNow)
{
    TempDir dir;
    // Built by appending: GCC 12 for MinGW warns falsely (-Wrestrict) on a
    // literal + a temporary string.
    const auto name = [](int i) {
        std::string n = "f";
        n += std::to_string(i);
        n += ".bin";
        return n;
    };
    for (int i = 0; i < 20; ++i)
        MakeRom(dir.file(name(i)), kNotInCatalogue);
    EXPECT_EQ(zel::ScanRomFolder(dir.path(), zel::BuiltInCatalogue()).rows.size(), 20u);

    // f0 and f1 stay. f1.bin is then overwritten under the same name, so results remembered by
    // file name would leave it unidentified, and a remembered listing would still have 20 rows.
    for (int i = 2; i < 20; ++i)
        fs::remove(dir.file(name(i)));
    MakeRom(dir.file("f1.bin"), kSoccerCrc);
    const RomList list = zel::ScanRomFolder(dir.path(), zel::BuiltInCatalogue());
    ASSERT_EQ(Filenames(list), (std::vector<std::string>{"f0.bin", "f1.bin"}));
    EXPECT_EQ(list.rows[1].Name(), "Soccer");
    EXPECT_EQ(list.RowCount(), 3);
}

// A row of an entry named `name`, whose players text is the tag that
// remembers the row's position before sorting.
RomRow Row(std::string name, std::string filename, std::string tag)
{
    RomRow r;
    // A row made with an empty name still has an entry, and that entry carries the tag. With a
    // null entry Players() would be empty and the row could not be traced back to its position.
    r.entry = zel::test::MadeUpEntry(std::move(name), std::move(tag));
    r.filename = std::move(filename);
    return r;
}

// Turns a sorted list into the original positions of its rows. Comparing tags instead of names
// reveals a swap of two rows whose keys are equal.
std::vector<std::string> Tags(const std::vector<RomRow>& rows)
{
    std::vector<std::string> tags;
    for (const RomRow& r : rows)
        tags.emplace_back(r.Players());
    return tags;
}

TEST(SortRomRows, EqualKeysKeepTheirOrder)
{
    // a.bin and A.bin are equal in both keys, as are the two "x" rows.
    std::vector<RomRow> rows = {Row("", "a.bin", "0"), Row("G", "x", "1"), Row("", "B.bin", "2"),
                                Row("", "A.bin", "3"), Row("G", "X", "4"), Row("", "b.BIN", "5")};
    zel::SortRomRows(rows);
    // Folded, the unnamed rows are A.BIN (0 and 3) and B.BIN (2 and 5), followed by the two G rows
    // with X (1 and 4). Within a pair the lower tag stays first.
    EXPECT_EQ(Tags(rows), (std::vector<std::string>{"0", "3", "2", "5", "1", "4"}));

    // The same two names in the opposite order: whichever was listed first stays first, so letter
    // case is not used as a hidden third key.
    std::vector<RomRow> reversed = {Row("", "A.bin", "0"), Row("", "a.bin", "1")};
    zel::SortRomRows(reversed);
    EXPECT_EQ(Tags(reversed), (std::vector<std::string>{"0", "1"}));
}

TEST(SortRomRows, NamesCompareAsUnsignedBytes)
{
    // The literal is split after \xC9 because the c of "cole" is a hex digit and would otherwise
    // be read as part of the escape. The file names rise in listing order, so a sort that ignored
    // the game names would leave the rows as they are.
    std::vector<RomRow> rows = {Row("\xC9" "cole", "1", "e-acute"), Row("Zebra", "2", "Zebra"),
                                Row("zebra", "3", "zebra"), Row("Zeb", "4", "Zeb"), Row("", "5", "empty"),
                                Row("Ze\x7F", "6", "Ze-DEL")};
    zel::SortRomRows(rows);
    // Compared as signed chars, 0xC9 would be negative and come before 'Z'; here it comes last.
    // Names are not folded: "Ze" plus 7F follows "Zebra" because 7F is above 'b' (62), and still
    // precedes "zebra" because 'Z' (5A) is below 'z' (7A).
    EXPECT_EQ(Tags(rows), (std::vector<std::string>{"empty", "Zeb", "Zebra", "Ze-DEL", "zebra", "e-acute"}));
    // Asking both ways round for each neighbouring pair shows that RomRowLess is strict and agrees
    // with the order SortRomRows produced.
    for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
        EXPECT_TRUE(zel::RomRowLess(rows[i], rows[i + 1])) << i;
        EXPECT_FALSE(zel::RomRowLess(rows[i + 1], rows[i])) << i;
    }
}

TEST(SortRomRows, FilenameKeyFoldsOnlyAsciiLetters)
{
    // 0xE9 and 0xC9 (e/E acute in Latin-1) are not folded; '[' (5B) sits
    // between 'Z' (5A) and 'a' (61).
    std::vector<RomRow> rows = {Row("", "\xE9.bin", "e9"), Row("", "[.bin", "["), Row("", "z.bin", "z"),
                                Row("", "\xC9.bin", "c9"), Row("", "Z.bin", "Z")};
    zel::SortRomRows(rows);
    // Letters are folded upwards: 'z' becomes 5A and lands before '[' (5B). Folding down to 7A
    // would put '[' first. z.bin and Z.bin then tie and keep their listing order.
    EXPECT_EQ(Tags(rows), (std::vector<std::string>{"z", "Z", "[", "c9", "e9"}));
    EXPECT_FALSE(zel::RomRowLess(Row("", "z.bin", ""), Row("", "Z.bin", "")));
    EXPECT_FALSE(zel::RomRowLess(Row("", "Z.bin", ""), Row("", "z.bin", "")));
}

// File names that agree in their first sixteen bytes or more, where the
// sort's packed keys tie and the whole names decide: checked against a plain
// stable sort by the two keys.
bool BytesLess(const std::string& a, const std::string& b)
{
    // Plain char may be signed, so without the casts \xE9 could compare as -23 instead of 233.
    // Iterating over the full length also lets zero bytes count as ordinary characters.
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
    });
}

// Moves only the range a to z, for instance 'b' (62) to 'B' (42), without consulting the locale.
// '_' and bytes above 127 pass through unchanged.
std::string FoldAsciiLetters(std::string s)
{
    for (char& c : s)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return s;
}

// Works on its own copy and does not call RomRowLess, so it gives a separate opinion on the order.
// Game names are compared exactly, file names after folding, and the stable sort keeps the listing
// order of ties.
std::vector<RomRow> ReferenceOrder(std::vector<RomRow> rows)
{
    std::stable_sort(rows.begin(), rows.end(), [](const RomRow& a, const RomRow& b) {
        if (a.Name() != b.Name())
            return BytesLess(std::string(a.Name()), std::string(b.Name()));
        return BytesLess(FoldAsciiLetters(a.filename), FoldAsciiLetters(b.filename));
    });
    return rows;
}

// Rows tagged with their listing position.
std::vector<RomRow> Rows(const std::vector<std::pair<std::string, std::string>>& nameAndFile)
{
    std::vector<RomRow> rows;
    // The tag is built before the row is added, so the first row gets "0" and tags match positions
    // counted from zero.
    for (const auto& [name, file] : nameAndFile)
        rows.push_back(Row(name, file, std::to_string(rows.size())));
    return rows;
}

// Takes the rows by value, which leaves the caller's vector unsorted; the long-name test relies on
// this when it sorts the same rows again afterwards.
void ExpectReferenceOrder(std::vector<RomRow> rows, const std::string& what)
{
    const std::vector<RomRow> expected = ReferenceOrder(rows);
    zel::SortRomRows(rows);
    EXPECT_EQ(Tags(rows), Tags(expected)) << what;
}

const std::string k16 = "Cartridge_dump_0";  // sixteen bytes
const std::string k24 = "CreatiVision_cart_dump_1";  // twenty-four bytes

struct LongCase {
    const char* what;
    // Pairs of game name and file name, in listing order; the position of a pair is the tag that
    // expected refers to.
    std::vector<std::pair<std::string, std::string>> rows;
    std::vector<std::string> expected;  // tags in order
};

TEST(SortLongNames, TiesOfTheFirstSixteenBytesAreDecidedByTheWholeName)
{
    const std::string upper16 = FoldAsciiLetters(k16);
    // In the zero-byte case, a comparison that stopped at the zero would see rows 0 and 1 as equal
    // and keep them as 0, 1. Length has to decide, giving 1, 0. The eight-byte names follow
    // because "CR" sorts after "CA", with the shorter one first again.
    const LongCase cases[] = {
        {"the 17th byte decides, whatever the case before it",
         {{"", k16 + "b.bin"}, {"", upper16 + "A.bin"}}, {"1", "0"}},
        {"a byte past the 24th decides",
         {{"", k24 + "_z.bin"}, {"", k24 + "_b.bin"}, {"", k24 + "_A.bin"}}, {"2", "1", "0"}},
        {"forty bytes, the last one decides",
         {{"", k24 + "ABCDEFGHIJKLMNOq"}, {"", k24 + "abcdefghijklmnoP"}}, {"1", "0"}},
        {"exactly sixteen bytes comes before any longer name",
         {{"", k16 + ".bin"}, {"", k16}, {"", upper16 + "\x01"}}, {"1", "2", "0"}},
        {"a zero byte is not the end of the name",
         {{"", k16 + std::string(1, '\0')}, {"", k16}, {"", k24.substr(0, 8) + std::string(1, '\0')},
          {"", k24.substr(0, 8)}},
         {"1", "0", "3", "2"}},
        {"only a-z fold: '_' (5F) after 'A' (41), '[' (5B) after 'Z' (5A)",
         {{"", k16 + "_"}, {"", k16 + "a"}, {"", k16 + "["}, {"", k16 + "z"}}, {"1", "3", "2", "0"}},
        {"bytes above 127 are not folded",
         {{"", k16 + "\xE9"}, {"", k16 + "\xC9"}, {"", k16 + "\x7F"}}, {"2", "1", "0"}},
        {"equal but for case: the listing order stays",
         {{"", k24 + "x.bin"}, {"", FoldAsciiLetters(k24) + "X.BIN"}, {"", k24 + "x.bin"}}, {"0", "1", "2"}},
        {"the game name still comes first",
         {{"Soccer", k16 + "a"}, {"", k16 + "z"}, {"Air/Sea Attack", k16 + "b"}, {"Soccer", k16 + "B"}},
         {"1", "2", "0", "3"}},
    };
    for (const LongCase& c : cases) {
        std::vector<RomRow> rows = Rows(c.rows);
        // Checks against the reference sort, then against the written-out tags, so an error shared
        // by both sorts would still show.
        ExpectReferenceOrder(rows, c.what);
        zel::SortRomRows(rows);
        EXPECT_EQ(Tags(rows), c.expected) << c.what;
    }
}

// Many rows, so the sort is not left to its small-range path: names that
// share 16 to 24 bytes in any letter case, then short tails of bytes that
// fold, do not fold or lie between the cases.
TEST(SortLongNames, ManyRowsSharingLongPrefixesMatchThePlainOrder)
{
    const char tails[] = {'a', 'A', 'b', 'B', 'z', 'Z', '_', '`', '[', '{', '.', '\xE9', '\xC9'};
    // "Soccer" and "soccer" are different games here, since names are not folded, and "Soccer" is
    // a proper prefix of "Soccer (copy)".
    const std::string names[] = {"", "Soccer", "soccer", "Soccer (copy)"};
    // The constant seed gives the same rows on each run, so the round number in a failure message
    // is enough to find the failing data again.
    std::uint32_t seed = 12345;
    // A linear congruential generator whose unsigned arithmetic wraps at 32 bits by design. The
    // lowest eight bits are dropped because they repeat after short periods; the result lies in 0
    // to n-1.
    auto next = [&seed](std::uint32_t n) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % n;
    };
    for (int round = 0; round < 20; ++round) {
        std::vector<std::pair<std::string, std::string>> entries;
        const std::size_t count = 20 + next(300);
        for (std::size_t i = 0; i < count; ++i) {
            // Keeps 16 to 24 bytes of the shared prefix. The loop below changes the case of some
            // letters, which must not affect the order because they fold to the same bytes.
            std::string file = k24.substr(0, 16 + next(9));
            for (char& ch : file)
                if (ch >= 'a' && ch <= 'z' && next(2))
                    ch = static_cast<char>(ch - 'a' + 'A');
            // The tail has 0 to 16 bytes; its length is drawn once, when the loop starts. sizeof
            // equals the number of choices because the array is a list of single chars without a
            // terminating zero.
            for (std::size_t t = next(17); t > 0; --t)
                file.push_back(tails[next(sizeof tails)]);
            entries.emplace_back(names[next(4)], file);
        }
        ExpectReferenceOrder(Rows(entries), "round " + std::to_string(round));
    }
}

}  // namespace
