// zelvani-scan as a user runs it: formats, catalogue, arguments, exit codes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "JsonLite.h"
#include "RunScan.h"
#include "helpers/Fixtures.h"
#include "helpers/TestFiles.h"

namespace fs = std::filesystem;
using zel::test::JsonReader;
using zel::test::JValue;
using zel::test::kSoccerCrc;
using zel::test::RunScan;
using zel::test::SplitLines;
using zel::test::TempDir;
using zel::test::WriteFile;
using zel::test::WriteFileWithCRC;

namespace {

// Runs the scanner through RunScan and compares exit code, standard output and standard error with
// exact expected text. The CliFolder fixture fills a fresh folder and keeps the matching list in
// rows, so the tsv, json and table tests check the same facts in three encodings. The ScanCli
// tests use folders of their own, or none for the catalogue, and cover argument errors, missing
// folders and the default folder. JSON is parsed before it is checked, so there the order and
// values count and not the layout.
const std::string kHelloCrc = "3610A686";  // CRC-32 of "hello"

// A folder with identified copies, unreadable entries and names that need
// escaping; rows in the order the scan gives them.
class CliFolder : public ::testing::Test {
protected:
    struct Expected {
        // Holds the raw bytes; the table test applies the escaping itself before it compares.
        std::string filename;
        // Empty when the file matches no catalogue entry. Tests derive the players cell from it
        // too, since Soccer is the one image identified here.
        std::string name;
        std::string crc;  // empty: not readable
    };

    void SetUp() override
    {
        WriteFile(dir.file("b.bin"), "hello");
        // An empty file can be read and its CRC-32 is 0, so it must show 00000000 and not the
        // blank cell of an unreadable entry.
        WriteFile(dir.file("A.bin"), "");
        WriteFileWithCRC(dir.file("zz.bin"), 12288, kSoccerCrc);
        // The same image twice: duplicates keep a row each and are then ordered by filename.
        WriteFileWithCRC(dir.file("Copy.bin"), 12288, kSoccerCrc);
        // A folder whose name ends in .bin is listed like a file, but it has no content to read,
        // so its CRC stays blank.
        fs::create_directory(dir.file("sub.bin"));
        WriteFile(dir.file("tab\tname.bin"), "hello");
        WriteFile(dir.file("back\\slash.bin"), "hello");
        WriteFile(dir.file("new\nline.bin"), "hello");
        WriteFile(dir.file("q\"uote.bin"), "hello");
        WriteFile(dir.file("readme.txt"), "not listed");
        // The empty name sorts before "Soccer", so unidentified entries come first. Within one
        // name the filename decides: b.bin precedes back\slash.bin because '.' (0x2E) is below 'a'
        // (0x61).
        rows = {
            {"A.bin", "", "00000000"},
            {"b.bin", "", kHelloCrc},
            {"back\\slash.bin", "", kHelloCrc},
            {"new\nline.bin", "", kHelloCrc},
            {"q\"uote.bin", "", kHelloCrc},
            {"sub.bin", "", ""},
            {"tab\tname.bin", "", kHelloCrc},
            {"Copy.bin", "Soccer", "90A7438D"},
            {"zz.bin", "Soccer", "90A7438D"},
        };
    }

    // GoogleTest builds a new fixture object for each test, so a test may add files and rows
    // without disturbing the others.
    TempDir dir;
    std::vector<Expected> rows;
};

// Comparing the whole output checks header, order, escapes and the final newline at once. A row
// has four tabs; an unidentified one starts with three of them, for its empty name, size and
// players.
TEST_F(CliFolder, TsvIsOneEscapedLinePerRow)
{
    const auto run = RunScan({"--format", "tsv", dir.path()});
    EXPECT_EQ(run.exitCode, 0);
    // The unreadable sub.bin is reported as a row, not as a warning.
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out,
              "Name\tSize\tPlayers\tFilename\tCRC\n"
              "\t\t\tA.bin\t00000000\n"
              "\t\t\tb.bin\t3610A686\n"
              "\t\t\tback\\\\slash.bin\t3610A686\n"
              "\t\t\tnew\\nline.bin\t3610A686\n"
              "\t\t\tq\"uote.bin\t3610A686\n"
              "\t\t\tsub.bin\t\n"
              "\t\t\ttab\\tname.bin\t3610A686\n"
              "Soccer\t12KB\t1 or 2\tCopy.bin\t90A7438D\n"
              "Soccer\t12KB\t1 or 2\tzz.bin\t90A7438D\n");
}

