// zelvani-scan on a folder full of broken entries and hostile names: it
// finishes, and every format stays well-formed and faithful.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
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

namespace {

// U+FFFD in UTF-8, expected in json output where a name's bytes are not valid UTF-8.
const std::string kReplacement = "\xEF\xBF\xBD";

// Undoes the tsv escapes in one pass from the left, so an escaped backslash followed by a plain
// 't' comes back as those two characters and not as a tab. A lone backslash at the very end is
// kept.
std::string UnescapeTsv(const std::string& field)
{
    std::string out;
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] != '\\' || i + 1 == field.size()) {
            out += field[i];
            continue;
        }
        switch (field[++i]) {
        case 't': out += '\t'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case '\\': out += '\\'; break;
        default: out += '\\'; out += field[i];  // not produced by the scanner
        }
    }
    return out;
}

// Starts with one empty field, so n tabs give n + 1 fields and empty ones keep their place: a row
// with no game name still has five.
std::vector<std::string> SplitTabs(const std::string& line)
{
    std::vector<std::string> fields(1);
    for (const char c : line) {
        if (c == '\t')
            fields.emplace_back();
        else
            fields.back() += c;
    }
    return fields;
}

// Maps each path below root to its mode, size and modification time, so two equal maps mean no
// entry came, went or changed in these. Access time is left out, since merely reading a file may
// move it.
std::map<std::string, std::string> Snapshot(const std::string& root)
{
    std::map<std::string, std::string> snap;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        struct stat st {};
        // lstat describes a link itself; stat would fail on the dangling and looping ones.
        lstat(e.path().c_str(), &st);
        snap[e.path().string()] = std::to_string(st.st_mode) + " " + std::to_string(st.st_size) + " "
            + std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec);
    }
    return snap;
}

