/*
 * Checks the built-in catalogue against a golden tab-separated file and against rules that its
 * entries must keep among themselves. GoldenRows cuts the file into rows of fields and GoldenForm
 * lays out an entry in the same column order, so one vector comparison covers a whole entry. Other
 * tests exercise the lookups by checksum and by name, on the built-in data and on small hand-made
 * lists. The rest compare entries with each other: copied values, shared descriptions and shared
 * screenshots. Several tests turn an entry's number into an index, which holds because numbers run
 * from 1 in catalogue order.
 */
#include "core/CRC.h"
#include "core/Catalogue.h"

#include "helpers/Fixtures.h"
#include "helpers/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using zel::BuiltInCatalogue;
using zel::Catalogue;
using zel::CatalogueEntry;

// Keeps empty fields, so n separators give n + 1 parts: "a\t\tb" becomes "a", "" and "b", and
// empty text gives one empty part. Dropping empties would shift the later columns of a row.
std::vector<std::string> Split(std::string_view text, char separator)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find(separator, start)) != std::string_view::npos; start = at + 1)
        parts.emplace_back(text.substr(start, at - start));
    // The tail after the last separator; it is empty when the text ends with one, which GoldenRows
    // relies on.
    parts.emplace_back(text.substr(start));
    return parts;
}

// The reviewed file's lines, the heading first, each split into its fields.
std::vector<std::vector<std::string>> GoldenRows()
{
    std::vector<std::string> lines = Split(zel::test::GoldenFile("catalogue.tsv"), '\n');
    // EXPECT rather than ASSERT, because a fatal assertion can't be used in a function that
    // returns a value.
    EXPECT_EQ(lines.back(), "") << "the file ends with a line break";
    // Drops the empty part behind the final line break, which would otherwise become a row of its
    // own and upset the row count.
    lines.pop_back();
    std::vector<std::vector<std::string>> rows;
    for (const std::string& line : lines)
        rows.push_back(Split(line, '\t'));
    return rows;
}

constexpr std::size_t kScreenshotColumn = 14;

// One entry in the golden file's form. Texts are printable ASCII (checked
// below), so no field needs escaping.
std::vector<std::string> GoldenForm(const CatalogueEntry& e)
{
    // Eight hex digits and the terminating null. Padding and upper case are part of the golden
    // form: a checksum of 7 would be written 00000007.
    char crc[9];
    std::snprintf(crc, sizeof crc, "%08X", static_cast<unsigned>(e.crc));
    std::vector<std::string> fields = {std::to_string(e.number), std::string(e.name),    std::string(e.romSize),
                                       std::string(e.players),   std::string(e.year),    std::string(e.catalogueNumber),
                                       crc,                      std::string(e.modes)};
    // Unused mode lines are added as empty fields too, which keeps the screenshot and description
    // in fixed columns.
    for (std::string_view line : e.modeLines)
        fields.emplace_back(line);
    fields.emplace_back(e.screenshot);
    fields.emplace_back(e.description);
    return fields;
}

TEST(Catalogue, EveryEntryAsTheReviewedFileHasIt)
{
    const auto golden = GoldenRows();
    // One heading and 45 entries. Both sizes are fatal checks because the loop below indexes
    // golden by position.
    ASSERT_EQ(golden.size(), 46u);
    EXPECT_EQ(golden[0][kScreenshotColumn], "Screenshot");
    const Catalogue& catalogue = BuiltInCatalogue();
    ASSERT_EQ(catalogue.size(), 45u);
    int position = 0;
    for (const CatalogueEntry& e : catalogue) {
        // Incremented before use, so the first entry meets row 1 and the heading in row 0 is
        // skipped.
        ++position;
        SCOPED_TRACE(position);
        EXPECT_EQ(e.number, position);
        EXPECT_EQ(GoldenForm(e), golden[static_cast<std::size_t>(position)]);
    }
}

TEST(Catalogue, NamesAndChecksumsAreDistinct)
{
    // Sets drop duplicates, so a repeated name or checksum would leave fewer than 45 elements.
    std::set<std::string_view> names;
    std::set<std::uint32_t> crcs;
    for (const CatalogueEntry& e : BuiltInCatalogue()) {
        EXPECT_FALSE(e.name.empty()) << e.number;
        // FindByCrc finds nothing for 0, so an entry carrying it could not be identified by
        // checksum.
        EXPECT_NE(e.crc, 0u) << e.number;
        names.insert(e.name);
        crcs.insert(e.crc);
    }
    EXPECT_EQ(names.size(), 45u);
    EXPECT_EQ(crcs.size(), 45u);
}

