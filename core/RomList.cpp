#include "RomList.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <numeric>
#include <string_view>
#include <unordered_map>

#include "CRC.h"
#include "platform/AsciiCase.h"
#include "platform/DirList.h"

namespace zel {

namespace {

unsigned char UpperByte(char c)
{
    return static_cast<unsigned char>(AsciiUpper(c));
}

// Byte order with every byte unsigned; a proper prefix comes first.
int CompareBytes(std::string_view a, std::string_view b)
{
    const std::size_t n = std::min(a.size(), b.size());
    if (n != 0) {
        if (const int c = std::memcmp(a.data(), b.data(), n))
            return c;
    }
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

int CompareUpper(std::string_view a, std::string_view b)
{
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char x = UpperByte(a[i]);
        const unsigned char y = UpperByte(b[i]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

// Up to eight bytes of a file name, upper-cased, big-endian and padded with
// zero bytes. Comparing the first eight and then the next eight as numbers
// orders two names as the byte comparison of their whole keys would, unless
// both pairs are equal; then the full comparison decides.
std::uint64_t UpperPrefix(std::string_view s)
{
    std::uint64_t key = 0;
    const std::size_t n = std::min<std::size_t>(s.size(), 8);
    for (std::size_t i = 0; i < n; ++i)
        key |= std::uint64_t{UpperByte(s[i])} << (56 - 8 * i);
    return key;
}

std::string_view From(std::string_view s, std::size_t at)
{
    return at < s.size() ? s.substr(at) : std::string_view();
}

// What the ordering needs of one row, packed so that most comparisons touch
// only this array: the name as its rank among the distinct names, and the
// first sixteen bytes of the file name key.
struct SortItem {
    std::uint64_t filePrefix;
    std::uint64_t fileNext;  // the next eight bytes
    std::uint32_t nameRank;
    std::uint32_t index;  // the listing position: the last key, for stability
};

// Ranks the distinct names by byte order (the empty name, the smallest, is 0)
// and stores each row's rank in its item. A folder holds few distinct names
// (at most the catalogue's 45 in a scan), so this costs one hash per
// identified row instead of a string comparison per comparison.
void RankNames(const std::vector<RomRow>& rows, std::vector<SortItem>& items)
{
    std::unordered_map<std::string_view, std::uint32_t> ids;
    std::vector<std::string_view> distinct{std::string_view()};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::string_view name = rows[i].Name();
        if (name.empty())
            continue;
        const auto [it, added] = ids.try_emplace(name, static_cast<std::uint32_t>(distinct.size()));
        if (added)
            distinct.push_back(name);
        items[i].nameRank = it->second;
    }
    if (distinct.size() == 1)
        return;
    std::vector<std::uint32_t> byName(distinct.size());
    std::iota(byName.begin(), byName.end(), std::uint32_t{0});
    std::sort(byName.begin(), byName.end(), [&](std::uint32_t a, std::uint32_t b) {
        return CompareBytes(distinct[a], distinct[b]) < 0;
    });
    std::vector<std::uint32_t> rankOf(distinct.size());
    for (std::uint32_t r = 0; r < byName.size(); ++r)
        rankOf[byName[r]] = r;
    for (SortItem& item : items)
        item.nameRank = rankOf[item.nameRank];
}

}  // namespace

bool RomRowLess(const RomRow& a, const RomRow& b)
{
    if (const int c = CompareBytes(a.Name(), b.Name()))
        return c < 0;
    return CompareUpper(a.filename, b.filename) < 0;
}

void SortRomRows(std::vector<RomRow>& rows)
{
    if (rows.size() < 2)
        return;
    std::vector<SortItem> items(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i)
        items[i] = {UpperPrefix(rows[i].filename), UpperPrefix(From(rows[i].filename, 8)), 0,
                    static_cast<std::uint32_t>(i)};
    RankNames(rows, items);
    // Equal rows are told apart by their listing position, so an unstable
    // sort gives the stable order.
    std::sort(items.begin(), items.end(), [&rows](const SortItem& a, const SortItem& b) {
        if (a.nameRank != b.nameRank)
            return a.nameRank < b.nameRank;
        if (a.filePrefix != b.filePrefix)
            return a.filePrefix < b.filePrefix;
        if (a.fileNext != b.fileNext)
            return a.fileNext < b.fileNext;
        if (const int c = CompareUpper(rows[a.index].filename, rows[b.index].filename))
            return c < 0;
        return a.index < b.index;
    });
    // Put the rows in place by following the permutation's cycles: each row
    // moves once and no second array of rows is needed (fresh memory is
    // dear: every new page is a fault).
    constexpr std::uint32_t kPlaced = ~std::uint32_t{0};
    for (std::size_t start = 0; start < items.size(); ++start) {
        if (items[start].index == kPlaced || items[start].index == start) {
            items[start].index = kPlaced;
            continue;
        }
        RomRow held = std::move(rows[start]);
        std::size_t to = start;
        for (;;) {
            const std::size_t from = items[to].index;
            items[to].index = kPlaced;
            if (from == start) {
                rows[to] = std::move(held);
                break;
            }
            rows[to] = std::move(rows[from]);
            to = from;
        }
    }
}

RomList ScanRomFolder(const std::string& romFolder, const Catalogue& catalogue, RomImages images)
{
    RomList list;
    list.folder = romFolder;
    std::vector<char> regular;
    std::vector<std::string> names = platform::ListDirectory(romFolder + "*.bin", &regular);
    if (images == RomImages::BinAndRom) {
        // No name matches both patterns, so the two listings never share an entry.
        std::vector<char> moreRegular;
        std::vector<std::string> more = platform::ListDirectory(romFolder + "*.rom", &moreRegular);
        names.insert(names.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
        regular.insert(regular.end(), moreRegular.begin(), moreRegular.end());
    }
    list.rows.reserve(names.size());
    // Each file is the folder text followed by its name, opened relative to the folder.
    FolderCRC32 files(romFolder);
    for (std::size_t i = 0; i < names.size(); ++i) {
        std::string& name = names[i];
        RomRow row;
        std::uint32_t crc = 0;
        if (files.File(name, crc, regular[i] != 0)) {
            row.crcOk = true;
            row.crc = crc;
            row.entry = catalogue.FindByCrc(crc);
        }
        row.filename = std::move(name);
        list.rows.push_back(std::move(row));
    }
    // The sort's own arrays can take this memory over.
    std::vector<std::string>().swap(names);
    SortRomRows(list.rows);
    return list;
}

}  // namespace zel
