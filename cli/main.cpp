// zelvani-scan: lists a ROM folder the way the program does, without a window.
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

// Output goes through one growing buffer flushed in large pieces, so 100,000
// rows cost a handful of write calls.
class Out {
public:
    ~Out() { Flush(); }
    void Put(std::string_view s)
    {
        buf_.append(s);
        if (buf_.size() >= kChunk)
            Flush();
    }
    void Put(char c)
    {
        buf_.push_back(c);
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

// Length of the well-formed UTF-8 sequence at s[i], or 0 when the bytes there
// are not one. Overlong forms, surrogates and code points past U+10FFFF are
// rejected.
std::size_t Utf8SequenceLength(std::string_view s, std::size_t i)
{
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = b(i);
    if (c < 0x80)
        return 1;
    std::size_t len;
    unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
    if (c >= 0xC2 && c <= 0xDF) {
        len = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        len = 3;
        if (c == 0xE0)
            lo = 0xA0;
        else if (c == 0xED)
            hi = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        len = 4;
        if (c == 0xF0)
            lo = 0x90;
        else if (c == 0xF4)
            hi = 0x8F;
    } else {
        return 0;
    }
    if (i + len > s.size())
        return 0;
    if (b(i + 1) < lo || b(i + 1) > hi)
        return 0;
    for (std::size_t k = 2; k < len; ++k)
        if (b(i + k) < 0x80 || b(i + k) > 0xBF)
            return 0;
    return len;
}

// How many bytes an invalid sequence at s[i] swallows: the maximal prefix of
// a well-formed sequence (at least one byte), so each broken piece becomes
// one U+FFFD.
std::size_t InvalidRunLength(std::string_view s, std::size_t i)
{
    const unsigned char c = static_cast<unsigned char>(s[i]);
    std::size_t len = 0;
    unsigned char lo = 0x80, hi = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) {
        len = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        len = 3;
        if (c == 0xE0)
            lo = 0xA0;
        else if (c == 0xED)
            hi = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        len = 4;
        if (c == 0xF0)
            lo = 0x90;
        else if (c == 0xF4)
            hi = 0x8F;
    } else {
        return 1;
    }
    std::size_t k = 1;
    for (; k < len && i + k < s.size(); ++k) {
        const unsigned char x = static_cast<unsigned char>(s[i + k]);
        const unsigned char l = k == 1 ? lo : 0x80;
        const unsigned char h = k == 1 ? hi : 0xBF;
        if (x < l || x > h)
            break;
    }
    return k;
}

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

const char kHex[] = "0123456789ABCDEF";

void PutJsonString(Out& out, std::string_view s)
{
    out.Put('"');
    std::size_t i = 0;
    while (i < s.size()) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            if (c == '"' || c == '\\') {
                out.Put('\\');
                out.Put(static_cast<char>(c));
            } else if (c < 0x20) {
                out.Put("\\u00");
                out.Put(kHex[c >> 4]);
                out.Put(kHex[c & 0xF]);
            } else {
                out.Put(static_cast<char>(c));
            }
            ++i;
            continue;
        }
        if (const std::size_t n = Utf8SequenceLength(s, i)) {
            out.Put(s.substr(i, n));
            i += n;
        } else {
            out.Put(kReplacement);
            i += InvalidRunLength(s, i);
        }
    }
    out.Put('"');
}

// tsv fields keep their bytes; only the four that would break the line
// structure are escaped.
void AppendTsvField(std::string& dst, std::string_view s)
{
    for (const char c : s) {
        switch (c) {
        case '\\': dst += "\\\\"; break;
        case '\t': dst += "\\t"; break;
        case '\n': dst += "\\n"; break;
        case '\r': dst += "\\r"; break;
        default: dst += c;
        }
    }
}

std::string TsvField(std::string_view s)
{
    std::string out;
    out.reserve(s.size());
    AppendTsvField(out, s);
    return out;
}

// A table cell: readable on a terminal, one line, and its width in columns.
struct Cell {
    std::string text;
    std::size_t width = 0;
};

Cell TableCell(std::string_view s)
{
    Cell cell;
    cell.text.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            if (c == '\\' || c == '\t' || c == '\n' || c == '\r') {
                const std::size_t before = cell.text.size();
                AppendTsvField(cell.text, s.substr(i, 1));
                cell.width += cell.text.size() - before;
            } else if (c < 0x20 || c == 0x7F) {
                cell.text += "\\x";
                cell.text += kHex[c >> 4];
                cell.text += kHex[c & 0xF];
                cell.width += 4;
            } else {
                cell.text += static_cast<char>(c);
                ++cell.width;
            }
            ++i;
            continue;
        }
        if (const std::size_t n = Utf8SequenceLength(s, i)) {
            cell.text.append(s.substr(i, n));
            i += n;
        } else {
            cell.text.append(kReplacement);
            i += InvalidRunLength(s, i);
        }
        ++cell.width;
    }
    return cell;
}

std::string CrcHex(std::uint32_t crc)
{
    std::string s(8, '0');
    for (int k = 7; k >= 0; --k) {
        s[static_cast<std::size_t>(k)] = kHex[crc & 0xF];
        crc >>= 4;
    }
    return s;
}