// A file made to carry an entry's checksum is found at that entry, through
// the same route the scan takes.
TEST(Catalogue, FilesWithCatalogueChecksumsAreIdentified)
{
    const Catalogue& catalogue = BuiltInCatalogue();
    zel::test::TempDir dir;
    for (const CatalogueEntry& e : catalogue) {
        const std::string path = dir.file("rom" + std::to_string(e.number) + ".bin");
        // stoul stops at the first character that is not a digit: "8KB" gives 8, hence 8192 bytes.
        zel::test::WriteFileWithCRC(path, std::stoul(std::string(e.romSize)) * 1024, e.crc,
                                    static_cast<unsigned>(e.number));
        std::uint32_t crc = 0;
        ASSERT_TRUE(zel::FileCRC32(path, crc)) << path;
        // Compares addresses, not contents: the lookup must return the very element of the
        // catalogue, which is why the loop takes entries by reference.
        EXPECT_EQ(catalogue.FindByCrc(crc), &e) << e.name;
        EXPECT_EQ(catalogue.FindByName(e.name), &e) << e.name;
    }
}

TEST(Catalogue, LookupsMatchExactly)
{
    const Catalogue& catalogue = BuiltInCatalogue();
    // Fatal, since the next line dereferences the result.
    ASSERT_NE(catalogue.FindByCrc(zel::test::kTennisCocaColaCrc), nullptr);
    EXPECT_EQ(catalogue.FindByCrc(zel::test::kTennisCocaColaCrc)->number, 24);
    EXPECT_EQ(catalogue.FindByCrc(0x98D1CBB0u), nullptr);
    EXPECT_EQ(catalogue.FindByCrc(0u), nullptr);  // the empty file's checksum
    // The standard check value, CRC-32 of "123456789": a valid checksum that no entry has.
    EXPECT_EQ(catalogue.FindByCrc(0xCBF43926u), nullptr);

    ASSERT_NE(catalogue.FindByName("Soccer"), nullptr);
    EXPECT_EQ(catalogue.FindByName("Soccer")->number, zel::test::kSoccerNumber);
    // Near misses in case, in spaces at either end and in length; none may be folded, trimmed or
    // matched as a prefix.
    for (const char* miss : {"soccer", "SOCCER", "Soccer ", " Soccer", "Socce", "", "Air/Sea attack"})
        EXPECT_EQ(catalogue.FindByName(miss), nullptr) << '"' << miss << '"';
}

// Any list of entries is a catalogue: lookups take the first match in order,
// and a checksum of 0 finds nothing even where an entry carries it.
TEST(Catalogue, ViewOverOtherEntries)
{
    const CatalogueEntry entries[] = {
        {.number = 1, .name = "Zero", .crc = 0, .screenshot = "Shared"},
        {.number = 2, .name = "Twin", .crc = 7, .screenshot = ""},
        {.number = 3, .name = "Twin", .crc = 7, .screenshot = "Own"},
        {.number = 4, .name = "Last", .crc = 9, .screenshot = "Shared"},
    };
    const Catalogue catalogue{entries};
    EXPECT_EQ(catalogue.size(), 4u);
    // The same address shows that the catalogue refers to the caller's array instead of copying
    // it, so the array has to outlive it.
    EXPECT_EQ(catalogue.Entries().data(), entries);
    EXPECT_EQ(catalogue.FindByCrc(0), nullptr);
    EXPECT_EQ(catalogue.FindByName("Zero"), &entries[0]);
    EXPECT_EQ(catalogue.FindByCrc(7), &entries[1]);
    EXPECT_EQ(catalogue.FindByName("Twin"), &entries[1]);
    EXPECT_EQ(catalogue.FindByCrc(9), &entries[3]);
    // Empty ids are left out and repeats keep their first place: "Shared", "", "Own", "Shared"
    // gives two ids.
    EXPECT_EQ(catalogue.ScreenshotIds(), (std::vector<std::string_view>{"Shared", "Own"}));

    const Catalogue none{std::span<const CatalogueEntry>{}};
    EXPECT_EQ(none.FindByCrc(7), nullptr);
    EXPECT_EQ(none.FindByName(""), nullptr);
    EXPECT_TRUE(none.ScreenshotIds().empty());
}