TEST_F(CliFolder, JsonParsesAndCarriesEveryRow)
{
    // Latin-1 e-acute is not UTF-8; the UTF-8 one must pass through unchanged.
    WriteFile(dir.file("caf\xE9.bin"), "hello");
    WriteFile(dir.file("caf\xC3\xA9.bin"), "hello");
    // The two names land after back\slash.bin at index 2, hence the offset 3. Byte C3 sorts before
    // E9, so the UTF-8 name comes first, and the lone E9 is expected as EF BF BD.
    rows.insert(rows.begin() + 3, {{"caf\xC3\xA9.bin", "", kHelloCrc}, {"caf\xEF\xBF\xBD.bin", "", kHelloCrc}});

    const auto run = RunScan({"--format=json", dir.path()});
    EXPECT_EQ(run.exitCode, 0);
    JValue doc;
    std::string error;
    // Stops here on bad JSON, because the indexing below needs a parsed document.
    ASSERT_TRUE(JsonReader(run.out).Parse(doc, error)) << error << "\n" << run.out;
    ASSERT_EQ(doc.kind, JValue::Array);
    ASSERT_EQ(doc.items.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const JValue& o = doc.items[i];
        ASSERT_EQ(o.kind, JValue::Object);
        std::vector<std::string> keys;
        for (const auto& m : o.members)
            keys.push_back(m.first);
        // Comparing the keys as a sequence also catches a missing, added or reordered key.
        EXPECT_EQ(keys, (std::vector<std::string>{"name", "size", "players", "filename", "crc"}));
        EXPECT_EQ(o.Get("filename")->text, rows[i].filename) << i;
        EXPECT_EQ(o.Get("name")->text, rows[i].name) << i;
        EXPECT_EQ(o.Get("players")->text, rows[i].name.empty() ? "" : "1 or 2") << i;
        // An unreadable entry must give null, which a consumer can tell apart from a string.
        if (rows[i].crc.empty()) {
            EXPECT_EQ(o.Get("crc")->kind, JValue::Null) << i;
        } else {
            EXPECT_EQ(o.Get("crc")->kind, JValue::String) << i;
            EXPECT_EQ(o.Get("crc")->text, rows[i].crc) << i;
        }
    }
    // Control characters are escaped, never raw.
    EXPECT_NE(run.out.find("tab\\u0009name.bin"), std::string::npos);
    EXPECT_NE(run.out.find("new\\u000Aline.bin"), std::string::npos) << run.out;
}

// Takes the column offsets from the header line, then cuts the rows at those offsets, so a cell
// that is out of line fails the comparison.
TEST_F(CliFolder, TableAlignsColumns)
{
    const auto run = RunScan({dir.path()});  // table is the default
    EXPECT_EQ(run.exitCode, 0);
    const auto lines = SplitLines(run.out);
    // A raw line break from new\nline.bin would add a line and fail this count.
    ASSERT_EQ(lines.size(), rows.size() + 1);
    const std::string& header = lines[0];
    const std::size_t filenameCol = header.find("Filename");
    const std::size_t crcCol = header.find("CRC");
    ASSERT_EQ(header.substr(0, 4), "Name");
    ASSERT_NE(filenameCol, std::string::npos);
    ASSERT_NE(crcCol, std::string::npos);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::string& line = lines[i + 1];
        std::string shown = rows[i].filename;
        // The backslash must go first: the later escapes insert backslashes, which would otherwise
        // be doubled.
        for (auto [raw, esc] : {std::pair<std::string, std::string>{"\\", "\\\\"}, {"\t", "\\t"}, {"\n", "\\n"}}) {
            // The search resumes behind the inserted text. Resuming at p would find the backslash
            // just written and never end.
            for (std::size_t p = shown.find(raw); p != std::string::npos; p = shown.find(raw, p + esc.size()))
                shown.replace(p, raw.size(), esc);
        }
        EXPECT_EQ(line.substr(0, rows[i].name.size()), rows[i].name) << line;
        EXPECT_EQ(line.substr(filenameCol, shown.size()), shown) << line;
        // The line of an unreadable entry ends before the CRC column, and substr throws when it
        // starts past the end, so the length is tested first.
        EXPECT_EQ(line.size() > crcCol ? line.substr(crcCol) : "", rows[i].crc) << line;
        // The last cell shown is not padded.
        EXPECT_NE(line.back(), ' ') << line;
    }
}