// Rows of text cells plus, per row and column, whether the cell is a JSON
// null (unreadable CRC) or a JSON number (catalogue index).
struct Table {
    std::vector<std::string> headings;  // table/tsv headings
    std::vector<std::string> keys;      // json keys
    std::vector<bool> numeric;          // json: column is a number
    std::vector<std::vector<std::string>> rows;
    std::vector<std::vector<bool>> nulls;
};

void PrintTsv(Out& out, const Table& t)
{
    std::string line;
    for (std::size_t c = 0; c < t.headings.size(); ++c) {
        if (c)
            line += '\t';
        line += t.headings[c];
    }
    line += '\n';
    out.Put(line);
    for (const auto& row : t.rows) {
        line.clear();
        for (std::size_t c = 0; c < row.size(); ++c) {
            if (c)
                line += '\t';
            AppendTsvField(line, row[c]);
        }
        line += '\n';
        out.Put(line);
    }
}

void PrintJson(Out& out, const Table& t)
{
    if (t.rows.empty()) {
        out.Put("[]\n");
        return;
    }
    out.Put("[\n");
    for (std::size_t r = 0; r < t.rows.size(); ++r) {
        out.Put("  {");
        for (std::size_t c = 0; c < t.keys.size(); ++c) {
            if (c)
                out.Put(", ");
            PutJsonString(out, t.keys[c]);
            out.Put(": ");
            if (t.nulls[r][c])
                out.Put("null");
            else if (t.numeric[c])
                out.Put(t.rows[r][c]);
            else
                PutJsonString(out, t.rows[r][c]);
        }
        out.Put(r + 1 < t.rows.size() ? "},\n" : "}\n");
    }
    out.Put("]\n");
}

void PrintTable(Out& out, const Table& t)
{
    const std::size_t cols = t.headings.size();
    std::vector<std::vector<Cell>> cells;
    cells.reserve(t.rows.size());
    std::vector<std::size_t> widths(cols);
    for (std::size_t c = 0; c < cols; ++c)
        widths[c] = t.headings[c].size();
    for (const auto& row : t.rows) {
        std::vector<Cell> line;
        line.reserve(cols);
        for (std::size_t c = 0; c < cols; ++c) {
            line.push_back(TableCell(row[c]));
            widths[c] = std::max(widths[c], line.back().width);
        }
        cells.push_back(std::move(line));
    }
    std::string line;
    auto emit = [&](auto cellText, auto cellWidth) {
        line.clear();
        for (std::size_t c = 0; c < cols; ++c) {
            line += cellText(c);
            if (c + 1 < cols)
                line.append(widths[c] - cellWidth(c) + 2, ' ');
        }
        // No trailing blanks when the last columns are empty.
        while (!line.empty() && line.back() == ' ')
            line.pop_back();
        line += '\n';
        out.Put(line);
    };
    emit([&](std::size_t c) -> const std::string& { return t.headings[c]; },
         [&](std::size_t c) { return t.headings[c].size(); });
    for (const auto& row : cells)
        emit([&](std::size_t c) -> const std::string& { return row[c].text; },
             [&](std::size_t c) { return row[c].width; });
}

void Print(Out& out, const Table& t, Format format)
{
    switch (format) {
    case Format::Table: PrintTable(out, t); break;
    case Format::Tsv: PrintTsv(out, t); break;
    case Format::Json: PrintJson(out, t); break;
    }
}

Table ScanTable(const zel::RomList& list)
{
    Table t;
    t.headings = {"Name", "Size", "Players", "Filename", "CRC"};
    t.keys = {"name", "size", "players", "filename", "crc"};
    t.numeric.assign(5, false);
    t.rows.reserve(list.rows.size());
    t.nulls.reserve(list.rows.size());
    for (const zel::RomRow& r : list.rows) {
        t.rows.push_back({r.Name, r.Size, r.Players, r.Filename, r.crcOk ? CrcHex(r.crc) : std::string()});
        t.nulls.push_back({false, false, false, false, !r.crcOk});
    }
    return t;
}

Table CatalogueTable(const zel::TGameData& data)
{
    Table t;
    t.headings = {"Index", "Name", "Size", "Players", "Year", "Catalogue", "CRC"};
    t.keys = {"index", "name", "size", "players", "year", "catalogue", "crc"};
    t.numeric = {true, false, false, false, false, false, false};
    for (int i = 1; i <= zel::GameCount; ++i) {
        const zel::TGameInfo& g = data[static_cast<std::size_t>(i)];
        t.rows.push_back({std::to_string(i), g.Name, g.RomSize, g.Players, g.Year, g.Catalogue, CrcHex(g.CRC)});
        t.nulls.push_back(std::vector<bool>(7, false));
    }
    return t;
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
    if (catalogue)
        Print(out, CatalogueTable(gameData), format);
    else
        Print(out, ScanTable(zel::ScanRomFolder(folder, gameData)), format);
    if (!out.Finish()) {
        std::fputs("zelvani-scan: cannot write the output\n", stderr);
        return 1;
    }
    return 0;
}
