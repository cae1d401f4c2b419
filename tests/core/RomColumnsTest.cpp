// The list's columns as the grid and zelvani-scan share them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/RomColumns.h"

namespace {

using zel::kRomColumns;

TEST(RomColumns, HeadingsKeysAndWhatTheGridShows)
{
    std::vector<std::string> headings, keys;
    for (const zel::RomColumn& c : kRomColumns) {
        headings.emplace_back(c.heading);
        keys.emplace_back(c.key);
    }
    EXPECT_EQ(headings, (std::vector<std::string>{"Name", "Size", "Players", "Filename", "CRC"}));
    EXPECT_EQ(keys, (std::vector<std::string>{"name", "size", "players", "filename", "crc"}));
    // The grid takes the first four of the five columns. The checksum column, at index 4, is
    // outside that count.
    EXPECT_EQ(zel::kRomGridColumns, 4u);
    EXPECT_EQ(zel::RomColumnOf(zel::RomField::Filename), 3u);
}

TEST(RomColumns, CellsAreTheEntrysTextsTheRowsBytesAndTheChecksumInHex)
{
    zel::RomRow row;
    row.entry = zel::BuiltInCatalogue().FindByCrc(0x098D1CBBu);
    ASSERT_NE(row.entry, nullptr);
    // A Latin-1 byte and a tab must reach the cell unchanged, because the expected text is
    // row.filename itself.
    row.filename = "t\xE9\t.bin";
    row.crcOk = true;
    row.crc = 0x098D1CBBu;
    zel::CrcDigits scratch{};
    std::vector<std::string> cells;
    for (const zel::RomColumn& c : kRomColumns) {
        EXPECT_TRUE(zel::RomCellHasValue(row, c)) << c.heading;
        // The text is copied into a std::string before the next call is handed the same scratch
        // buffer.
        cells.emplace_back(zel::RomCellText(row, c, scratch));
    }
    EXPECT_EQ(cells, (std::vector<std::string>{"Tennis (Coca Cola, 8KB version)", "8KB", "1 or 2", row.filename,
                                               "098D1CBB"}));

    // Not identified: the entry's columns are empty, the file's stay.
    row.entry = nullptr;
    cells.clear();
    for (const zel::RomColumn& c : kRomColumns)
        cells.emplace_back(zel::RomCellText(row, c, scratch));
    EXPECT_EQ(cells, (std::vector<std::string>{"", "", "", row.filename, "098D1CBB"}));

    const zel::RomColumn& crc = kRomColumns[4];
    row.crc = 0;
    EXPECT_EQ(zel::RomCellText(row, crc, scratch), "00000000") << "an empty file's checksum";
    row.crcOk = false;
    // A nonzero checksum stays in the row while crcOk is false, so the empty text below shows that
    // the flag decides and not the number. The case before had it the other way round: crc 0 with
    // crcOk true printed eight zeros.
    row.crc = 0x12345678u;
    EXPECT_FALSE(zel::RomCellHasValue(row, crc)) << "unreadable file";
    EXPECT_EQ(zel::RomCellText(row, crc, scratch), "");

    // Small values are padded to eight digits, so 0xA gives "0000000A", and letters are upper
    // case.
    for (const auto& [value, hex] : std::vector<std::pair<std::uint32_t, std::string>>{
             {0xFFFFFFFFu, "FFFFFFFF"}, {0xAu, "0000000A"}, {0xCBF43926u, "CBF43926"}}) {
        const zel::CrcDigits digits = zel::CrcHex(value);
        EXPECT_EQ(std::string(digits.begin(), digits.end()), hex);
    }
}

}  // namespace