TEST(ScanCli, CatalogueInEveryFormat)
{
    const auto tsv = RunScan({"--catalogue", "--format", "tsv"});
    EXPECT_EQ(tsv.exitCode, 0);
    const auto lines = SplitLines(tsv.out);
    // A header and 45 entries, so line n holds the entry with index n.
    ASSERT_EQ(lines.size(), 46u);
    EXPECT_EQ(lines[0], "Index\tName\tSize\tPlayers\tYear\tCatalogue\tCRC");
    EXPECT_EQ(lines[1], "1\tAir/Sea Attack\t4KB\t1 or 2\t1981\t8008\t81A9257D");
    EXPECT_EQ(lines[17], "17\tSoccer\t12KB\t1 or 2\t1983\t8017\t90A7438D");
    EXPECT_EQ(lines[24], "24\tTennis (Coca Cola, 8KB version)\t8KB\t1 or 2\t1981\t8004\t098D1CBB");
    EXPECT_EQ(lines[45], "45\tEscape 1.0 (by R. Fandrel)\t12KB\t1\t2016\tn/a\tEC039F2A");

    // The options come in the opposite order to the tsv run; both orders must work.
    const auto json = RunScan({"--format", "json", "--catalogue"});
    EXPECT_EQ(json.exitCode, 0);
    JValue doc;
    std::string error;
    ASSERT_TRUE(JsonReader(json.out).Parse(doc, error)) << error;
    ASSERT_EQ(doc.items.size(), 45u);
    for (std::size_t i = 0; i < 45; ++i) {
        // The index must be a bare JSON number, not a quoted one.
        EXPECT_EQ(doc.items[i].Get("index")->kind, JValue::Number);
        EXPECT_EQ(doc.items[i].Get("index")->text, std::to_string(i + 1));
    }
    // Items count from zero, so items[26] is the entry with index 27.
    EXPECT_EQ(doc.items[26].Get("name")->text, "Werben ++++ Informieren");
    EXPECT_EQ(doc.items[26].Get("year")->text, "1983");

    const auto table = RunScan({"--catalogue"});
    EXPECT_EQ(table.exitCode, 0);
    const auto tableLines = SplitLines(table.out);
    ASSERT_EQ(tableLines.size(), 46u);
    EXPECT_NE(tableLines[17].find("Soccer"), std::string::npos);
    // The CRC is the last column, so the line must end in its eight digits without padding.
    EXPECT_EQ(tableLines[17].substr(tableLines[17].size() - 8), "90A7438D");
}

// The reviewed catalogue file's first seven columns are the scanner's tsv.
TEST(ScanCli, CatalogueTsvIsTheReviewedCatalogue)
{
    std::string expected;
    for (const std::string& line : SplitLines(std::string(zel::test::GoldenFile("catalogue.tsv")))) {
        std::size_t end = 0;
        // The first pass looks from position 0; later passes start one past the tab just found.
        // After seven passes end is the seventh tab, so the cut keeps seven fields. A line with
        // fewer tabs ends at npos and is kept whole.
        for (int field = 0; field < 7 && end != std::string::npos; ++field)
            end = line.find('\t', end + (field ? 1 : 0));
        expected += line.substr(0, end) + "\n";
    }
    const auto tsv = RunScan({"--catalogue", "--format", "tsv"});
    EXPECT_EQ(tsv.exitCode, 0);
    EXPECT_EQ(tsv.out, expected);
}

TEST(ScanCli, UsageErrorsExitTwoWithOneLine)
{
    TempDir dir;
    // The last argument holds a line break, which would split the message in two if it were echoed
    // raw.
    const std::vector<std::vector<std::string>> bad = {
        {"--bogus"},
        {"-x"},
        {"--format"},
        {"--format", "xml"},
        {"--format=yaml"},
        {"--format", "TSV"},
        {dir.path(), dir.path()},
        {"--catalogue", dir.path()},
        {"--evil\noption"},
    };
    for (const auto& args : bad) {
        const auto run = RunScan(args);
        const std::string shown = args.empty() ? "" : args[0];
        EXPECT_EQ(run.exitCode, 2) << shown;
        EXPECT_EQ(run.out, "") << shown;
        // Must stop on an empty message, since back() below needs at least one character.
        ASSERT_FALSE(run.err.empty()) << shown;
        // One newline in all, and it is the last character: together these two checks mean exactly
        // one line.
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_EQ(run.err.back(), '\n') << run.err;
        // With start position 0, rfind can match only at the beginning, which makes this a prefix
        // test.
        EXPECT_EQ(run.err.rfind("zelvani-scan: ", 0), 0u) << run.err;
    }
}

