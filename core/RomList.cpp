#include "RomList.h"

#include <algorithm>
#include <cstring>
#include <numeric>
#include <string_view>

#include "CRC.h"
#include "platform/DirList.h"

namespace zel {

const char* const RomListHeadings[4] = {"Name", "Size", "Players", "Filename"};

namespace {

unsigned char AsciiUpper(unsigned char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - 'a' + 'A') : c;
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
        const unsigned char x = AsciiUpper(static_cast<unsigned char>(a[i]));
        const unsigned char y = AsciiUpper(static_cast<unsigned char>(b[i]));
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

std::string UpperKey(const std::string& s)
{
    std::string key(s);
    for (char& c : key)
        c = static_cast<char>(AsciiUpper(static_cast<unsigned char>(c)));
    return key;
}

}  // namespace

bool RomRowLess(const RomRow& a, const RomRow& b)
{
    if (const int c = CompareBytes(a.Name, b.Name))
        return c < 0;
    return CompareUpper(a.Filename, b.Filename) < 0;
}

void SortRomRows(std::vector<RomRow>& rows)
{
    if (rows.size() < 2)
        return;
    // Sort indices over precomputed keys so each comparison is two memcmp
    // calls and the rows themselves move only once.
    std::vector<std::string> upper;
    upper.reserve(rows.size());
    for (const RomRow& r : rows)
        upper.push_back(UpperKey(r.Filename));
    std::vector<std::size_t> order(rows.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t i, std::size_t j) {
        if (const int c = CompareBytes(rows[i].Name, rows[j].Name))
            return c < 0;
        return CompareBytes(upper[i], upper[j]) < 0;
    });
    std::vector<RomRow> sorted;
    sorted.reserve(rows.size());
    for (const std::size_t i : order)
        sorted.push_back(std::move(rows[i]));
    rows = std::move(sorted);
}

RomList ScanRomFolder(const std::string& romPath, const TGameData& gameData)
{
    RomList list;
    std::vector<std::string> names = platform::ListDirectory(romPath + "*.bin");
    list.rows.reserve(names.size());
    std::string path = romPath;
    for (std::string& name : names) {
        RomRow row;
        path.resize(romPath.size());
        path += name;
        std::uint32_t crc = 0;
        if (FileCRC32(path, crc)) {
            row.crcOk = true;
            row.crc = crc;
            // An empty file sums to 0; guard it even against an unfilled table.
            const int index = crc != 0 ? FindGameByCRC(gameData, crc) : 0;
            if (index >= 1 && index <= GameCount) {
                const TGameInfo& game = gameData[static_cast<std::size_t>(index)];
                row.gameIndex = index;
                row.Name = game.Name;
                row.Size = game.RomSize;
                row.Players = game.Players;
            }
        }
        row.Filename = std::move(name);
        list.rows.push_back(std::move(row));
    }
    SortRomRows(list.rows);
    list.enabled = !list.rows.empty();
    return list;
}

}  // namespace zel
