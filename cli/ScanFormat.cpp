/*
 * Turns a scanned folder or the built-in catalogue into table, tsv or json text and passes it
 * through one buffer to a writer. PrintScan and PrintCatalogue each wrap their data in a small
 * source type with the same static interface, and the template printers pull cells from it by row
 * and column, so an encoder is written once for both. Each encoder has its own escaping, while
 * json and table share the UTF-8 rules. A failed write shows up nowhere in the printers: it is
 * remembered in Out, and the caller learns of it from Finish(), which must come last because it
 * also writes the remainder.
 */
#include "ScanFormat.h"

#include <algorithm>

#include "core/RomColumns.h"

namespace zel::scan {

bool StdioWriter::Write(std::string_view bytes)
{
    // With an item size of 1, fwrite's result is a byte count, so a partial write compares unequal
    // and counts as a failure.
    return std::fwrite(bytes.data(), 1, bytes.size(), file_) == bytes.size();
}

bool StdioWriter::Flush()
{
    // ferror also catches an error left on the stream by an earlier write, which a successful
    // fflush alone would not report.
    return std::fflush(file_) == 0 && !std::ferror(file_);
}

Out::Out(ByteWriter& writer) : writer_(writer)
{
    // EndLine() lets the buffer stand at up to 65535 bytes, so with 131072 reserved a following
    // line of up to 64 KiB fits without reallocation.
    buf_.reserve(2 * kChunk);
}

void Out::WriteBuffer()
{
    if (!failed_ && !buf_.empty() && !writer_.Write(buf_))
        failed_ = true;
    // Emptied even when the write failed or was skipped, so that after an error the printers can
    // run on to their end without the buffer growing.
    buf_.clear();
}

bool Out::Finish()
{
    WriteBuffer();
    // The flush is skipped once a write has failed, and the result stays false however often this
    // is called.
    if (!failed_ && !writer_.Flush())
        failed_ = true;
    return !failed_;
}

namespace {

// What a lead byte promises: the sequence length (0 for a byte that cannot
// start one, 1 for ASCII) and the allowed range of the second byte, which
// excludes overlong forms, surrogates and code points past U+10FFFF.
struct Utf8Lead {
    std::size_t length = 0;
    unsigned char lo = 0x80, hi = 0xBF;
    bool Allows(std::size_t k, unsigned char x) const
    {
        // The narrowed range applies to the second byte (k == 1) alone; later bytes may be any
        // continuation byte, 0x80 to 0xBF.
        return k == 1 ? (x >= lo && x <= hi) : (x >= 0x80 && x <= 0xBF);
    }
};

Utf8Lead ClassifyLead(unsigned char c)
{
    // Bytes that match no branch below, 0x80 to 0xC1 and 0xF5 to 0xFF, keep length 0. 0xC0 and
    // 0xC1 are among them because they could only begin overlong forms of ASCII.
    Utf8Lead lead;
    if (c < 0x80) {
        lead.length = 1;
    } else if (c >= 0xC2 && c <= 0xDF) {
        lead.length = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        lead.length = 3;
        // For example, E0 80 80 would be an overlong zero and ED A0 80 the surrogate U+D800; the
        // limits reject both at the second byte.
        if (c == 0xE0)
            lead.lo = 0xA0;
        else if (c == 0xED)
            lead.hi = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        lead.length = 4;
        // F4 8F BF BF is U+10FFFF, the last code point, so a second byte of 0x90 after F4 is
        // already too high.
        if (c == 0xF0)
            lead.lo = 0x90;
        else if (c == 0xF4)
            lead.hi = 0x8F;
    }
    return lead;
}

// U+FFFD in UTF-8.
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

const char kHex[] = "0123456789ABCDEF";

// The escape of a byte that would break tsv's line structure, or nullptr.
const char* TsvEscape(char c)
{
    switch (c) {
    case '\\': return "\\\\";
    case '\t': return "\\t";
    case '\n': return "\\n";
    case '\r': return "\\r";
    default: return nullptr;
    }
}

// Lets the tsv escaper write into the output buffer as into a string.
struct OutSink {
    Out& out;
    void append(std::string_view s) { out.Put(s); }
};

// Sink is std::string or OutSink. Unescaped bytes are appended in runs: for "a", tab, "b" the tab
// at i = 1 sends "a", then its escape, and moves run to 2, and the last append sends "b".
template <typename Sink>
void AppendTsvField(Sink& dst, std::string_view s)
{
    std::size_t run = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (const char* esc = TsvEscape(s[i])) {
            dst.append(s.substr(run, i - run));
            dst.append(esc);
            run = i + 1;
        }
    }
    dst.append(s.substr(run));
}

// The printers read cells straight from what was scanned (or from the
// catalogue) through one of these sources, so no copy of the rows is made.
// Cell() may format into `scratch`; the view is valid until the next call
// with the same scratch.
using Scratch = CrcDigits;

// Holds a reference, so the list must outlive the source; PrintScan builds one just for the length
// of the call.
struct ScanSource {
    static constexpr std::size_t kCols = kRomColumns.size();

    const RomList& list;