// Values taken over from an earlier entry equal its values.
TEST(Catalogue, CopiedValuesEqualTheirSource)
{
    using Field = std::string_view CatalogueEntry::*;
    // Pointers to members let each row of the table below name the fields to compare, read later
    // with .*f.
    const Field players = &CatalogueEntry::players, year = &CatalogueEntry::year,
                catalogueNumber = &CatalogueEntry::catalogueNumber, modes = &CatalogueEntry::modes,
                description = &CatalogueEntry::description, romSize = &CatalogueEntry::romSize,
                screenshot = &CatalogueEntry::screenshot;
    // modeLines is how many mode lines, counted from the first, must agree; 0 compares none.
    struct Copy {
        int to, from;
        std::vector<Field> fields;
        int modeLines;
    };
    // An entry may have several sources: 26 takes most values from 22 but its catalogue number
    // from 25.
    const Copy copies[] = {
        {21, 20, {players, year, catalogueNumber, modes, description, screenshot}, 1},
        {23, 22, {players, year, catalogueNumber, modes, description}, 2},
        {24, 22, {players, year, catalogueNumber, modes, description}, 2},
        {25, 22, {players, modes, description}, 2},
        {26, 22, {players, modes, description}, 2},
        {26, 25, {catalogueNumber}, 0},
        {29, 12, {players, year, catalogueNumber, modes, description}, 2},
        {30, 15, {players, year, catalogueNumber, modes, description}, 2},
        {41, 10, {romSize, players, catalogueNumber, modes, description}, 2},
        {42, 15, {romSize, players, catalogueNumber, modes, description}, 2},
        {43, 22, {romSize, players, catalogueNumber, modes, description}, 2},
    };
    const auto g = BuiltInCatalogue().Entries();
    const auto entry = [&](int number) -> const CatalogueEntry& { return g[static_cast<std::size_t>(number - 1)]; };
    for (const Copy& c : copies) {
        SCOPED_TRACE(std::to_string(c.to) + " from " + std::to_string(c.from));
        for (Field f : c.fields)
            EXPECT_EQ(entry(c.to).*f, entry(c.from).*f);
        for (std::size_t line = 0; line < static_cast<std::size_t>(c.modeLines); ++line)
            EXPECT_EQ(entry(c.to).modeLines[line], entry(c.from).modeLines[line]);
    }
    // Literal values pin down a few fields, as the equalities above would also hold if source and
    // copy were wrong alike.
    EXPECT_EQ(entry(26).catalogueNumber, "Y-1620");
    EXPECT_EQ(entry(41).romSize, "8KB");
    EXPECT_EQ(entry(43).catalogueNumber, "8004");
}

// Tab and line break lie below 0x20 and fail, so a text that passes can't split a golden row.
// Empty text passes.
bool PrintableAscii(std::string_view s)
{
    for (unsigned char c : s)
        if (c < 0x20 || c > 0x7E)
            return false;
    return true;
}

std::size_t UsedModeLines(const CatalogueEntry& e)
{
    return static_cast<std::size_t>(
        std::count_if(e.modeLines.begin(), e.modeLines.end(), [](std::string_view l) { return !l.empty(); }));
}

TEST(Catalogue, TextsArePrintableAsciiAndModeLinesHaveNoGaps)
{
    const auto g = BuiltInCatalogue().Entries();
    for (const CatalogueEntry& e : g) {
        for (std::string_view s : {e.name, e.romSize, e.players, e.year, e.catalogueNumber, e.description, e.modes,
                                   e.screenshot})
            EXPECT_TRUE(PrintableAscii(s)) << e.number << ": " << s;
        // Set only after the check, so the first empty line passes and any used line behind it
        // fails: "a", "", "b" fails at "b".
        bool ended = false;
        for (std::string_view line : e.modeLines) {
            EXPECT_TRUE(PrintableAscii(line)) << e.number << ": " << line;
            EXPECT_FALSE(ended && !line.empty()) << e.number << ": used mode line after an empty one";
            ended = ended || line.empty();
        }
    }
    EXPECT_EQ(UsedModeLines(g[13]), 6u);
    // Indexes, not numbers: these are entries 20 and 21.
    for (std::size_t i : {19, 20})
        EXPECT_EQ(UsedModeLines(g[i]), 1u);
}

