// zelvani-scan: lists a ROM folder the way the program does, without a window.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "core/RomList.h"
#include "core/Unit2Data.h"

namespace {

constexpr const char* kUsage =
    "Usage: zelvani-scan [--format table|tsv|json] [--catalogue] [FOLDER]\n";

constexpr const char* kHelp =
    "Lists the ROM images (*.bin) of FOLDER exactly as Zelvani UI's scan does: each\n"
    "file identified by its CRC-32 against the built-in catalogue, in the program's\n"
    "order (unidentified files first, then by game name, then by file name without\n"
    "regard to case). Never writes a file.\n"
    "\n"
    "  FOLDER            the ROM folder; default ROMS/ (relative to the current\n"
    "                    directory). A missing trailing '/' is added; an empty\n"
    "                    FOLDER means the current directory.\n"
    "  --format FMT      table (default), tsv or json; also --format=FMT\n"
    "  --catalogue       print the 45 catalogue entries instead of a folder\n"
    "  --help            this text\n"
    "  --                end of options (for a FOLDER that begins with '-')\n"
    "\n"
    "Columns: Name, Size, Players, Filename, CRC (8 upper-case hex digits; empty,\n"
    "or null in json, when the file could not be read). Unidentified files have\n"
    "empty Name, Size and Players.\n"
    "\n"
    "tsv: a header line, then one line per row, fields separated by a tab. Inside a\n"
    "field a backslash is written \\\\, a tab \\t, a line feed \\n and a carriage\n"
    "return \\r; every other byte is written as it is (file names are raw bytes).\n"
    "json: an array of objects with the keys name, size, players, filename, crc;\n"
    "bytes that are not valid UTF-8 are replaced by U+FFFD.\n"
    "table: aligned columns for reading; control characters are escaped as in tsv\n"
    "(others as \\xHH) and invalid UTF-8 shows as U+FFFD.\n"
    "\n"
    "Exit status: 0 on success (also for an empty or missing folder), 1 when the\n"
    "output cannot be written, 2 on a usage error.\n";

enum class Format { Table, Tsv, Json };

// Output goes through one buffer flushed in large pieces, so 100,000 rows cost
// a handful of write calls. Callers append freely and call Row() after each
// line; only Row() decides whether to flush.
class Out {
public:
    Out() { buf_.reserve(2 * kChunk); }
    ~Out() { Flush(); }
    void Put(std::string_view s) { buf_.append(s); }
    void Put(char c) { buf_.push_back(c); }
    void Row()
    {
        if (buf_.size() >= kChunk)
            Flush();
    }
    void Flush()
    {
        if (!buf_.empty() && std::fwrite(buf_.data(), 1, buf_.size(), stdout) != buf_.size())
            failed_ = true;
        buf_.clear();
    }
    bool Finish()
    {
        Flush();
        if (std::fflush(stdout) != 0 || std::ferror(stdout))
            failed_ = true;
        return !failed_;
    }

private:
    static constexpr std::size_t kChunk = 1 << 16;
    std::string buf_;
    bool failed_ = false;
};

// What a lead byte promises: the sequence length (0 for a byte that cannot
// start one, 1 for ASCII) and the allowed range of the second byte, which
// excludes overlong forms, surrogates and code points past U+10FFFF.
struct Utf8Lead {
    std::size_t length = 0;
    unsigned char lo = 0x80, hi = 0xBF;
    bool Allows(std::size_t k, unsigned char x) const
    {
        return k == 1 ? (x >= lo && x <= hi) : (x >= 0x80 && x <= 0xBF);
    }
};

Utf8Lead ClassifyLead(unsigned char c)
{
    Utf8Lead lead;
    if (c < 0x80) {
        lead.length = 1;
    } else if (c >= 0xC2 && c <= 0xDF) {
        lead.length = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        lead.length = 3;
        if (c == 0xE0)
            lead.lo = 0xA0;
        else if (c == 0xED)
            lead.hi = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        lead.length = 4;
        if (c == 0xF0)
            lead.lo = 0x90;
        else if (c == 0xF4)
            lead.hi = 0x8F;
    }
    return lead;
}

// Length of the well-formed UTF-8 sequence at s[i], or 0 when the bytes there
// are not one. Overlong forms, surrogates and code points past U+10FFFF are
// rejected.
std::size_t Utf8SequenceLength(std::string_view s, std::size_t i)
{
    const Utf8Lead lead = ClassifyLead(static_cast<unsigned char>(s[i]));
    if (lead.length <= 1)
        return lead.length;
    if (i + lead.length > s.size())
        return 0;
    for (std::size_t k = 1; k < lead.length; ++k)
        if (!lead.Allows(k, static_cast<unsigned char>(s[i + k])))
            return 0;
    return lead.length;
}

// How many bytes an invalid sequence at s[i] swallows: the maximal prefix of
// a well-formed sequence (at least one byte), so each broken piece becomes
// one U+FFFD.
std::size_t InvalidRunLength(std::string_view s, std::size_t i)
{
    const Utf8Lead lead = ClassifyLead(static_cast<unsigned char>(s[i]));
    if (lead.length <= 1)
        return 1;
    std::size_t k = 1;
    while (k < lead.length && i + k < s.size() && lead.Allows(k, static_cast<unsigned char>(s[i + k])))
        ++k;
    return k;
}

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

const char kHex[] = "0123456789ABCDEF";

// Plain ASCII goes out in runs; only the bytes that need escaping or
// replacing are handled one by one.
void PutJsonString(Out& out, std::string_view s)
{
    out.Put('"');
    std::size_t run = 0;
    std::size_t i = 0;
    while (i < s.size()) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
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
        run = i;
    }
    out.Put(s.substr(run));
    out.Put('"');
}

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

