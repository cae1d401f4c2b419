// The ROM folder scan and the list model it builds.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Catalogue.h"

namespace zel {

struct RomRow {
    std::string filename;  // entry name as listed, no folder
    bool crcOk = false;    // FileCRC32 succeeded
    std::uint32_t crc = 0; // valid when crcOk
    const CatalogueEntry* entry = nullptr;  // nullptr when not identified

    // The catalogue entry's name, ROM size and players; empty when the file
    // was not identified.
    std::string_view Name() const { return entry ? entry->name : std::string_view(); }
    std::string_view RomSize() const { return entry ? entry->romSize : std::string_view(); }
    std::string_view Players() const { return entry ? entry->players : std::string_view(); }
};

// Data rows only; the headings are the columns' (RomColumns.h).
struct RomList {
    std::vector<RomRow> rows;
    // The ROM folder setting the rows were listed from (a prefix): the
    // folder their files lie in, whatever the setting says by now.
    std::string folder;
    // Grid rows including the heading: N + 1, or 2 with no entry found.
    int RowCount() const { return rows.empty() ? 2 : static_cast<int>(rows.size()) + 1; }
};

// The images a list takes: FunnyMu's "*.bin" only; with MAME, which plays
// both, No-Intro's "*.rom" as well.
enum class RomImages { Bin, BinAndRom };

// Lists romFolder + "*.bin" (no separator inserted), and with BinAndRom
// romFolder + "*.rom" after it, identifies each entry by CRC-32 in the
// catalogue and orders the rows (stable by name bytes, then upper-cased
// filename). Rows point into the catalogue.
RomList ScanRomFolder(const std::string& romFolder, const Catalogue& catalogue, RomImages images = RomImages::Bin);

// The ordering on its own (stable sort by the two keys).
void SortRomRows(std::vector<RomRow>& rows);
bool RomRowLess(const RomRow& a, const RomRow& b);

}  // namespace zel
