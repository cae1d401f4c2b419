// The list order must equal the original exchange procedure: restart at the
// first row after every swap of two adjacent rows that are out of order.
// That procedure is slow but obviously right, so it serves as the oracle.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "core/RomList.h"

namespace {

std::string Upper(std::string s)
{
    for (char& c : s)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return s;
}

int CompareBytes(std::string_view a, std::string_view b)
{
    const std::size_t n = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < n; ++i) {
        const auto x = static_cast<unsigned char>(a[i]);
        const auto y = static_cast<unsigned char>(b[i]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

bool ComesAfter(const zel::RomRow& a, const zel::RomRow& b)
{
    const int k1 = CompareBytes(a.Name(), b.Name());
    if (k1 != 0)
        return k1 > 0;
    return CompareBytes(Upper(a.filename), Upper(b.filename)) > 0;
}

void ExchangeOrder(std::vector<zel::RomRow>& rows)
{
    std::size_t i = 0;
    while (i + 1 < rows.size()) {
        if (ComesAfter(rows[i], rows[i + 1])) {
            std::swap(rows[i], rows[i + 1]);
            i = 0;
        } else {
            ++i;
        }
    }
}

// Small alphabets make equal keys and prefixes common. A string is a length
// byte, then its bytes: the low six bits give the length (up to 40, past the
// sixteen bytes the sort packs into its keys); with the top bit set the
// string begins with as much of `previous` as fits, so long shared prefixes,
// where only the whole names decide, come up often.
std::string Take(const uint8_t*& p, const uint8_t* end, const char* alphabet, std::size_t alphabetSize,
                 const std::string& previous)
{
    std::string s;
    if (p == end)
        return s;
    const uint8_t head = *p++;
    const std::size_t len = (head & 0x3F) % 41;
    if (head & 0x80)
        s = previous.substr(0, len);
    while (s.size() < len && p != end)
        s.push_back(alphabet[*p++ % alphabetSize]);
    return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    static const char names[] = {'\0', 'A', 'a', ' ', '(', ')', ',', 'Z', '\x80', '\xff'};
    static const char files[] = {'a', 'A', 'b', 'B', '.', '_', '`', '{', '\xe9', '\xc9'};
    const uint8_t* p = data;
    const uint8_t* end = data + size;
    std::vector<zel::RomRow> rows;
    // The rows' entries, for their names; a deque keeps them in place.
    std::deque<std::string> rowNames;
    std::deque<zel::CatalogueEntry> entries;
    while (p != end && rows.size() < 24) {
        zel::RomRow r;
        rowNames.push_back(Take(p, end, names, sizeof names, rowNames.empty() ? std::string() : rowNames.back()));
        r.entry = &entries.emplace_back(zel::CatalogueEntry{.name = rowNames.back()});
        r.filename = Take(p, end, files, sizeof files, rows.empty() ? std::string() : rows.back().filename);
        r.crc = static_cast<std::uint32_t>(rows.size());  // tags the original position
        rows.push_back(r);
    }
    std::vector<zel::RomRow> expected = rows;
    ExchangeOrder(expected);
    zel::SortRomRows(rows);
    if (rows.size() != expected.size())
        std::abort();
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].Name() != expected[i].Name() || rows[i].filename != expected[i].filename
            || rows[i].crc != expected[i].crc)
            std::abort();
    return 0;
}
