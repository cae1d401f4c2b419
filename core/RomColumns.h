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

enum class RomCellKind {
    Text,  // the row's bytes as the scan produced them
    Crc,   // eight upper-case hex digits; no value when the file was unreadable
};

struct RomColumn {
    std::string_view Heading;  // the grid's heading row; the scanner's header
    std::string_view Key;      // the scanner's json key
    RomCellKind Kind = RomCellKind::Text;
    const std::string RomRow::*Text = nullptr;  // for Text columns
    bool InGrid = false;  // shown by the grid; the others only by the scanner
};

inline constexpr std::array<RomColumn, 5> RomColumns = {{
    {.Heading = "Name", .Key = "name", .Text = &RomRow::Name, .InGrid = true},
    {.Heading = "Size", .Key = "size", .Text = &RomRow::Size, .InGrid = true},
    {.Heading = "Players", .Key = "players", .Text = &RomRow::Players, .InGrid = true},
    {.Heading = "Filename", .Key = "filename", .Text = &RomRow::Filename, .InGrid = true},
    {.Heading = "CRC", .Key = "crc", .Kind = RomCellKind::Crc},
}};

// Where the column showing `field` stands.
constexpr std::size_t RomColumnOf(const std::string RomRow::*field)
{
    for (std::size_t c = 0; c < RomColumns.size(); ++c)
        if (RomColumns[c].Text == field)
            return c;
    return RomColumns.size();
}

// The grid's columns are the first ones, so a grid column is a table index.
inline constexpr std::size_t RomGridColumns = 4;

constexpr bool RomColumnsWellFormed()
{
    for (std::size_t c = 0; c < RomColumns.size(); ++c) {
        const RomColumn& col = RomColumns[c];
        if (col.InGrid != (c < RomGridColumns) || (col.Kind == RomCellKind::Text) != (col.Text != nullptr))
            return false;
        // The grid holds text only: its cells are the row's own bytes.
        if (col.InGrid && col.Kind != RomCellKind::Text)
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

// The cell's text; a CRC is formatted into `scratch`, so the view lives as
// long as the row and the scratch.
std::string_view RomCellText(const RomRow& row, const RomColumn& column, CrcDigits& scratch);

}  // namespace zel
