// The columns of the ROM list, written once for the grid and zelvani-scan:
// heading, json key, and which value of a row each shows and how.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "RomList.h"

namespace zel {

// What a column shows of a row: the identified entry's name, ROM size and
// players, the file name as listed, or the checksum.
enum class RomField {
    Name,
    RomSize,
    Players,
    Filename,
    Crc,  // eight upper-case hex digits; no value when the file was unreadable
};

struct RomColumn {
    std::string_view heading;  // the grid's heading row; the scanner's header
    std::string_view key;      // the scanner's json key
    RomField field = RomField::Name;
    bool inGrid = false;  // shown by the grid; the others only by the scanner
};

inline constexpr std::array<RomColumn, 5> kRomColumns = {{
    {.heading = "Name", .key = "name", .field = RomField::Name, .inGrid = true},
    {.heading = "Size", .key = "size", .field = RomField::RomSize, .inGrid = true},
    {.heading = "Players", .key = "players", .field = RomField::Players, .inGrid = true},
    {.heading = "Filename", .key = "filename", .field = RomField::Filename, .inGrid = true},
    {.heading = "CRC", .key = "crc", .field = RomField::Crc},
}};

// Where the column showing `field` stands.
constexpr std::size_t RomColumnOf(RomField field)
{
    for (std::size_t c = 0; c < kRomColumns.size(); ++c)
        if (kRomColumns[c].field == field)
            return c;
    return kRomColumns.size();
}

// The grid's columns are the first ones, so a grid column is a table index.
inline constexpr std::size_t kRomGridColumns = 4;

constexpr bool RomColumnsWellFormed()
{
    for (std::size_t c = 0; c < kRomColumns.size(); ++c) {
        const RomColumn& col = kRomColumns[c];
        if (col.inGrid != (c < kRomGridColumns) || RomColumnOf(col.field) != c)
            return false;
        // The grid holds text only: its cells are the row's own bytes.
        if (col.inGrid && col.field == RomField::Crc)
            return false;
    }
    return true;
}
static_assert(RomColumnsWellFormed());

using CrcDigits = std::array<char, 8>;
CrcDigits CrcHex(std::uint32_t crc);

// False for a cell with no value at all: the CRC of a file that could not be
// read (empty text in tsv and the table, null in json).
bool RomCellHasValue(const RomRow& row, const RomColumn& column);

// The cell's text: the row's bytes (the file name) or its entry's (the
// catalogue's); a CRC is formatted into `scratch`, so the view lives as long
// as the row, its entry and the scratch.
std::string_view RomCellText(const RomRow& row, const RomColumn& column, CrcDigits& scratch);

}  // namespace zel