// Full stops that end a sentence; an initial such as "T." does not.
int Sentences(std::string_view s)
{
    int n = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // A stop counts only at the end of the text or before a space, so the one in "1.5" is
        // passed over.
        if (s[i] != '.' || (i + 1 < s.size() && s[i + 1] != ' '))
            continue;
        // Walks back to the start of the word; i - start is its length without the stop. "T."
        // gives 1 and is not counted, "ball." gives 4 and is.
        std::size_t start = i;
        while (start > 0 && s[start - 1] != ' ')
            --start;
        n += i - start >= 2;
    }
    return n;
}

TEST(Catalogue, Descriptions)
{
    // Entries whose text is given as it is (the reviewed file holds it); the
    // others are in our own wording.
    const std::set<int> given = {1, 2, 4, 5, 6, 11, 14, 20, 21, 22, 23, 24, 25, 26, 27, 28, 31, 32, 43};
    // Entries sharing one text; every other entry has its own.
    const std::vector<std::set<int>> groups = {
        {4, 5, 6, 14, 31}, {10, 36, 41}, {12, 29}, {15, 30, 42}, {16, 40}, {20, 21}, {22, 23, 24, 25, 26, 43}};
    auto group = [&](int i) {
        for (std::size_t k = 0; k < groups.size(); ++k)
            if (groups[k].count(i))
                return int(k);
        // Ungrouped entries get a negative value of their own, such as -4 for entry 3, which
        // equals neither a group index nor another entry's value.
        return -1 - i;
    };

    const auto g = BuiltInCatalogue().Entries();
    for (const CatalogueEntry& e : g) {
        const std::string_view d = e.description;
        if (!given.count(e.number)) {
            // One to three sentences of a modest length.
            EXPECT_GE(d.size(), 50u) << e.number << ": " << d;
            EXPECT_LE(d.size(), 225u) << e.number << ": " << d;
            EXPECT_EQ(d.back(), '.') << e.number << ": " << d;
            EXPECT_LE(Sentences(d), 3) << e.number << ": " << d;
        }
        // Numbers start at 1, so this subspan begins just after e and each pair is met once; for
        // the last entry it is empty. The comparison works both ways: group members must share
        // their text and others must differ.
        for (const CatalogueEntry& later : g.subspan(static_cast<std::size_t>(e.number)))
            EXPECT_EQ(d == later.description, group(e.number) == group(later.number))
                << e.number << " and " << later.number;
    }
}

TEST(Catalogue, ThirtySixScreenshotsInFirstUseOrder)
{
    // Views into golden's strings, so golden must stay alive until the comparison below.
    std::vector<std::string_view> expected;
    const auto golden = GoldenRows();
    for (std::size_t row = 1; row < golden.size(); ++row) {
        const std::string& id = golden[row][kScreenshotColumn];
        if (std::find(expected.begin(), expected.end(), id) == expected.end())
            expected.push_back(id);
    }
    // Agrees with the sharing groups below: five pairs save one picture each and two triples save
    // two each, so 45 - 9 = 36.
    ASSERT_EQ(expected.size(), 36u);
    EXPECT_EQ(BuiltInCatalogue().ScreenshotIds(), expected);

    // Which entries share a picture.
    const std::vector<std::set<int>> shared = {
        {20, 21}, {22, 23}, {25, 26}, {12, 29}, {33, 34}, {10, 36, 41}, {15, 30, 42}};
    const auto g = BuiltInCatalogue().Entries();
    for (const CatalogueEntry& a : g)
        for (const CatalogueEntry& b : g.subspan(static_cast<std::size_t>(a.number))) {
            // True if some group holds both entries; pairs outside the groups must have different
            // screenshots.
            bool together = false;
            for (const auto& s : shared)
                together = together || (s.count(a.number) && s.count(b.number));
            EXPECT_EQ(a.screenshot == b.screenshot, together) << a.number << " and " << b.number;
        }
}

}  // namespace
