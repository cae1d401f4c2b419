// The ROM folder scan and the list model it builds.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Unit2Data.h"

namespace zel {

struct RomRow {
    std::string Name;      // catalogue name, or empty
    std::string Size;      // catalogue RomSize, or empty
    std::string Players;   // catalogue Players, or empty
    std::string Filename;  // entry name as listed, no folder
    bool crcOk = false;    // FileCRC32 succeeded
    std::uint32_t crc = 0; // valid when crcOk
    int gameIndex = 0;     // 1..45, or 0 when not identified
};

// Data rows only; the headings are the columns' (RomColumns.h).
struct RomList {
    std::vector<RomRow> rows;
    bool enabled = false;
    // Grid rows including the heading: N + 1, or 2 with no entry found.
    int RowCount() const { return rows.empty() ? 2 : static_cast<int>(rows.size()) + 1; }
};

// Lists romPath + "*.bin" (no separator inserted), identifies each entry by
// CRC-32 and orders the rows (stable by name bytes, then upper-cased filename).
RomList ScanRomFolder(const std::string& romPath, const TGameData& gameData);

// The ordering on its own (stable sort by the two keys).
void SortRomRows(std::vector<RomRow>& rows);
bool RomRowLess(const RomRow& a, const RomRow& b);

}  // namespace zel