// tsv fields keep their bytes; only the four that would break the line
// structure are escaped.
template <typename Sink>
void PutTsvField(Sink& dst, std::string_view s)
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

// Lets PutTsvField write into the output buffer as into a string.
struct OutSink {
    Out& out;
    void append(std::string_view s) { out.Put(s); }
};

std::string TsvField(std::string_view s)
{
    std::string out;
    out.reserve(s.size());
    PutTsvField(out, s);
    return out;
}

// A table cell, readable on a terminal and on one line: writes it to `dst`
// (when given) and returns its width in columns.
std::size_t TableCell(std::string_view s, std::string* dst)
{
    std::size_t width = 0;
    std::size_t i = 0;
    while (i < s.size()) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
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
        ++width;
    }
    return width;
}

void PutCrcHex(char* dst, std::uint32_t crc)
{
    for (int k = 7; k >= 0; --k) {
        dst[k] = kHex[crc & 0xF];
        crc >>= 4;
    }
}

// The printers read cells straight from what was scanned (or from the
// catalogue) through one of these sources, so no copy of the rows is made.
// Cell() may format into `scratch` (at least kScratch bytes); the view is
// valid until the next call with the same scratch.
constexpr std::size_t kScratch = 16;

struct ScanSource {
    static constexpr std::size_t kCols = 5;
    static constexpr std::string_view kHeadings[kCols] = {"Name", "Size", "Players", "Filename", "CRC"};
    static constexpr std::string_view kKeys[kCols] = {"name", "size", "players", "filename", "crc"};
    static constexpr bool kNumeric[kCols] = {false, false, false, false, false};

    const zel::RomList& list;

    std::size_t Rows() const { return list.rows.size(); }
    std::string_view Cell(std::size_t r, std::size_t c, char* scratch) const
    {
        const zel::RomRow& row = list.rows[r];
        switch (c) {
        case 0: return row.Name;
        case 1: return row.Size;
        case 2: return row.Players;
        case 3: return row.Filename;
        default:
            if (!row.crcOk)
                return {};
            PutCrcHex(scratch, row.crc);
            return {scratch, 8};
        }
    }
    // A JSON null: the CRC of a file that could not be read.
    bool IsNull(std::size_t r, std::size_t c) const { return c == 4 && !list.rows[r].crcOk; }
};

struct CatalogueSource {
    static constexpr std::size_t kCols = 7;
    static constexpr std::string_view kHeadings[kCols] = {"Index", "Name", "Size", "Players", "Year", "Catalogue", "CRC"};
    static constexpr std::string_view kKeys[kCols] = {"index", "name", "size", "players", "year", "catalogue", "crc"};
    static constexpr bool kNumeric[kCols] = {true, false, false, false, false, false, false};

    const zel::TGameData& data;

    std::size_t Rows() const { return zel::GameCount; }
    std::string_view Cell(std::size_t r, std::size_t c, char* scratch) const
    {
        const zel::TGameInfo& g = data[r + 1];
        switch (c) {
        case 0: {
            const std::size_t index = r + 1;
            std::size_t n = 0;
            if (index >= 10)
                scratch[n++] = static_cast<char>('0' + index / 10);
            scratch[n++] = static_cast<char>('0' + index % 10);
            return {scratch, n};
        }
        case 1: return g.Name;
        case 2: return g.RomSize;
        case 3: return g.Players;
        case 4: return g.Year;
        case 5: return g.Catalogue;
        default:
            PutCrcHex(scratch, g.CRC);
            return {scratch, 8};
        }
    }
    bool IsNull(std::size_t, std::size_t) const { return false; }
};

