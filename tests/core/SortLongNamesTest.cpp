// The list order for file names that agree in their first sixteen bytes or
// more, where the sort's packed keys tie and the whole names decide. Checked
// against a plain stable sort by the two keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "core/RomList.h"

namespace {

using zel::RomRow;

// Compares as unsigned char because plain char may be signed, and then "\xE9" would be negative
// and sort before every ASCII byte. Iterators rather than C strings let a zero byte count as part
// of the name; a name that is a prefix of another comes first.
bool BytesLess(const std::string& a, const std::string& b)
{
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
    });
}

// Folds towards upper case on purpose: '_' (5F) sorts after 'A' (41) but would sort before 'a'
// (61). The explicit range keeps the result free of the locale.
std::string FoldAsciiLetters(std::string s)
{
    for (char& c : s)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return s;
}

std::vector<RomRow> ReferenceOrder(std::vector<RomRow> rows)
{
    // Equal keys keep their listing order only because this sort is stable.
    std::stable_sort(rows.begin(), rows.end(), [](const RomRow& a, const RomRow& b) {
        // Game names are compared exactly, case included, so "Soccer" and "soccer" are separate
        // groups; only file names are folded.
        if (a.Name != b.Name)
            return BytesLess(a.Name, b.Name);
        return BytesLess(FoldAsciiLetters(a.Filename), FoldAsciiLetters(b.Filename));
    });
    return rows;
}

// Rows with a tag that remembers their listing position.
std::vector<RomRow> Rows(const std::vector<std::pair<std::string, std::string>>& nameAndFile)
{
    std::vector<RomRow> rows;
    for (const auto& [name, file] : nameAndFile) {
        RomRow r;
        r.Name = name;
        r.Filename = file;
        // The size before push_back is the row's index, so the first row is tagged "0".
        // ReferenceOrder never looks at Players, so the tag cannot sway the expected order.
        r.Players = std::to_string(rows.size());
        rows.push_back(r);
    }
    return rows;
}

std::vector<std::string> Tags(const std::vector<RomRow>& rows)
{
    std::vector<std::string> tags;
    for (const RomRow& r : rows)
        tags.push_back(r.Players);
    return tags;
}

void ExpectReferenceOrder(std::vector<RomRow> rows, const std::string& what)
{
    // Taken while rows are still in listing order. After SortRomRows a stable sort would keep that
    // function's own order of ties and hide a wrong one. Comparing tags instead of names also
    // shows two equal rows that changed places.
    const std::vector<RomRow> expected = ReferenceOrder(rows);
    zel::SortRomRows(rows);
    EXPECT_EQ(Tags(rows), Tags(expected)) << what;
}

const std::string k16 = "Cartridge_dump_0";  // sixteen bytes
const std::string k24 = "CreatiVision_cart_dump_1";  // twenty-four bytes

struct LongCase {
    const char* what;
    std::vector<std::pair<std::string, std::string>> rows;
    std::vector<std::string> expected;  // tags in order
};

TEST(SortLongNames, TiesOfTheFirstSixteenBytesAreDecidedByTheWholeName)
{
    const std::string upper16 = FoldAsciiLetters(k16);
    // The expected tags are worked out by hand. In the forty-byte case both names fold to the same
    // 39 bytes and then 'Q' against 'P', so row 1 comes before row 0.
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
        ExpectReferenceOrder(rows, c.what);
        // Sorted again here because ExpectReferenceOrder worked on its own copy. The handwritten
        // order catches a mistake that the reference and the sort have in common.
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
    const std::string names[] = {"", "Soccer", "soccer", "Soccer (copy)"};
    // A fixed seed gives the same rows on every run, so a failing round can be repeated.
    std::uint32_t seed = 12345;
    auto next = [&seed](std::uint32_t n) {
        seed = seed * 1664525u + 1013904223u;
        // The low bits of such a generator repeat after a short period, so they are shifted out.
        // The result lies in 0 to n - 1, and n must not be 0.
        return (seed >> 8) % n;
    };
    for (int round = 0; round < 20; ++round) {
        std::vector<std::pair<std::string, std::string>> spec;
        const std::size_t count = 20 + next(300);
        for (std::size_t i = 0; i < count; ++i) {
            // Keeps 16 to 24 bytes of k24, then folds each letter or not by a coin toss. With up
            // to 16 tail bytes a name has 16 to 40 bytes.
            std::string file = k24.substr(0, 16 + next(9));
            for (char& ch : file)
                if (next(2))
                    ch = FoldAsciiLetters(std::string(1, ch))[0];
            for (std::size_t t = next(17); t > 0; --t)
                file.push_back(tails[next(sizeof tails)]);
            spec.emplace_back(names[next(4)], file);
        }
        ExpectReferenceOrder(Rows(spec), "round " + std::to_string(round));
    }
}

}  // namespace