    static std::string_view Heading(std::size_t c) { return kRomColumns[c].heading; }
    static std::string_view Key(std::size_t c) { return kRomColumns[c].key; }
    static bool Numeric(std::size_t) { return false; }
    std::size_t Rows() const { return list.rows.size(); }
    std::string_view Cell(std::size_t r, std::size_t c, Scratch& scratch) const
    {
        return RomCellText(list.rows[r], kRomColumns[c], scratch);
    }
    // Lets json tell a missing value (null) from text. The tsv and table printers don't ask and
    // print whatever Cell() returns.
    bool IsNull(std::size_t r, std::size_t c) const { return !RomCellHasValue(list.rows[r], kRomColumns[c]); }
};

struct CatalogueSource {
    static constexpr std::size_t kCols = 7;
    static constexpr std::string_view kHeadings[kCols] = {"Index", "Name", "Size", "Players", "Year", "Catalogue", "CRC"};
    static constexpr std::string_view kKeys[kCols] = {"index", "name", "size", "players", "year", "catalogue", "crc"};

    const Catalogue& catalogue;

    static std::string_view Heading(std::size_t c) { return kHeadings[c]; }
    static std::string_view Key(std::size_t c) { return kKeys[c]; }
    static bool Numeric(std::size_t c) { return c == 0; }
    std::size_t Rows() const { return catalogue.size(); }
    std::string_view Cell(std::size_t r, std::size_t c, Scratch& scratch) const
    {
        const CatalogueEntry& e = catalogue.Entries()[r];
        switch (c) {
        case 0: {
            // Written by hand into scratch, without a string: 7 gives "7", 45 gives "4" and "5".
            // This holds for numbers 0 to 99.
            const auto number = static_cast<std::size_t>(e.number);
            std::size_t n = 0;
            if (number >= 10)
                scratch[n++] = static_cast<char>('0' + number / 10);
            scratch[n++] = static_cast<char>('0' + number % 10);
            return {scratch.data(), n};
        }
        case 1: return e.name;
        case 2: return e.romSize;
        case 3: return e.players;
        case 4: return e.year;
        case 5: return e.catalogueNumber;
        default:
            scratch = CrcHex(e.crc);
            return {scratch.data(), scratch.size()};
        }
    }
    bool IsNull(std::size_t, std::size_t) const { return false; }
};

template <typename Source>
void PrintTsv(Out& out, const Source& t)
{
    Scratch scratch;
    for (std::size_t c = 0; c < Source::kCols; ++c) {
        if (c)
            out.Put('\t');
        out.Put(Source::Heading(c));
    }
    out.Put('\n');
    for (std::size_t r = 0; r < t.Rows(); ++r) {
        for (std::size_t c = 0; c < Source::kCols; ++c) {
            if (c)
                out.Put('\t');
            // Each cell is copied out before the next Cell() call, which may overwrite the shared
            // scratch.
            PutTsvField(out, t.Cell(r, c, scratch));
        }
        out.Put('\n');
        out.EndLine();
    }
}

template <typename Source>
void PrintJson(Out& out, const Source& t)
{
    // Handled apart so that an empty result is "[]" on one line rather than brackets on two.
    if (t.Rows() == 0) {
        out.Put("[]\n");
        return;
    }
    Scratch scratch;
    out.Put("[\n");
    for (std::size_t r = 0; r < t.Rows(); ++r) {
        out.Put("  {");
        for (std::size_t c = 0; c < Source::kCols; ++c) {
            if (c)
                out.Put(", ");
            PutJsonString(out, Source::Key(c));
            out.Put(": ");
            if (t.IsNull(r, c))
                out.Put("null");
            else if (Source::Numeric(c))
                out.Put(t.Cell(r, c, scratch));
            else
                PutJsonString(out, t.Cell(r, c, scratch));
        }
        // JSON allows no comma after the last element, so the last row closes without one.
        out.Put(r + 1 < t.Rows() ? "},\n" : "}\n");
        out.EndLine();
    }
    out.Put("]\n");
}

// Two passes over the cells (widths, then text) rather than keeping an
// escaped copy of every cell.
template <typename Source>
void PrintTable(Out& out, const Source& t)
{
    constexpr std::size_t cols = Source::kCols;
    Scratch scratch;
    std::size_t widths[cols];
    for (std::size_t c = 0; c < cols; ++c)
        widths[c] = Source::Heading(c).size();
    // Measured with the same TableCell that later writes the text, so no cell can be wider than
    // its column. That matters because the padding is an unsigned subtraction that would wrap
    // around.
    for (std::size_t r = 0; r < t.Rows(); ++r)
        for (std::size_t c = 0; c < cols; ++c)
            widths[c] = std::max(widths[c], TableCell(t.Cell(r, c, scratch), nullptr));
    std::string line;
    // cellText must append its cell to `line` and return the width in columns, not bytes. A cell
    // of width 4 in a column of width 10 is followed by 8 blanks, two of them the gap between
    // columns.
    auto emit = [&](auto cellText) {
        line.clear();
        for (std::size_t c = 0; c < cols; ++c) {
            const std::size_t width = cellText(c);
            if (c + 1 < cols)
                line.append(widths[c] - width + 2, ' ');
        }
        // No trailing blanks when the last columns are empty.
        while (!line.empty() && line.back() == ' ')
            line.pop_back();
        line += '\n';
        out.Put(line);
        out.EndLine();
    };
    emit([&](std::size_t c) {
        line.append(Source::Heading(c));
        return Source::Heading(c).size();
    });
    for (std::size_t r = 0; r < t.Rows(); ++r)
        emit([&](std::size_t c) { return TableCell(t.Cell(r, c, scratch), &line); });
}

template <typename Source>
void Print(Out& out, const Source& t, Format format)
{
    switch (format) {
    case Format::Table: PrintTable(out, t); break;
    case Format::Tsv: PrintTsv(out, t); break;
    case Format::Json: PrintJson(out, t); break;
    }
}

}  // namespace