template <typename Source>
void PrintTsv(Out& out, const Source& t)
{
    OutSink sink{out};
    char scratch[kScratch];
    for (std::size_t c = 0; c < Source::kCols; ++c) {
        if (c)
            out.Put('\t');
        out.Put(Source::kHeadings[c]);
    }
    out.Put('\n');
    for (std::size_t r = 0; r < t.Rows(); ++r) {
        for (std::size_t c = 0; c < Source::kCols; ++c) {
            if (c)
                out.Put('\t');
            PutTsvField(sink, t.Cell(r, c, scratch));
        }
        out.Put('\n');
        out.Row();
    }
}

template <typename Source>
void PrintJson(Out& out, const Source& t)
{
    if (t.Rows() == 0) {
        out.Put("[]\n");
        return;
    }
    char scratch[kScratch];
    out.Put("[\n");
    for (std::size_t r = 0; r < t.Rows(); ++r) {
        out.Put("  {");
        for (std::size_t c = 0; c < Source::kCols; ++c) {
            if (c)
                out.Put(", ");
            PutJsonString(out, Source::kKeys[c]);
            out.Put(": ");
            if (t.IsNull(r, c))
                out.Put("null");
            else if (Source::kNumeric[c])
                out.Put(t.Cell(r, c, scratch));
            else
                PutJsonString(out, t.Cell(r, c, scratch));
        }
        out.Put(r + 1 < t.Rows() ? "},\n" : "}\n");
        out.Row();
    }
    out.Put("]\n");
}

// Two passes over the cells (widths, then text) rather than keeping an
// escaped copy of every cell.
template <typename Source>
void PrintTable(Out& out, const Source& t)
{
    constexpr std::size_t cols = Source::kCols;
    char scratch[kScratch];
    std::size_t widths[cols];
    for (std::size_t c = 0; c < cols; ++c)
        widths[c] = Source::kHeadings[c].size();
    for (std::size_t r = 0; r < t.Rows(); ++r)
        for (std::size_t c = 0; c < cols; ++c)
            widths[c] = std::max(widths[c], TableCell(t.Cell(r, c, scratch), nullptr));
    std::string line;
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
        out.Row();
    };
    emit([&](std::size_t c) {
        line.append(Source::kHeadings[c]);
        return Source::kHeadings[c].size();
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

int UsageError(const std::string& message)
{
    // One line, whatever bytes the offending argument holds.
    std::fprintf(stderr, "zelvani-scan: %s (try --help)\n", TsvField(message).c_str());
    return 2;
}

bool ParseFormat(std::string_view value, Format& format)
{
    if (value == "table")
        format = Format::Table;
    else if (value == "tsv")
        format = Format::Tsv;
    else if (value == "json")
        format = Format::Json;
    else
        return false;
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    Format format = Format::Table;
    bool catalogue = false;
    bool haveFolder = false;
    bool optionsEnded = false;
    std::string folder = "ROMS/";

    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (!optionsEnded && arg.size() > 1 && arg[0] == '-') {
            if (arg == "--") {
                optionsEnded = true;
            } else if (arg == "--help" || arg == "-h") {
                std::fputs(kUsage, stdout);
                std::fputs("\n", stdout);
                std::fputs(kHelp, stdout);
                return std::fflush(stdout) == 0 ? 0 : 1;
            } else if (arg == "--catalogue") {
                catalogue = true;
            } else if (arg == "--format") {
                if (i + 1 >= argc)
                    return UsageError("--format needs a value: table, tsv or json");
                const std::string_view value = argv[++i];
                if (!ParseFormat(value, format))
                    return UsageError("unknown format '" + std::string(value) + "': use table, tsv or json");
            } else if (arg.substr(0, 9) == "--format=") {
                const std::string_view value = arg.substr(9);
                if (!ParseFormat(value, format))
                    return UsageError("unknown format '" + std::string(value) + "': use table, tsv or json");
            } else {
                return UsageError("unknown option '" + std::string(arg) + "'");
            }
            continue;
        }
        if (haveFolder)
            return UsageError("more than one FOLDER given");
        haveFolder = true;
        folder = arg;
    }
    if (catalogue && haveFolder)
        return UsageError("--catalogue takes no FOLDER");

    // The folder is used as a plain prefix, as the program does; only the
    // scanner adds the separator a typed folder usually lacks.
    if (!folder.empty() && folder.back() != '/')
        folder += '/';

    static zel::TGameData gameData;
    zel::InitGameData(gameData);

    Out out;
    if (catalogue) {
        Print(out, CatalogueSource{gameData}, format);
    } else {
        const zel::RomList list = zel::ScanRomFolder(folder, gameData);
        Print(out, ScanSource{list}, format);
    }
    if (!out.Finish()) {
        std::fputs("zelvani-scan: cannot write the output\n", stderr);
        return 1;
    }
    return 0;
}
