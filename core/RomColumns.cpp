/*
 * Turns one row and one column description into a cell's text. Only the checksum is formatted
 * here; the other fields come back as views of text stored elsewhere.
 */
#include "RomColumns.h"

namespace zel {

CrcDigits CrcHex(std::uint32_t crc)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    CrcDigits digits{};
    // Fills from the last digit back, so leading zeros stay: 0x1A2B gives "00001A2B".
    for (std::size_t k = digits.size(); k-- > 0;) {
        digits[k] = kHex[crc & 0xF];
        crc >>= 4;
    }
    return digits;
}

bool RomCellHasValue(const RomRow& row, const RomColumn& column)
{
    return column.field != RomField::Crc || row.crcOk;
}

std::string_view RomCellText(const RomRow& row, const RomColumn& column, CrcDigits& scratch)
{
    switch (column.field) {
    case RomField::Name: return row.Name();
    case RomField::RomSize: return row.RomSize();
    case RomField::Players: return row.Players();
    case RomField::Filename: return row.filename;
    case RomField::Crc: break;
    }
    if (!row.crcOk)
        return {};
    scratch = CrcHex(row.crc);
    return {scratch.data(), scratch.size()};
}

}  // namespace zel