TEST(BadEntriesCli, EveryFormatStaysWellFormed)
{
    TempDir cwd;
    // The folder's own name is hostile too; given without its '/'.
    const std::string folderArg = cwd.file("-odd $(touch pwned) *\n");
    const std::string folder = folderArg + "/";
    fs::create_directory(folder);

    // Entries that cannot be read, and whether each is readable at all.
    std::vector<std::string> unreadable = {"pipe.bin", "sock.bin", "dangling.bin", "loop.bin", "x.bin"};
    // Opening a pipe for reading blocks while it has no writer, so a scanner that tried would hang
    // until RunScan's alarm ends it.
    ASSERT_EQ(mkfifo((folder + "pipe.bin").c_str(), 0644), 0);
    {
        sockaddr_un addr{};
        const std::string path = folder + "sock.bin";
        // The path and its final zero must both fit in sun_path, hence strictly less.
        ASSERT_LT(path.size(), sizeof addr.sun_path);
        addr.sun_family = AF_UNIX;
        std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
        const int s = socket(AF_UNIX, SOCK_STREAM, 0);
        ASSERT_GE(s, 0);
        ASSERT_EQ(bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
        // The socket's file stays in the folder after the close, with nobody listening.
        close(s);
    }
    ASSERT_EQ(symlink("nowhere", (folder + "dangling.bin").c_str()), 0);
    // A link to itself, which fails to resolve however often it is followed.
    ASSERT_EQ(symlink("loop.bin", (folder + "loop.bin").c_str()), 0);
    fs::create_directory(folder + "x.bin");
    zel::test::WriteFile(folder + "empty.bin", "");

    // Hostile names, each holding a real image.
    const std::vector<std::string> odd = {
        "new\nline.bin", "\r\n.bin", "tab\there.bin", "\xFF\xFE.bin", "caf\xE9.bin", "\xED\xA0\x80x.bin",
        "trunc\xE2\x82.bin", "-rf.bin", "--help.bin", "it's \"quoted\".bin", "$(touch pwned).bin",
        "a;b|c&d`e`>f<g.bin", "*.bin", "back\\slash.bin", "\x01\x1f\x7f.bin", "\xE2\x80\xA8.bin",
        "game \xF0\x9F\x8E\xAE.bin", "--format=json.bin"};
    // The content is the same under each odd name, so a row without the game or its CRC points to
    // the name as the cause.
    for (const std::string& name : odd)
        zel::test::WriteFileWithCRC(folder + name, 12288, kSoccerCrc);

    std::vector<std::string> all = odd;
    all.insert(all.end(), unreadable.begin(), unreadable.end());
    all.push_back("empty.bin");
    std::sort(all.begin(), all.end());
    // Taken once the folder is complete and before the first scan, so that later differences come
    // from the scanner.
    const auto before = Snapshot(cwd.path());

    // tsv: one line per row, five fields each, names back byte for byte.
    const auto tsv = RunScan({"--format", "tsv", "--", folderArg}, cwd.path());
    ASSERT_EQ(tsv.exitCode, 0) << "signal " << tsv.signal << ": " << tsv.err;
    const auto lines = SplitLines(tsv.out);
    // 18 odd names, 5 unreadable entries and the empty file make 24 rows, plus a header line. A
    // newline printed raw from a name would add a line.
    ASSERT_EQ(lines.size(), all.size() + 1) << tsv.out;
    std::vector<std::string> tsvNames;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const auto fields = SplitTabs(lines[i]);
        ASSERT_EQ(fields.size(), 5u) << lines[i];
        const std::string name = UnescapeTsv(fields[3]);
        tsvNames.push_back(name);
        const bool isOdd = std::find(odd.begin(), odd.end(), name) != odd.end();
        const bool isUnreadable = std::find(unreadable.begin(), unreadable.end(), name) != unreadable.end();
        EXPECT_EQ(fields[0], isOdd ? "Soccer" : "") << fields[3];
        // An unreadable entry has no checksum at all, while the empty file was read and has the
        // CRC-32 of no bytes, which is zero.
        EXPECT_EQ(fields[4], isOdd ? "90A7438D" : isUnreadable ? "" : "00000000") << fields[3];
    }
    // Both lists are sorted, so the order of the rows does not matter, but a missing, doubled or
    // altered name does.
    std::sort(tsvNames.begin(), tsvNames.end());
    EXPECT_EQ(tsvNames, all);

    // json: parses as strict JSON in valid UTF-8; valid names come back
    // exactly, the others with U+FFFD in place of the bad bytes.
    const auto json = RunScan({"--format=json", "--", folderArg}, cwd.path());
    ASSERT_EQ(json.exitCode, 0) << "signal " << json.signal;
    JValue doc;
    std::string error;
    ASSERT_TRUE(JsonReader(json.out).Parse(doc, error)) << error;
    ASSERT_EQ(doc.items.size(), all.size());
    std::vector<std::string> jsonNames;
    for (const JValue& o : doc.items)
        jsonNames.push_back(o.Get("filename")->text);
    for (const std::string& name : all) {
        if (JsonReader::ValidUtf8(name)) {
            EXPECT_EQ(std::count(jsonNames.begin(), jsonNames.end(), name), 1) << name;
        }
    }
    const auto invalid = std::count_if(all.begin(), all.end(), [](const std::string& n) { return !JsonReader::ValidUtf8(n); });
    const auto replaced = std::count_if(jsonNames.begin(), jsonNames.end(),
                                        [](const std::string& n) { return n.find(kReplacement) != std::string::npos; });
    // No valid name here contains U+FFFD itself, so the counts must agree: four names are broken,
    // those with FF FE, E9, ED A0 80 and E2 82.
    EXPECT_EQ(replaced, invalid);
    EXPECT_NE(std::find(jsonNames.begin(), jsonNames.end(), "caf" + kReplacement + ".bin"), jsonNames.end());
    // Each maximal broken piece is one U+FFFD.
    EXPECT_NE(std::find(jsonNames.begin(), jsonNames.end(), "trunc" + kReplacement + ".bin"), jsonNames.end());
    // ED A0 80 would encode a surrogate, and A0 may not follow ED, so each byte is a broken piece
    // of its own. E2 82 above is a proper start cut short, hence a single U+FFFD.
    EXPECT_NE(std::find(jsonNames.begin(), jsonNames.end(), kReplacement + kReplacement + kReplacement + "x.bin"),
              jsonNames.end());

    // table: one line per row.
    const auto table = RunScan({"--", folderArg}, cwd.path());
    ASSERT_EQ(table.exitCode, 0) << "signal " << table.signal;
    EXPECT_EQ(SplitLines(table.out).size(), all.size() + 1);

    // Compared after all three runs, so it covers every format.
    EXPECT_EQ(Snapshot(cwd.path()), before);
    // Had a shell expanded "$(touch pwned)", the file would appear in the scanner's working
    // directory or in the scanned folder.
    EXPECT_FALSE(zel::test::FileExists(cwd.file("pwned")));
    EXPECT_FALSE(zel::test::FileExists(folder + "pwned"));
}

}  // namespace