// i must be less than s.size(), here and in InvalidRunLength.
std::size_t Utf8SequenceLength(std::string_view s, std::size_t i)
{
    const Utf8Lead lead = ClassifyLead(static_cast<unsigned char>(s[i]));
    if (lead.length <= 1)
        return lead.length;
    // A sequence cut off by the end of the text is not well-formed; testing this first also keeps
    // the loop below within s.
    if (i + lead.length > s.size())
        return 0;
    for (std::size_t k = 1; k < lead.length; ++k)
        if (!lead.Allows(k, static_cast<unsigned char>(s[i + k])))
            return 0;
    return lead.length;
}

std::size_t InvalidRunLength(std::string_view s, std::size_t i)
{
    const Utf8Lead lead = ClassifyLead(static_cast<unsigned char>(s[i]));
    if (lead.length <= 1)
        return 1;
    // E2 82 followed by "A" gives 2: 82 fits and "A" does not, so one replacement stands for both
    // bytes and "A" is kept. F0 80 gives 1, since 80 is below the limit after F0.
    std::size_t k = 1;
    while (k < lead.length && i + k < s.size() && lead.Allows(k, static_cast<unsigned char>(s[i + k])))
        ++k;
    return k;
}

// Plain ASCII goes out in runs; only the bytes that need escaping or
// replacing are handled one by one.
void PutJsonString(Out& out, std::string_view s)
{
    out.Put('"');
    std::size_t run = 0;
    std::size_t i = 0;
    while (i < s.size()) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        // 0x7F counts as plain here, as JSON does not require it to be escaped.
        if (c >= 0x20 && c < 0x80 && c != '"' && c != '\\') {
            ++i;
            continue;
        }
        out.Put(s.substr(run, i - run));
        if (c < 0x80) {
            if (c == '"' || c == '\\') {
                out.Put('\\');
                out.Put(static_cast<char>(c));
            } else {
                out.Put("\\u00");
                out.Put(kHex[c >> 4]);
                out.Put(kHex[c & 0xF]);
            }
            ++i;
        } else if (const std::size_t n = Utf8SequenceLength(s, i)) {
            out.Put(s.substr(i, n));
            i += n;
        } else {
            out.Put(kReplacement);
            i += InvalidRunLength(s, i);
        }
        // Whatever was handled above has been put out already, so the next plain run starts after
        // it.
        run = i;
    }
    out.Put(s.substr(run));
    out.Put('"');
}

void PutTsvField(Out& out, std::string_view s)
{
    OutSink sink{out};
    AppendTsvField(sink, s);
}

std::string TsvField(std::string_view s)
{
    std::string out;
    out.reserve(s.size());
    AppendTsvField(out, s);
    return out;
}

std::size_t TableCell(std::string_view s, std::string* dst)
{
    std::size_t width = 0;
    std::size_t i = 0;
    while (i < s.size()) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            // Tested before the control characters, so tab, line feed and carriage return get
            // their two-column escapes and the other controls four columns, such as \x1B.
            if (const char* esc = TsvEscape(static_cast<char>(c))) {
                if (dst)
                    dst->append(esc);
                width += 2;
            } else if (c < 0x20 || c == 0x7F) {
                if (dst) {
                    dst->append("\\x");
                    dst->push_back(kHex[c >> 4]);
                    dst->push_back(kHex[c & 0xF]);
                }
                width += 4;
            } else {
                if (dst)
                    dst->push_back(static_cast<char>(c));
                ++width;
            }
            ++i;
            continue;
        }
        if (const std::size_t n = Utf8SequenceLength(s, i)) {
            if (dst)
                dst->append(s.substr(i, n));
            i += n;
        } else {
            if (dst)
                dst->append(kReplacement);
            i += InvalidRunLength(s, i);
        }
        // A whole multi-byte sequence, or a broken run replaced by one U+FFFD, counts as one
        // column whatever its length in bytes.
        ++width;
    }
    return width;
}

void PrintScan(Out& out, const RomList& list, Format format)
{
    Print(out, ScanSource{list}, format);
}

void PrintCatalogue(Out& out, const Catalogue& catalogue, Format format)
{
    Print(out, CatalogueSource{catalogue}, format);
}

}  // namespace zel::scan
