// The scanner's pieces called directly: options, the UTF-8 rules, the three
// encoders and the writer's failure reports.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "cli/ScanFormat.h"
#include "cli/ScanOptions.h"
#include "core/RomList.h"
#include "helpers/Fixtures.h"

namespace {

using namespace zel::scan;

// Collects what is written; can refuse writes or the final flush.
class RecordingWriter : public ByteWriter {
public:
    bool Write(std::string_view bytes) override
    {
        // Counted before the refusal check, so a refused write still shows in `writes`;
        // FailuresAreReportedAndNothingMoreIsWritten relies on this to see that exactly one was
        // tried.
        ++writes;
        if (failWrites)
            return false;
        text.append(bytes);
        return true;
    }
    bool Flush() override
    {
        ++flushes;
        return !failFlush;
    }

    // Holds the bytes of accepted writes only; a refused write leaves it unchanged.
    std::string text;
    int writes = 0;
    int flushes = 0;
    bool failWrites = false;
    bool failFlush = false;
};

// Runs `fn` on an Out over a fresh writer and returns what reached the writer. Finish has to come
// before `text` is read, because Out holds bytes back until its buffer is handed on. The check is
// an EXPECT since a gtest ASSERT cannot be used in a function that returns a value.
template <typename Fn>
std::string Encode(Fn fn)
{
    RecordingWriter writer;
    Out out(writer);
    fn(out);
    EXPECT_TRUE(out.Finish());
    return writer.text;
}

// ---- Options ---------------------------------------------------------------

struct OptionCase {
    std::vector<std::string> args;
    Action action;
    Format format;
    // Ends in '/' whenever a folder is named; an empty argument stays empty and does not become
    // "/".
    std::string folder;
    std::string error;  // for UsageError
};

// Arguments are taken left to right and the first one that settles the action wins: "--help
// --bogus" is Help, "--bogus --help" is a usage error. A repeated --format keeps the last value,
// and after "--" even "--help" is a folder.
TEST(ScanOptions, ParseInOrder)
{
    // Starts with the quote that closes the echoed value, so a row gives only the text before it:
    // "unknown format '" plus this reads "unknown format '': use table, tsv or json".
    const std::string badFormat = "': use table, tsv or json";
    const OptionCase cases[] = {
        {{}, Action::Scan, Format::Table, "ROMS/", ""},
        {{"roms"}, Action::Scan, Format::Table, "roms/", ""},
        {{"roms/"}, Action::Scan, Format::Table, "roms/", ""},
        {{"roms\\"}, Action::Scan, Format::Table, "roms\\/", ""},  // on POSIX '\' is a file-name byte
        {{""}, Action::Scan, Format::Table, "", ""},
        {{"-"}, Action::Scan, Format::Table, "-/", ""},
        {{"--format", "json", "x"}, Action::Scan, Format::Json, "x/", ""},
        {{"x", "--format=tsv"}, Action::Scan, Format::Tsv, "x/", ""},
        {{"--format", "tsv", "--format=table"}, Action::Scan, Format::Table, "ROMS/", ""},
        {{"--", "-roms"}, Action::Scan, Format::Table, "-roms/", ""},
        {{"--", "--help"}, Action::Scan, Format::Table, "--help/", ""},
        {{"--catalogue"}, Action::Catalogue, Format::Table, "ROMS/", ""},
        {{"--format=json", "--catalogue"}, Action::Catalogue, Format::Json, "ROMS/", ""},
        {{"--help", "--bogus"}, Action::Help, Format::Table, "ROMS/", ""},
        {{"-h"}, Action::Help, Format::Table, "ROMS/", ""},
        {{"--bogus", "--help"}, Action::UsageError, Format::Table, "", "unknown option '--bogus'"},
        {{"-roms"}, Action::UsageError, Format::Table, "", "unknown option '-roms'"},
        {{"--format"}, Action::UsageError, Format::Table, "", "--format needs a value: table, tsv or json"},
        {{"--format", "TSV"}, Action::UsageError, Format::Table, "", "unknown format 'TSV" + badFormat},
        {{"--format="}, Action::UsageError, Format::Table, "", "unknown format '" + badFormat},
        {{"a", "b"}, Action::UsageError, Format::Table, "", "more than one FOLDER given"},
        {{"--catalogue", "x"}, Action::UsageError, Format::Table, "", "--catalogue takes no FOLDER"},
        {{"x", "--catalogue"}, Action::UsageError, Format::Table, "", "--catalogue takes no FOLDER"},
    };
    for (const OptionCase& c : cases) {
        // Brackets keep an empty argument visible in a failure message: {""} shows as "[]", no
        // arguments at all as nothing.
        std::string shown;
        for (const std::string& a : c.args)
            shown += "[" + a + "]";
        const Options o = ParseOptions(c.args);
        EXPECT_EQ(o.action, c.action) << shown;
        // Compared for every row, so Scan, Catalogue and Help must leave the error empty.
        EXPECT_EQ(o.error, c.error) << shown;
        // Format and folder are not compared for Help and UsageError; what those rows hold there
        // has no effect.
        if (c.action == Action::Scan || c.action == Action::Catalogue) {
            EXPECT_EQ(o.format, c.format) << shown;
            EXPECT_EQ(o.folder, c.folder) << shown;
        }
    }
}

// A line break, carriage return, tab or backslash in the argument must come out as a two-character
// escape, so the message's only real line break is its last byte.
TEST(ScanOptions, UsageErrorIsOneLineWhateverTheArgument)
{
    const Options o = ParseOptions({"--evil\noption\r\twith\\"});
    ASSERT_EQ(o.action, Action::UsageError);
    EXPECT_EQ(UsageErrorLine(o.error),
              "zelvani-scan: unknown option '--evil\\noption\\r\\twith\\\\' (try --help)\n");
}

TEST(ScanOptions, HelpStartsWithTheUsageAndNamesEveryExitStatus)
{
    const std::string_view help = HelpText();
    // The + 1 keeps the line break in the comparison. Were there none, npos + 1 would wrap to 0
    // and the empty result would fail the test.
    EXPECT_EQ(help.substr(0, help.find('\n') + 1),
              "Usage: zelvani-scan [--format table|tsv|json] [--catalogue] [FOLDER]\n");
    // The second phrase contains a line break, so it also pins where the help text wraps:
    // rewrapping that sentence needs a change here.
    for (const char* said : {"0 on success", "1 when the\noutput cannot be written", "2 on a usage error"})
        EXPECT_NE(help.find(said), std::string_view::npos) << said;
    EXPECT_EQ(help.back(), '\n');
}

// ---- UTF-8 and the cell encoders --------------------------------------------

constexpr std::string_view kFffd = "\xEF\xBF\xBD";  // U+FFFD

// None of the inputs holds a quote, a backslash or an ASCII control character, so one expected
// text serves both the JSON and the table encoder. A new case must keep to that.
struct Utf8Case {
    const char* what;
    std::string in;
    std::string out;  // with broken pieces replaced
};

// Appends the parts in order; three kFffd in a row are three replacements, nine bytes.
std::string Cat(std::initializer_list<std::string_view> parts)
{
    std::string s;
    for (std::string_view p : parts)
        s.append(p);
    return s;
}

// Each maximal broken piece becomes one U+FFFD, as Unicode recommends.
const std::vector<Utf8Case>& Utf8Cases()
{
    // In the last case F1 80 80 is a good start cut off by E1, E1 80 is cut off by C2, and C2 by
    // 'b': three pieces, three replacements. E0 80 AF also gives three, but for another reason: 80
    // may not follow E0, so each byte stands alone.
    static const std::vector<Utf8Case> cases = {
        {"ASCII", "plain.bin", "plain.bin"},
        {"two bytes, lowest and highest", "\xC2\x80\xDF\xBF", "\xC2\x80\xDF\xBF"},
        {"three bytes U+0800, U+D7FF, U+FFFF", "\xE0\xA0\x80\xED\x9F\xBF\xEF\xBF\xBF",
         "\xE0\xA0\x80\xED\x9F\xBF\xEF\xBF\xBF"},
        {"four bytes U+1F600, U+10FFFF", "\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF", "\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF"},
        {"Latin-1 e-acute", "caf\xE9.bin", Cat({"caf", kFffd, ".bin"})},
        {"lone continuation bytes", "\x80\xBF", Cat({kFffd, kFffd})},
        {"overlong slash", "\xC0\xAF", Cat({kFffd, kFffd})},
        {"overlong three-byte", "\xE0\x80\xAF", Cat({kFffd, kFffd, kFffd})},
        {"surrogate", "\xED\xA0\x80", Cat({kFffd, kFffd, kFffd})},
        {"past U+10FFFF", "\xF4\x90\x80\x80", Cat({kFffd, kFffd, kFffd, kFffd})},
        {"bytes never used", "\xF5\xFE\xFF", Cat({kFffd, kFffd, kFffd})},
        {"cut short at the end", "a\xF0\x9F\x98", Cat({"a", kFffd})},
        {"cut short before ASCII", "\xE2\x82x", Cat({kFffd, "x"})},
        {"Unicode's example", "\x61\xF1\x80\x80\xE1\x80\xC2\x62\x80\x63\x80\xBF\x64",
         Cat({"a", kFffd, kFffd, kFffd, "b", kFffd, "c", kFffd, kFffd, "d"})},
    };
    return cases;
}

TEST(ScanUtf8, JsonStringsAreValidUtf8)
{
    for (const Utf8Case& c : Utf8Cases())
        EXPECT_EQ(Encode([&](Out& out) { PutJsonString(out, c.in); }), "\"" + c.out + "\"") << c.what;
}

TEST(ScanUtf8, SequenceLengthsAndBrokenRuns)
{
    struct Case {
        std::string s;
        // `at` is the offset asked about. `broken` is checked only where `sequence` is 0; in the
        // other rows it merely repeats the sequence length.
        std::size_t at, sequence, broken;
    };
    const Case cases[] = {
        {"a", 0, 1, 1},
        {"\xC3\xA9", 0, 2, 2},
        {"\xE2\x82\xAC", 0, 3, 3},
        {"\xF0\x9F\x98\x80", 0, 4, 4},
        {"\xF0\x9F\x98", 0, 0, 3},  // cut short: the three bytes are one piece
        {"\xE0\x9F\x80", 0, 0, 1},  // overlong: the lead alone
        {"\xF4\x90\x80\x80", 0, 0, 1},
        {"\xC3(", 0, 0, 1},
        {"x\xC3\xA9", 1, 2, 2},
        {"\x80", 0, 0, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf8SequenceLength(c.s, c.at), c.sequence) << c.s;
        // InvalidRunLength is asked only where no valid sequence starts.
        if (c.sequence == 0) {
            EXPECT_EQ(InvalidRunLength(c.s, c.at), c.broken) << c.s;
        }
    }
}

TEST(ScanUtf8, JsonEscapesQuotesBackslashesAndControls)
{
    // The NUL in the middle is part of the data, so the length comes from sizeof, less the
    // terminator; a plain C string would end at "nul". Being static, the array can be used by the
    // lambda without a capture.
    static const char raw[] = "q\"b\\t\tn\nnul\0x\x1F\x7F";
    EXPECT_EQ(Encode([](Out& out) { PutJsonString(out, std::string_view(raw, sizeof raw - 1)); }),
              "\"q\\\"b\\\\t\\u0009n\\u000Anul\\u0000x\\u001F\x7F\"");
}

TEST(ScanUtf8, TableCellsShowOnOneLineAndCountColumns)
{
    struct Case {
        std::string in, shown;
        // Columns shown, one for each character and not for each byte: "tab\there" is 8 bytes but
        // 9 columns because the tab becomes two characters, while the four-byte emoji with '!' is
        // 2.
        std::size_t width;
    };
    const Case cases[] = {
        {"a.bin", "a.bin", 5},
        {"tab\there", "tab\\there", 9},
        {"cr\rlf\n", "cr\\rlf\\n", 8},
        {"back\\", "back\\\\", 6},
        {"bell\x07", "bell\\x07", 8},
        {"del\x7F", "del\\x7F", 7},
        {"caf\xC3\xA9", "caf\xC3\xA9", 4},
        {"\xF0\x9F\x98\x80!", "\xF0\x9F\x98\x80!", 2},
        {"caf\xE9", Cat({"caf", kFffd}), 4},
        {"\xE0\x80\xAF", Cat({kFffd, kFffd, kFffd}), 3},
    };
    for (const Case& c : cases) {
        std::string shown;
        EXPECT_EQ(TableCell(c.in, &shown), c.width) << c.in;
        EXPECT_EQ(shown, c.shown) << c.in;
        // With a null second argument only the width is wanted; it must equal the width of the
        // text really shown, or columns measured that way would not line up.
        EXPECT_EQ(TableCell(c.in, nullptr), c.width) << c.in;
    }
    // Every broken piece is one replacement, as in json.
    for (const Utf8Case& c : Utf8Cases()) {
        std::string shown;
        TableCell(c.in, &shown);
        EXPECT_EQ(shown, c.out) << c.what;
    }
}

// Broken UTF-8, other controls and quotes pass through unchanged, unlike in JSON. As the backslash
// is escaped too, the exact bytes of a file name can be recovered from its field.
TEST(ScanUtf8, TsvKeepsEveryByteButTheFourEscapes)
{
    static const char bytes[] = "a\\b\tc\nd\re\xE9\xFF\x01\"";
    const std::string raw(bytes, sizeof bytes - 1);
    EXPECT_EQ(TsvField(raw), std::string("a\\\\b\\tc\\nd\\re\xE9\xFF\x01\""));
    EXPECT_EQ(Encode([&](Out& out) { PutTsvField(out, raw); }), TsvField(raw));
}

// ---- Whole outputs -------------------------------------------------------------

// A row as the scan makes it: identified when its checksum is the catalogue's.
zel::RomRow Row(std::string file, bool crcOk, std::uint32_t crc)
{
    zel::RomRow r;
    r.filename = std::move(file);
    r.crcOk = crcOk;
    r.crc = crc;
    // A file that could not be read has no checksum to look up, so its row has no entry whatever
    // `crc` holds.
    r.entry = crcOk ? zel::BuiltInCatalogue().FindByCrc(crc) : nullptr;
    return r;
}

// An unreadable entry, an empty file (CRC 0), a broken name and a checksum
// that begins with a zero digit.
zel::RomList SampleList()
{
    // The rows are in no sorted order, and the expected outputs below repeat this one: the
    // encoders print rows as they stand.
    zel::RomList list;
    list.rows = {Row("sub.bin", false, 0), Row("empty.bin", true, 0), Row("caf\xE9.bin", true, 0x3610A686u),
                 Row("t.bin", true, zel::test::kTennisCocaColaCrc)};
    return list;
}

TEST(ScanEncoders, TsvJsonAndTableOfOneList)
{
    const zel::RomList list = SampleList();
    // A failed read and a CRC of 0 must stay apart: sub.bin has an empty CRC field, empty.bin has
    // 00000000. Checksums are eight uppercase digits, so the leading zero of 098D1CBB is kept. The
    // byte E9 goes out raw here and as U+FFFD in JSON and the table.
    EXPECT_EQ(Encode([&](Out& out) { PrintScan(out, list, Format::Tsv); }),
              "Name\tSize\tPlayers\tFilename\tCRC\n"
              "\t\t\tsub.bin\t\n"
              "\t\t\tempty.bin\t00000000\n"
              "\t\t\tcaf\xE9.bin\t3610A686\n"
              "Tennis (Coca Cola, 8KB version)\t8KB\t1 or 2\tt.bin\t098D1CBB\n");
    EXPECT_EQ(Encode([&](Out& out) { PrintScan(out, list, Format::Json); }),
              "[\n"
              "  {\"name\": \"\", \"size\": \"\", \"players\": \"\", \"filename\": \"sub.bin\", \"crc\": null},\n"
              "  {\"name\": \"\", \"size\": \"\", \"players\": \"\", \"filename\": \"empty.bin\", \"crc\": \"00000000\"},\n"
              "  {\"name\": \"\", \"size\": \"\", \"players\": \"\", \"filename\": \"caf" + std::string(kFffd)
                  + ".bin\", \"crc\": \"3610A686\"},\n"
              "  {\"name\": \"Tennis (Coca Cola, 8KB version)\", \"size\": \"8KB\", \"players\": \"1 or 2\", "
              "\"filename\": \"t.bin\", \"crc\": \"098D1CBB\"}\n"
              "]\n");
    // Widths count what a terminal shows: the replaced byte is one column.
    const std::string pad31(31 - 4, ' ');
    // Each column is as wide as its widest cell or its header, with two spaces between: Name 31
    // from the Tennis title, Size 4 and Players 7 from their headers, Filename 9 from "empty.bin".
    // An unidentified row thus starts with 48 spaces. The sub.bin row has no checksum and ends
    // right after its name, without padding.
    EXPECT_EQ(Encode([&](Out& out) { PrintScan(out, list, Format::Table); }),
              "Name" + pad31 + "  Size  Players  Filename   CRC\n"
              + std::string(31 + 2 + 4 + 2 + 7 + 2, ' ') + "sub.bin\n"
              + std::string(31 + 2 + 4 + 2 + 7 + 2, ' ') + "empty.bin  00000000\n"
              + std::string(31 + 2 + 4 + 2 + 7 + 2, ' ') + "caf" + std::string(kFffd) + ".bin   3610A686\n"
              + "Tennis (Coca Cola, 8KB version)  8KB   1 or 2   t.bin      098D1CBB\n");
}

// With no rows the headers alone set the table's widths, and JSON puts both brackets on one line.
TEST(ScanEncoders, EmptyListIsTheHeaderOrAnEmptyArray)
{
    const zel::RomList empty;
    EXPECT_EQ(Encode([&](Out& out) { PrintScan(out, empty, Format::Tsv); }), "Name\tSize\tPlayers\tFilename\tCRC\n");
    EXPECT_EQ(Encode([&](Out& out) { PrintScan(out, empty, Format::Json); }), "[]\n");
    EXPECT_EQ(Encode([&](Out& out) { PrintScan(out, empty, Format::Table); }), "Name  Size  Players  Filename  CRC\n");
}

// ---- The writer ----------------------------------------------------------------

TEST(ScanOut, FailuresAreReportedAndNothingMoreIsWritten)
{
    const zel::RomList list = SampleList();
    // Many rows, so the buffer is handed on several times before the end.
    zel::RomList big;
    // Cycles through the four sample rows, 1250 copies of each.
    for (int i = 0; i < 5000; ++i)
        big.rows.push_back(list.rows[static_cast<std::size_t>(i % 4)]);

    {
        RecordingWriter writer;
        Out out(writer);
        PrintScan(out, big, Format::Tsv);
        EXPECT_TRUE(out.Finish());
        EXPECT_GT(writer.writes, 1) << "large output goes out in pieces";
        // At most one write for each full 64 KiB, plus two. The four TSV rows take 12, 22, 21 and
        // 58 bytes, so with the 31-byte header the text is 141281 bytes: 2 full blocks, at most 4
        // writes.
        EXPECT_LE(writer.writes, static_cast<int>(writer.text.size() / (1 << 16)) + 2);
        EXPECT_EQ(writer.flushes, 1);
    }
    {
        RecordingWriter writer;
        // Set before printing, because output this large reaches the writer while PrintScan is
        // still running. Finish must still report that earlier failure.
        writer.failWrites = true;
        Out out(writer);
        PrintScan(out, big, Format::Json);
        EXPECT_FALSE(out.Finish());
        EXPECT_EQ(writer.writes, 1) << "after the first failure nothing more is tried";
    }
    {
        // Everything taken, but the final flush fails (a full disk behind a buffer).
        RecordingWriter writer;
        writer.failFlush = true;
        Out out(writer);
        PrintScan(out, list, Format::Table);
        // Every write was accepted, so Finish is the only place where this failure can show.
        EXPECT_FALSE(out.Finish());
    }
    {
        // Nothing to write at all still flushes and reports.
        RecordingWriter writer;
        writer.failFlush = true;
        Out out(writer);
        EXPECT_FALSE(out.Finish());
    }
}

}  // namespace