// A folder that does not exist gives the same output as an empty one, in all three formats, with
// exit code 0.
TEST(ScanCli, EmptyOrMissingFolderSucceeds)
{
    TempDir dir;
    for (const std::string& folder : {dir.path(), dir.file("missing/")}) {
        auto run = RunScan({"--format", "tsv", folder});
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.out, "Name\tSize\tPlayers\tFilename\tCRC\n");
        run = RunScan({"--format", "json", folder});
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.out, "[]\n");
        run = RunScan({folder});
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(SplitLines(run.out).size(), 1u);
    }
}

std::string Hex(std::uint32_t v)
{
    // Eight digits and the terminating NUL. Padding and upper case match the way the scanner
    // prints a checksum.
    char hex[9];
    std::snprintf(hex, sizeof hex, "%08X", v);
    return hex;
}

// Every entry's path, kind, size, mode, modification time and content.
std::map<std::string, std::string> Snapshot(const std::string& root)
{
    std::map<std::string, std::string> snap;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        struct stat st {};
        // lstat describes a link itself, not its target.
        lstat(e.path().c_str(), &st);
        // Nanoseconds reveal a file rewritten with the same content. The access time is left out,
        // because merely reading a file may change it.
        std::string info = std::to_string(st.st_mode) + " " + std::to_string(st.st_size) + " "
            + std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec);
        if (S_ISREG(st.st_mode))
            info += " " + zel::test::ReadFile(e.path().string());
        snap[e.path().string()] = info;
    }
    return snap;
}

// Takes a snapshot, runs the scanner in all formats with cwd as its working directory, then
// compares a second snapshot, so an added, removed or altered entry shows up as a difference.
TEST(ScanCli, DefaultFolderIsRomsInTheWorkingDirectoryAndNothingIsWritten)
{
    TempDir cwd;
    fs::create_directory(cwd.file("ROMS"));
    WriteFileWithCRC(cwd.file("ROMS/zz.bin"), 12288, kSoccerCrc);
    WriteFile(cwd.file("ROMS/b.bin"), "hello");
    WriteFile(cwd.file("other.bin"), "outside ROMS/");
    const auto before = Snapshot(cwd.path());

    const std::string expected = "Name\tSize\tPlayers\tFilename\tCRC\n"
                                 "\t\t\tb.bin\t3610A686\n"
                                 "Soccer\t12KB\t1 or 2\tzz.bin\t90A7438D\n";
    EXPECT_EQ(RunScan({"--format", "tsv"}, cwd.path()).out, expected);
    EXPECT_EQ(RunScan({"--format", "tsv", "ROMS"}, cwd.path()).out, expected);  // '/' added
    EXPECT_EQ(RunScan({"--format", "tsv", "--", "ROMS/"}, cwd.path()).out, expected);
    // The results of these runs matter less than their effect on the folder, which the final
    // snapshot checks.
    EXPECT_EQ(RunScan({}, cwd.path()).exitCode, 0);
    EXPECT_EQ(RunScan({"--format", "json"}, cwd.path()).exitCode, 0);
    EXPECT_EQ(RunScan({"--catalogue"}, cwd.path()).exitCode, 0);
    // An empty FOLDER is the working directory itself, as an empty ROM path is.
    EXPECT_EQ(RunScan({"--format", "tsv", ""}, cwd.path()).out,
              "Name\tSize\tPlayers\tFilename\tCRC\n\t\t\tother.bin\t" + Hex(zel::test::ReferenceCRC32("outside ROMS/", 13)) + "\n");

    EXPECT_EQ(Snapshot(cwd.path()), before);
}

// After "--" a word that starts with a dash is a folder name; the last line shows that the same
// word without it is a usage error.
TEST(ScanCli, FolderBeginningWithDashAfterDoubleDash)
{
    TempDir cwd;
    fs::create_directory(cwd.file("-roms"));
    WriteFileWithCRC(cwd.file("-roms/x.bin"), 12288, kSoccerCrc);
    const auto run = RunScan({"--format=tsv", "--", "-roms"}, cwd.path());
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "Name\tSize\tPlayers\tFilename\tCRC\nSoccer\t12KB\t1 or 2\tx.bin\t90A7438D\n");
    EXPECT_EQ(RunScan({"-roms"}, cwd.path()).exitCode, 2);  // an option without "--"
}

TEST(ScanCli, HelpDescribesTheFormats)
{
    const auto run = RunScan({"--help"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out.rfind("Usage: zelvani-scan [--format table|tsv|json] [--catalogue] [FOLDER]\n", 0), 0u);
    // The help has to mention the replacement character and the tab escape, since a reader of the
    // output meets both.
    EXPECT_NE(run.out.find("U+FFFD"), std::string::npos);
    EXPECT_NE(run.out.find("\\t"), std::string::npos);
}

}  // namespace
