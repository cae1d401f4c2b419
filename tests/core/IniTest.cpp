/*
 * Exercises the INI reader and writer against real files, each test working in a temporary folder
 * of its own. Tables of cases drive the parameterised suites: a row is written to disk, read or
 * changed through the Ini functions, and the result compared with the row's expectation. Write
 * checks compare the whole file byte for byte, so a change outside the addressed value fails as
 * surely as a wrong value. ExpectRefused serves the failure tests and compares the file's state
 * before and after the refused write. Some failure tests need mounts or file attributes that call
 * for extra rights, and skip themselves where these are not granted.
 */
#include "core/Ini.h"
#include "helpers/Guards.h"
#include "helpers/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <dirent.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace zel {
namespace {

using test::ListDir;
using test::TempDir;
using namespace std::string_literals;

// Makes bytes visible, so that a failed comparison shows which line ending or non-ASCII byte
// differs. Printable ASCII passes through unchanged; CR and LF get their usual short forms.
std::string Escaped(const std::string& s)
{
    std::string out;
    // The byte must be unsigned: as a negative char, 0xEB would index the digit string out of
    // range. Here it gives c >> 4 = 14 and c & 15 = 11, hence "\xeb".
    for (const unsigned char c : s) {
        if (c == '\r')
            out += "\\r";
        else if (c == '\n')
            out += "\\n";
        else if (c < 32 || c > 126)
            out += "\\x" + std::string(1, "0123456789abcdef"[c >> 4]) + "0123456789abcdef"[c & 15];
        else
            out += static_cast<char>(c);
    }
    return out;
}

// ---------------------------------------------------------------- reading

struct ReadCase {
    // Printed when the row fails, since all rows share one test body.
    const char* what;
    std::optional<std::string> content;  // nullopt: no file
    std::string section, key;
    std::string expected;                // "<default>" when the default comes back
};

// Blanks are trimmed before quotes are removed, which is how a value can keep blanks at its ends:
// k= " a " gives the three characters " a " without the quotes. One matching pair at most comes
// off, so ""x"" still reads as "x" in quotes. A search stays within the first section of the name;
// a key that stands only in a later duplicate is not found.
const ReadCase kReadCases[] = {
    {"missing file", std::nullopt, "Interface", "rompath", "<default>"},
    {"plain", "[Interface]\nrompath=ROMS/\n", "Interface", "rompath", "ROMS/"},
    {"names case-blind", "[INTERFACE]\nRomPath=x\n", "interface", "ROMPATH", "x"},
    {"missing section", "[Other]\nrompath=x\n", "Interface", "rompath", "<default>"},
    {"missing key", "[Interface]\nfunnymupath=x\n", "Interface", "rompath", "<default>"},
    {"empty value is no default", "[Interface]\nrompath=\n", "Interface", "rompath", ""},
    {"names and value trimmed", "  [ Interface ]  \n \t rompath  = \t a b \t \n", "Interface", "rompath", "a b"},
    {"double quotes removed", "[S]\nk= \" a \" \n", "S", "k", " a "},
    {"single quotes removed", "[S]\nk='x'\n", "S", "k", "x"},
    {"unmatched quotes kept", "[S]\nk=\"x'\n", "S", "k", "\"x'"},
    {"lone quote kept", "[S]\nk=\"\n", "S", "k", "\""},
    {"only one pair removed", "[S]\nk=\"\"x\"\"\n", "S", "k", "\"x\""},
    {"value holding '='", "[S]\nk=a=b\n", "S", "k", "a=b"},
    {"line without '=' is no key", "[S]\nk\nk=2\n", "S", "k", "2"},
    {"line without '=' alone", "[S]\nk\n", "S", "k", "<default>"},
    {"comments are no keys", "[S]\n;k=1\n  #k=2\nk=3\n", "S", "k", "3"},
    {"commented key alone", "[S]\n;k=1\n", "S", "k", "<default>"},
    {"first duplicate key wins", "[S]\nk=1\nK=2\n", "S", "k", "1"},
    {"first duplicate section wins", "[S]\na=1\n[s]\nk=2\n", "S", "k", "<default>"},
    {"keys before any section", "k=1\n[S]\n", "S", "k", "<default>"},
    {"key of the next section", "[S]\n[T]\nk=1\n", "S", "k", "<default>"},
    {"text after the header", "[S] ; note\nk=1\n", "S", "k", "1"},
    {"CRLF", "[S]\r\nk=1\r\nj=2\r\n", "S", "j", "2"},
    {"CR only", "[S]\rk=1\rj=2\r", "S", "j", "2"},
    {"last line unterminated", "[S]\nk=1", "S", "k", "1"},
    {"empty file", "", "S", "k", "<default>"},
    {"byte-order mark, UTF-8 value", "\xEF\xBB\xBF[Interface]\r\nrompath=C:/Jeux/\xC3\x89t\xC3\xA9/\r\n", "interface",
     "rompath", "C:/Jeux/\xC3\x89t\xC3\xA9/"},
};

// Carries no state; it only ties the table's row type to the test body.
class IniRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(IniRead, GivesValueOrDefault)
{
    const ReadCase& c = GetParam();
    TempDir dir;
    // Without content the file is not created, which is a different case from an empty string,
    // where a file of zero bytes exists.
    const std::string file = dir.file("t.ini");
    if (c.content)
        test::WriteFile(file, *c.content);
    // The default is a text that no row stores, so an existing but empty value ("") cannot be
    // mistaken for a missing one.
    EXPECT_EQ(IniReadString(file, c.section, c.key, "<default>"), c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Table, IniRead, ::testing::ValuesIn(kReadCases));

// Guards against caching. The two contents have the same length, 8 bytes, and are written in quick
// succession, so a cache checked by size or by a coarse time stamp would still answer "1" at the
// end.
TEST(IniReadFresh, EveryReadSeesTheFileAsItIsNow)
{
    TempDir dir;
    const std::string file = dir.file("t.ini");
    EXPECT_EQ(IniReadString(file, "S", "k", "d"), "d");
    test::WriteFile(file, "[S]\nk=1\n");
    EXPECT_EQ(IniReadString(file, "S", "k", "d"), "1");
    test::WriteFile(file, "[S]\nk=2\n");
    EXPECT_EQ(IniReadString(file, "S", "k", "d"), "2");
}

// ---------------------------------------------------------------- integers

struct IntCase {
    const char* text;
    // No valid text in the table yields 77, so a result of 77 always means that the text was
    // rejected.
    int expected;  // with default 77
};

// Hexadecimal digits, after 0x or $, are taken as a 32-bit pattern, so 0xFFFFFFFF is -1, whereas
// decimal must fit the signed range and 2147483648 falls back to the default. The width is judged
// by value and not by digit count: 0x00000000010 has eleven digits and is 16, while 0x100000000
// needs a 33rd bit and is refused. A sign goes with decimal only.
const IntCase kIntCases[] = {
    {"0", 0}, {"2", 2}, {"-1", -1}, {"+5", 5}, {"007", 7},
    {"0x1", 1}, {"0X1f", 31}, {"0xFFFFFFFF", -1}, {"0x7fffffff", INT_MAX},
    {"0x00000000010", 16}, {"$ff", 255}, {"$FFFFFFFF", -1},
    {"2147483647", INT_MAX}, {"-2147483648", INT_MIN},
    // no valid 32-bit integer: the default
    {"", 77}, {"abc", 77}, {"0x", 77}, {"0x-1", 77}, {"0xg", 77}, {"$", 77},
    {"-", 77}, {"+", 77}, {"1.5", 77}, {"1 ", 77}, {"- 1", 77}, {"-0x1", 77},
    {"2147483648", 77}, {"-2147483649", 77}, {"99999999999999999999", 77},
    {"0x100000000", 77}, {"$123456789", 77}, {"1e3", 77},
};

TEST(IniInteger, ParseTable)
{
    // Each text exactly, in quotes so that the blanks some cases hold stay.
    TempDir dir;
    const std::string file = dir.file("t.ini");
    std::string text = "[Numbers]\n";
    // Row 2 becomes the line k2="-1". Unquoted, the text "1 " would be trimmed to "1" on reading
    // and come back as 1, and the row would no longer test the trailing blank.
    for (std::size_t i = 0; i < std::size(kIntCases); ++i)
        text += "k" + std::to_string(i) + "=\"" + kIntCases[i].text + "\"\n";
    test::WriteFile(file, text);
    // The row's text goes into the message because the key, a mere index, would not tell which
    // case failed.
    for (std::size_t i = 0; i < std::size(kIntCases); ++i)
        EXPECT_EQ(IniReadInteger(file, "Numbers", "k" + std::to_string(i), 77), kIntCases[i].expected)
            << '"' << kIntCases[i].text << '"';
}

TEST(IniInteger, ReadFromFile)
{
    TempDir dir;
    const std::string file = dir.file("t.ini");
    // Mixes the string rules with the number rules: the blanks around 2 and the quotes around 5
    // are gone before the number is parsed.
    test::WriteFile(file, "[Interface]\r\na = 2 \r\nb=\"5\"\r\nc=\r\nd=abc\r\ne=0x1\r\n");
    EXPECT_EQ(IniReadInteger(file, "interface", "A", 1), 2);
    EXPECT_EQ(IniReadInteger(file, "Interface", "b", 1), 5);
    // Here the integer read parts from the string read: a key with an empty value exists and reads
    // as "", but "" is no number, so the default 9 is returned.
    EXPECT_EQ(IniReadInteger(file, "Interface", "c", 9), 9);
    EXPECT_EQ(IniReadInteger(file, "Interface", "d", 9), 9);
    EXPECT_EQ(IniReadInteger(file, "Interface", "e", 9), 1);
    EXPECT_EQ(IniReadInteger(file, "Interface", "missing", 9), 9);
    EXPECT_EQ(IniReadInteger(dir.file("none.ini"), "Interface", "a", -4), -4);
}

// ---------------------------------------------------------------- writing

struct WriteCase {
    const char* what;
    std::optional<std::string> before;  // nullopt: no file
    // Stored values are quoted only when reading would otherwise alter them. " a " would lose its
    // blanks and 'q' its quotes, so both get a pair of double quotes around them; a lone leading
    // quote is left by the reader anyway and is stored bare.
    std::string section, key, value;
    // The complete file, line endings included, and not just the changed line.
    std::string after;
};

// A replaced value keeps the blanks around it and its line's own ending. A new line takes the
// file's first line ending, or LF if there is none: "[A]\r\nx=1\n" gains "k=v\r\n" although the
// line before it ends in LF. A new key goes right after the section's last key, ahead of blank
// lines and comments that lead to the next section, or right after the header if there is no key.
// The split literal before "cran" keeps the c from being read as a further hex digit.
const WriteCase kWriteCases[] = {
    {"new file", std::nullopt, "S", "k", "v", "[S]\nk=v\n"},
    {"existing empty file", "", "BIOS", "path", "BIOS/", "[BIOS]\npath=BIOS/\n"},
    {"in place, all else kept",
     "; head\r\n[Interface]\r\n  RomPath  =  old value  \r\n\r\nfunnymupath=./\r\n", "interface", "rompath", "new",
     "; head\r\n[Interface]\r\n  RomPath  =  new  \r\n\r\nfunnymupath=./\r\n"},
    {"in place, line ending of that line kept", "[S]\r\nk=1\nj=2\r\n", "S", "k", "22", "[S]\r\nk=22\nj=2\r\n"},
    {"in place, shorter", "[S]\nk=a long old value\nz=1\n", "S", "k", "v", "[S]\nk=v\nz=1\n"},
    {"in place, empty value", "[S]\nk=\n", "S", "k", "v", "[S]\nk=v\n"},
    {"in place, blank value", "[S]\nk = \n", "S", "k", "v", "[S]\nk = v\n"},
    {"in place, to empty", "[S]\nk=old\n", "S", "k", "", "[S]\nk=\n"},
    {"in place, quotes replaced", "[S]\nk=\"old\"\n", "S", "k", "new", "[S]\nk=new\n"},
    {"in place, first duplicate only", "[A]\nk=1\nk=2\n[a]\nk=3\n", "a", "K", "9", "[A]\nk=9\nk=2\n[a]\nk=3\n"},
    {"new key after the section's last key, section not last",
     "[A]\nx=1\n\n; about B\n[B]\ny=2\n", "A", "k", "v", "[A]\nx=1\nk=v\n\n; about B\n[B]\ny=2\n"},
    {"new key in a section without keys", "[A]\n; only a comment\n[B]\n", "a", "k", "v",
     "[A]\nk=v\n; only a comment\n[B]\n"},
    {"new key after an unterminated last line", "[A]\nx=1", "A", "k", "v", "[A]\nx=1\nk=v\n"},
    {"new key after an unterminated header", "[A]", "A", "k", "v", "[A]\nk=v\n"},
    {"new section after an unterminated last line", "[A]\nx=1", "B", "k", "v", "[A]\nx=1\n[B]\nk=v\n"},
    {"new section keeps the caller's spelling", "[bios]\npath=x\n", "ROMs", "path", "ROMS/",
     "[bios]\npath=x\n[ROMs]\npath=ROMS/\n"},
    {"existing section of other letter case", "[bios]\npath=x\n", "BIOS", "path", "y", "[bios]\npath=y\n"},
    {"CRLF file grows in CRLF", "[A]\r\nx=1\r\n", "B", "k", "v", "[A]\r\nx=1\r\n[B]\r\nk=v\r\n"},
    {"CR file grows in CR", "[A]\rx=1\r", "A", "k", "v", "[A]\rx=1\rk=v\r"},
    {"first line ending decides", "[A]\r\nx=1\n", "A", "k", "v", "[A]\r\nx=1\nk=v\r\n"},
    {"key before any section is not the key", "k=1\n[S]\n", "S", "k", "2", "k=1\n[S]\nk=2\n"},
    {"commented key is not the key", "[S]\n;k=1\n", "S", "k", "2", "[S]\nk=2\n;k=1\n"},
    {"value with blanks is quoted", "[S]\n", "S", "k", " a ", "[S]\nk=\" a \"\n"},
    {"value in quotes is quoted again", "[S]\n", "S", "k", "'q'", "[S]\nk=\"'q'\"\n"},
    {"lone quote as it is", "[S]\n", "S", "k", "\"x", "[S]\nk=\"x\n"},
    {"byte-order mark kept", "\xEF\xBB\xBF[S]\r\nk=1\r\n", "s", "k", "2", "\xEF\xBB\xBF[S]\r\nk=2\r\n"},
    {"byte-order mark, UTF-8 value stored as it is", "\xEF\xBB\xBF[Interface]\r\nrompath=ROMS/\r\n", "Interface",
     "rompath", "/home/zo\xC3\xAB/\xCE\xA0\xCE\xB1\xCE\xB9\xCF\x87\xCE\xBD\xCE\xAF\xCE\xB4\xCE\xB9\xCE\xB1/",
     "\xEF\xBB\xBF[Interface]\r\nrompath=/home/zo\xC3\xAB/\xCE\xA0\xCE\xB1\xCE\xB9\xCF\x87\xCE\xBD\xCE\xAF\xCE\xB4\xCE\xB9\xCE\xB1/\r\n"},
    {"byte-order mark, new section", "\xEF\xBB\xBF[Interface]\r\n", "Video", "mode", "\xC3\xA9" "cran",
     "\xEF\xBB\xBF[Interface]\r\n[Video]\r\nmode=\xC3\xA9" "cran\r\n"},
};

class IniWrite : public ::testing::TestWithParam<WriteCase> {};

// Checks three things for a row: the exact bytes of the file, that the value reads back as it was
// given, and that the folder holds nothing but the file.
TEST_P(IniWrite, ChangesOnlyTheAddressedValue)
{
    const WriteCase& c = GetParam();
    TempDir dir;
    const std::string file = dir.file("t.ini");
    if (c.before)
        test::WriteFile(file, *c.before);
    IniWriteString(file, c.section, c.key, c.value);
    EXPECT_EQ(Escaped(test::ReadFile(file)), Escaped(c.after)) << c.what;
    // Reading back covers the quoting: a stored " a " without quotes would return as "a".
    EXPECT_EQ(IniReadString(file, c.section, c.key, "<default>"), c.value) << c.what;
    EXPECT_EQ(ListDir(dir.path()), std::vector<std::string>{"t.ini"}) << c.what << ": temporary file left";
}

INSTANTIATE_TEST_SUITE_P(Table, IniWrite, ::testing::ValuesIn(kWriteCases));

TEST(IniWriteSequence, FirstStartFileHoldsTheKeysInOrder)
{
    TempDir dir;
    const std::string file = dir.file("Zelvani.ini");
    IniWriteString(file, "Interface", "rompath", "ROMS/");
    IniWriteString(file, "Interface", "funnymupath", "./");
    // The key is not there yet, so this is the default. The value 0 read at the end proves that
    // the write took effect, as the default is still 1 there.
    EXPECT_EQ(IniReadInteger(file, "Interface", "firstrun", 1), 1);
    // A new key is stored in the caller's spelling, firstRun, yet the lookup as firstrun below
    // finds it, since names are compared without regard to case.
    IniWriteInteger(file, "Interface", "firstRun", 0);
    EXPECT_EQ(test::ReadFile(file), "[Interface]\nrompath=ROMS/\nfunnymupath=./\nfirstRun=0\n");
    EXPECT_EQ(IniReadInteger(file, "Interface", "firstrun", 1), 0);
}

TEST(IniWriteSequence, EmulatorFileSectionsInOrderOfCreation)
{
    TempDir dir;
    const std::string file = dir.file("FunnyMu.ini");
    IniWriteString(file, "BIOS", "path", "BIOS/");
    // "Bios" matches the existing [BIOS], so the keys join that section and its header keeps the
    // first spelling.
    IniWriteString(file, "Bios", "bios_cv", "BIOSCV.ROM");
    IniWriteString(file, "Bios", "bios_fv", "BIOS.ROM");
    IniWriteString(file, "Bios", "usebios", "bios_cv");
    IniWriteString(file, "ROMs", "path", "ROMS/");
    IniWriteString(file, "Video", "mode", "windowed");
    IniWriteString(file, "Bios", "path", "B/");  // back into the first section
    // The last write replaced path where it stood, as the section's first key; it was neither
    // moved behind usebios nor added to the end of the file.
    EXPECT_EQ(test::ReadFile(file),
              "[BIOS]\npath=B/\nbios_cv=BIOSCV.ROM\nbios_fv=BIOS.ROM\nusebios=bios_cv\n"
              "[ROMs]\npath=ROMS/\n[Video]\nmode=windowed\n");
    EXPECT_EQ(IniReadString(file, "ROMS", "PATH", ""), "ROMS/");
}

TEST(IniWriteSequence, IntegerIsStoredAsDecimal)
{
    TempDir dir;
    const std::string file = dir.file("t.ini");
    // The first round creates the file and the later ones replace the value, which grows and
    // shrinks between one and eleven characters. Any remainder of a longer or earlier number would
    // show in the comparison.
    for (const int v : {0, -1, INT_MAX, INT_MIN}) {
        IniWriteInteger(file, "S", "n", v);
        EXPECT_EQ(test::ReadFile(file), "[S]\nn=" + std::to_string(v) + "\n");
        EXPECT_EQ(IniReadInteger(file, "S", "n", 5), v);
    }
}

// Every refused write throws the write error and leaves the file, or its
// absence, exactly as it was. A write the system refused gives its reason on
// a line of its own; one refused before the file is touched, none.
void ExpectRefused(const std::string& file, const std::string& section, const std::string& key,
                   const std::string& value, const std::string& what, const std::string& reason = "")
{
    // Existence is recorded apart from content, because an absent file and an empty one would both
    // give an empty string.
    const bool existed = test::FileExists(file);
    const std::string before = existed ? test::ReadFile(file) : std::string();
    try {
        IniWriteString(file, section, key, value);
        // Records the failure without leaving the function, so the file's state is still checked
        // below. An exception of another type is not caught here and fails the calling test.
        ADD_FAILURE() << what << ": no error";
    } catch (const IniWriteError& e) {
        // With a reason the text has two lines, such as "Unable to write to t.ini" followed by
        // "Permission denied"; without one it ends after the file name.
        EXPECT_EQ(std::string(e.what()), "Unable to write to " + file + (reason.empty() ? "" : "\n" + reason)) << what;
        EXPECT_EQ(e.fileName(), file) << what;
    }
    EXPECT_EQ(test::FileExists(file), existed) << what;
    if (existed) {
        EXPECT_EQ(Escaped(test::ReadFile(file)), Escaped(before)) << what;
    }
}

TEST(IniWriteRefused, LineBreaksAndUnreadableNames)
{
    struct Bad {
        std::string section, key, value, what;
    };
    // Each entry would be stored as something else than was asked. A value holding "\n[T]\n" would
    // open a section of its own, "a=b" would read back as key a, " k" would be trimmed and never
    // found again, and ";k" would be a comment.
    const Bad bad[] = {
        {"S", "k", "a\nb", "LF in value"},
        {"S", "k", "a\rb", "CR in value"},
        {"S", "k", "\r\n", "CRLF value"},
        {"S", "k", "x\n[T]\nz=1", "injected section"},
        {"S", "", "v", "empty key"},
        {"S", " k", "v", "key with leading blank"},
        {"S", "k\t", "v", "key with trailing blank"},
        {"S", "a=b", "v", "key with '='"},
        {"S", ";k", "v", "key like a comment"},
        {"S", "#k", "v", "key like a comment (#)"},
        {"S", "[k", "v", "key like a header"},
        {"S", "k\n", "v", "key with line break"},
        {"", "k", "v", "empty section"},
        {" S", "k", "v", "section with leading blank"},
        {"S]", "k", "v", "section with ']'"},
        {"S\nT", "k", "v", "section with line break"},
    };
    TempDir dir;
    const std::string existing = dir.file("t.ini");
    test::WriteFile(existing, "[S]\r\nk=old\r\n; c\r\n");
    // Both targets can be reused for all entries, because a refused write must leave the first
    // unchanged and the second absent.
    for (const Bad& b : bad) {
        ExpectRefused(existing, b.section, b.key, b.value, b.what + " (existing file)");
        ExpectRefused(dir.file("new.ini"), b.section, b.key, b.value, b.what + " (no file)");
    }
    // One listing after the loop covers every refusal: neither new.ini nor a temporary file may
    // have stayed behind.
    EXPECT_EQ(ListDir(dir.path()), std::vector<std::string>{"t.ini"});
}

TEST(IniWriteFailure, MissingFolder)
{
    TempDir dir;
    // The writer creates files but not the folders above them, so the system's error for the
    // missing folder reaches the caller.
    ExpectRefused(dir.file("missing/t.ini"), "S", "k", "v", "missing folder", "No such file or directory");
    EXPECT_FALSE(test::FileExists(dir.file("missing")));
}

TEST(IniWriteFailure, ReadOnlyFileKeepsItsContent)
{
    TempDir dir;
    const std::string file = dir.file("t.ini");
    const std::string content = "[S]\nk=old\n";
    test::WriteFile(file, content);

    // No write permission bit: read-only for everyone, root included.
    ASSERT_EQ(chmod(file.c_str(), 0444), 0);
    // The system's own permission check lets root open such a file for writing, and the writable
    // folder would allow a replacement by rename for anyone. The refusal must therefore come from
    // looking at the file's mode.
    ExpectRefused(file, "S", "k", "new", "mode 0444", "Permission denied");
    // Adding a key is tried as well as changing one, since both have to respect the mode.
    ExpectRefused(file, "S", "other", "new", "mode 0444, new key", "Permission denied");
    // Writable again, so that in the next part the immutable attribute alone can be the reason for
    // the refusal.
    ASSERT_EQ(chmod(file.c_str(), 0644), 0);
    EXPECT_EQ(ListDir(dir.path()), std::vector<std::string>{"t.ini"});

    // Skipping returns from the test, so the mode checks have to come first to run on every
    // system.
    if (!test::CanMakeImmutable(dir.path()))
        GTEST_SKIP() << "cannot set the immutable attribute here (no CAP_LINUX_IMMUTABLE)";
    test::ImmutableGuard immutable(file);
    ASSERT_TRUE(immutable.on());
    ExpectRefused(file, "S", "k", "new", "immutable file", "Operation not permitted");
    // An immutable file cannot be deleted, not even by root, so the attribute must come off before
    // the temporary folder can be removed.
    immutable.Lift();
    EXPECT_EQ(ListDir(dir.path()), std::vector<std::string>{"t.ini"});
}

// A folder that takes no new entry: a new file cannot be made, but a writable
// file in it is written in place.
TEST(IniWriteFailure, ReadOnlyFolder)
{
    TempDir dir;
    const std::string sub = dir.file("ro");
    ASSERT_EQ(mkdir(sub.c_str(), 0755), 0);
    // Must be created before the folder is made immutable, as afterwards no entry can be added.
    test::WriteFile(sub + "/t.ini", "[S]\nk=old\n");
    struct stat before {};
    ASSERT_EQ(stat((sub + "/t.ini").c_str(), &before), 0);
    test::ImmutableGuard immutable(sub);
    // The attribute forbids adding, renaming and deleting entries in the folder, but leaves the
    // contents of a file in it writable. Without it the test would prove nothing, hence the skip.
    if (!test::CanMakeImmutable(dir.path()) || !immutable.on())
        GTEST_SKIP() << "cannot set the immutable attribute here (no CAP_LINUX_IMMUTABLE)";
    ExpectRefused(sub + "/new.ini", "S", "k", "new", "new file", "Operation not permitted");
    // Longer than the old value, so the write in place has to extend the file and not just
    // overwrite bytes.
    IniWriteString(sub + "/t.ini", "S", "k", "new value");
    immutable.Lift();
    EXPECT_EQ(test::ReadFile(sub + "/t.ini"), "[S]\nk=new value\n");
    struct stat after {};
    ASSERT_EQ(stat((sub + "/t.ini").c_str(), &after), 0);
    // The same inode number shows that the existing file was written to; a file renamed over it
    // would have brought its own.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(ListDir(sub), std::vector<std::string>{"t.ini"});
}

TEST(IniWriteFile, PermissionBitsAreKept)
{
    TempDir dir;
    const std::string file = dir.file("t.ini");
    // A file newly created under the common umask 022 has mode 0644, which is none of these four.
    // The bits must thus be carried over from the old file if it is replaced by a new one.
    for (const mode_t mode : {0600, 0640, 0604, 0660}) {
        test::WriteFile(file, "[S]\nk=1\n");
        ASSERT_EQ(chmod(file.c_str(), mode), 0);
        IniWriteString(file, "S", "k", "2");
        struct stat st {};
        ASSERT_EQ(stat(file.c_str(), &st), 0);
        // The mask 07777 takes in the set-id and sticky bits as well, so none of those may appear
        // either.
        EXPECT_EQ(st.st_mode & 07777, mode);
        chmod(file.c_str(), 0644);
        EXPECT_EQ(test::ReadFile(file), "[S]\nk=2\n");
    }
}

TEST(IniWriteFile, NewFileFollowsTheUmask)
{
    TempDir dir;
    const std::string file = dir.file("t.ini");
    // The umask belongs to the whole process, so the old one is put back before the first
    // assertion, which could leave the test early.
    const mode_t old = umask(027);
    IniWriteString(file, "S", "k", "v");
    umask(old);
    struct stat st {};
    ASSERT_EQ(stat(file.c_str(), &st), 0);
    // 0666 less the bits of 027: group loses write and others lose everything, leaving 0640.
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST(IniWriteFile, WritesThroughSymbolicLinks)
{
    TempDir dir;
    ASSERT_EQ(mkdir(dir.file("real").c_str(), 0755), 0);
    const std::string target = dir.file("real/t.ini");
    test::WriteFile(target, "[S]\nk=1\n");
    // A relative link, and a link to that link.
    ASSERT_EQ(symlink("real/t.ini", dir.file("link.ini").c_str()), 0);
    // The chain is now link2.ini to link.ini to real/t.ini, so following a single step is not
    // enough.
    ASSERT_EQ(symlink(dir.file("link.ini").c_str(), dir.file("link2.ini").c_str()), 0);

    IniWriteString(dir.file("link2.ini"), "S", "k", "2");
    EXPECT_EQ(test::ReadFile(target), "[S]\nk=2\n");
    struct stat st {};
    // lstat looks at the link itself, where stat would follow it and never report one. A writer
    // that renamed a new file onto the given name would have turned the link into a regular file.
    ASSERT_EQ(lstat(dir.file("link.ini").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    ASSERT_EQ(lstat(dir.file("link2.ini").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(IniReadString(dir.file("link2.ini"), "S", "k", ""), "2");
    // Listed before the next part adds new.ini to the folder; it shows that no temporary file
    // remained beside the target.
    EXPECT_EQ(ListDir(dir.file("real")), std::vector<std::string>{"t.ini"});

    // A dangling link names the file to create.
    ASSERT_EQ(symlink("real/new.ini", dir.file("dangling.ini").c_str()), 0);
    // The name exists as a link but has no file behind it, so the writer must resolve the link by
    // itself to find where to create the file.
    IniWriteString(dir.file("dangling.ini"), "S", "k", "v");
    EXPECT_EQ(test::ReadFile(dir.file("real/new.ini")), "[S]\nk=v\n");
    ASSERT_EQ(lstat(dir.file("dangling.ini").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
}

TEST(IniWriteFile, LinkLoopFails)
{
    TempDir dir;
    ASSERT_EQ(symlink("b.ini", dir.file("a.ini").c_str()), 0);
    ASSERT_EQ(symlink("a.ini", dir.file("b.ini").c_str()), 0);
    // The two links point at each other and no file is ever reached. Writing reports this as an
    // error, while reading treats it like a missing file and returns the default.
    EXPECT_THROW(IniWriteString(dir.file("a.ini"), "S", "k", "v"), IniWriteError);
    EXPECT_EQ(IniReadString(dir.file("a.ini"), "S", "k", "d"), "d");
    // The extra parentheses are needed because the preprocessor would take the comma inside the
    // braces as a separator of macro arguments.
    EXPECT_EQ(ListDir(dir.path()), (std::vector<std::string>{"a.ini", "b.ini"}));
}

// A disk that is full, or mounted read-only: the write fails with the
// system's reason, and the file, or its absence, stays as it was.
TEST(IniWriteFailure, FullOrReadOnlyDiskGivesTheSystemsReason)
{
    TempDir dir;
    const std::string disk = dir.file("disk");
    ASSERT_EQ(mkdir(disk.c_str(), 0755), 0);
    // A small file system of its own can be filled up and remounted without touching the real
    // disk.
    test::ScratchMount mount(disk, 64 * 1024);
    if (!mount.on())
        GTEST_SKIP() << "cannot mount a small tmpfs here (needs root)";
    const std::string file = disk + "/Zelvani.ini", fresh = disk + "/FunnyMu.ini";
    // Has to be written before the filler takes the remaining space.
    test::WriteFile(file, "[Interface]\nrompath=ROMS/\n");
    ASSERT_TRUE(mount.Fill("filler"));
    const std::string full = "No space left on device";
    ExpectRefused(file, "Interface", "funnymupath", "./", "full disk", full);
    ExpectRefused(fresh, "Video", "mode", "windowed", "full disk, new file", full);
    // With a second name the file is written in place: claiming the space
    // fails before a byte of it is lost.
    ASSERT_EQ(link(file.c_str(), (disk + "/second name").c_str()), 0);
    // The value must outgrow the space the file already holds. tmpfs hands out whole pages, so
    // with pages of 4096 bytes a short value would still fit into the first one and succeed; 5000
    // characters need a second page, which the full disk cannot give.
    ExpectRefused(file, "Interface", "funnymupath", std::string(5000, 'f'), "full disk, in place", full);

    ASSERT_TRUE(mount.MakeReadOnly());
    const std::string readOnly = "Read-only file system";
    // The disk is still full at this point, yet the expected reason is the read-only state, which
    // the system reports first.
    ExpectRefused(file, "Interface", "funnymupath", "./", "read-only disk", readOnly);
    ExpectRefused(fresh, "Video", "mode", "windowed", "read-only disk, new file", readOnly);
}

TEST(IniWriteFile, RelativeNamesResolveInTheWorkingDirectory)
{
    TempDir dir;
    test::WorkingFolder cwd(dir.path());
    ASSERT_TRUE(cwd.ok());
    // A bare name has no folder part, so anything the writer derives from the path must fall back
    // to the working directory.
    IniWriteString("FunnyMu.ini", "Video", "mode", "windowed");
    EXPECT_EQ(test::ReadFile(dir.file("FunnyMu.ini")), "[Video]\nmode=windowed\n");
    EXPECT_EQ(IniReadString("./FunnyMu.ini", "video", "MODE", ""), "windowed");
    // The error names the file as the caller did.
    ExpectRefused("nope/FunnyMu.ini", "Video", "mode", "windowed", "relative, missing folder",
                  "No such file or directory");
}

// ---------------------------------------------------------------- UTF-16 files

// Notepad's "Unicode" and PowerShell 5.1's '>' write UTF-16 LE with its mark;
// Windows' own profile functions read and write such a file in UTF-16, on
// every rule above, and so must we, on every system.
struct Utf16ReadCase {
    const char* what;
    std::u16string content;  // after the mark
    // Given in UTF-8 like every name passed to the Ini functions, so a comparison has to bridge
    // the two encodings.
    std::string section, key;
    std::string expected;    // UTF-8; "<default>" when the default comes back
};

// U+1F3AE is stored as the pair D83C DFAE and must come back as the single four-byte sequence F0
// 9F 8E AE, not as two separate characters. A lone D800 has no UTF-8 form and is read as U+FFFD. A
// name that is no valid UTF-8, such as the byte FF, simply matches nothing. The split literals
// keep the letter b out of the hex escape before it.
const Utf16ReadCase kUtf16ReadCases[] = {
    {"plain, CRLF", u"[Interface]\r\nrompath=C:/Spiele/Cr\u00E8me/\r\n", "Interface", "rompath",
     "C:/Spiele/Cr\xC3\xA8me/"},
    {"names case-blind, names and value trimmed", u"  [ INTERFACE ] \n \t RomPath = \t \u03A9mega/ \t\n", "interface",
     "ROMPATH", "\xCE\xA9mega/"},
    {"CR only", u"[S]\rk=1\rj=2\r", "S", "j", "2"},
    {"quotes removed", u"[S]\nk= \" a \" \n", "S", "k", " a "},
    {"first duplicate key wins", u"[S]\nk=1\nK=2\n", "s", "k", "1"},
    {"first duplicate section wins", u"[S]\na=1\n[s]\nk=2\n", "S", "k", "<default>"},
    {"comments and lines without '=' are no keys", u"[S]\n;k=1\nk\nk=2\n", "S", "k", "2"},
    {"names beyond ASCII", u"[\u03A9]\nCr\u00E8me=1\n", "\xCE\xA9", "Cr\xC3\xA8me", "1"},
    {"beyond the first plane", u"[S]\nk=\U0001F3AE\n", "S", "k", "\xF0\x9F\x8E\xAE"},
    {"a lone surrogate reads as U+FFFD", u"[S]\nk=a\xD800" u"b\n", "S", "k", "a\xEF\xBF\xBD" "b"},
    {"a name no UTF-16 holds is in no file", u"[S]\nk=1\n", "S", "\xFF", "<default>"},
    {"mark only", u"", "S", "k", "<default>"},
};

class IniReadUtf16 : public ::testing::TestWithParam<Utf16ReadCase> {};

TEST_P(IniReadUtf16, GivesValueOrDefault)
{
    const Utf16ReadCase& c = GetParam();
    TempDir dir;
    const std::string file = dir.file("t.ini");
    // The helper puts the byte-order mark in front, which is what tells the reader that the file
    // is UTF-16.
    test::WriteFile(file, test::Utf16LeFile(c.content));
    EXPECT_EQ(IniReadString(file, c.section, c.key, "<default>"), c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Table, IniReadUtf16, ::testing::ValuesIn(kUtf16ReadCases));

struct Utf16WriteCase {
    const char* what;
    std::u16string before;  // after the mark
    std::string section, key, value;
    std::u16string after;
};

// The last row shows that untouched lines must not take a round trip through UTF-8, where each
// lone surrogate would turn into U+FFFD. Its s suffix builds the string with its full length; from
// a plain literal it would end at the embedded NUL.
const Utf16WriteCase kUtf16WriteCases[] = {
    {"in place, all else kept", u"; head\r\n[Interface]\r\n  RomPath  =  ROMS/  \r\n\r\nfunnymupath=./\r\n",
     "interface", "rompath", "C:/Spiele/Cr\xC3\xA8me/",
     u"; head\r\n[Interface]\r\n  RomPath  =  C:/Spiele/Cr\u00E8me/  \r\n\r\nfunnymupath=./\r\n"},
    {"in place, first duplicate only", u"[A]\r\nk=1\r\nk=2\r\n", "a", "K", "9", u"[A]\r\nk=9\r\nk=2\r\n"},
    {"new key after the section's last key, CRLF", u"[Bios]\r\npath=B/\r\n\r\n[ROMs]\r\npath=R/\r\n", "Bios",
     "usebios", "bios_cv", u"[Bios]\r\npath=B/\r\nusebios=bios_cv\r\n\r\n[ROMs]\r\npath=R/\r\n"},
    {"new section in the file's line end, CR", u"[A]\rx=1\r", "B", "k", "v", u"[A]\rx=1\r[B]\rk=v\r"},
    {"new key after an unterminated last line", u"[A]\nx=1", "A", "k", "\xCE\xA9mega", u"[A]\nx=1\nk=\u03A9mega\n"},
    {"mark only", u"", "S", "k", "v", u"[S]\nk=v\n"},
    {"beyond the first plane", u"[S]\n", "S", "k", "\xF0\x9F\x8E\xAE", u"[S]\nk=\U0001F3AE\n"},
    {"value with blanks is quoted", u"[S]\n", "S", "k", " a ", u"[S]\nk=\" a \"\n"},
    {"lone surrogates and NUL elsewhere kept", u"[S]\nx=\xDC00\0\xD800\nk=1\n"s, "S", "k", "2",
     u"[S]\nx=\xDC00\0\xD800\nk=2\n"s},
};

class IniWriteUtf16 : public ::testing::TestWithParam<Utf16WriteCase> {};

TEST_P(IniWriteUtf16, ChangesOnlyTheAddressedValueInUtf16)
{
    const Utf16WriteCase& c = GetParam();
    TempDir dir;
    const std::string file = dir.file("t.ini");
    test::WriteFile(file, test::Utf16LeFile(c.before));
    IniWriteString(file, c.section, c.key, c.value);
    // Compares raw bytes with the mark included, so a file that was rewritten in UTF-8 fails even
    // if its text is right.
    EXPECT_EQ(Escaped(test::ReadFile(file)), Escaped(test::Utf16LeFile(c.after))) << c.what;
    EXPECT_EQ(IniReadString(file, c.section, c.key, "<default>"), c.value) << c.what;
    EXPECT_EQ(ListDir(dir.path()), std::vector<std::string>{"t.ini"}) << c.what << ": temporary file left";
}

INSTANTIATE_TEST_SUITE_P(Table, IniWriteUtf16, ::testing::ValuesIn(kUtf16WriteCases));

TEST(IniUtf16, AnOddLastByteStaysLast)
{
    TempDir dir;
    const std::string file = dir.file("t.ini");
    // UTF-16 units take two bytes, so the extra 7F is half a unit and belongs to no character.
    test::WriteFile(file, test::Utf16LeFile(u"[S]\r\nk=1\r\n") + "\x7F");
    EXPECT_EQ(IniReadString(file, "S", "k", ""), "1");
    IniWriteString(file, "S", "k", "22");
    // The new section has to go in front of the stray byte. Appended behind it, its units would be
    // shifted by one byte and become unreadable.
    IniWriteString(file, "T", "j", "3");
    EXPECT_EQ(Escaped(test::ReadFile(file)), Escaped(test::Utf16LeFile(u"[S]\r\nk=22\r\n[T]\r\nj=3\r\n") + "\x7F"));
}

// On POSIX a folder's name is bytes: one that is no UTF-8 has no UTF-16 form.
TEST(IniUtf16, BytesThatAreNoUtf8AreRefusedAndNothingIsWritten)
{
    TempDir dir;
    const std::string file = dir.file("FunnyMu.ini");
    const std::string before = test::Utf16LeFile(u"[ROMs]\r\npath=ROMS/\r\n");
    test::WriteFile(file, before);
    // In UTF-8, EB opens a three-byte sequence, but a slash follows here, so the text is not valid
    // UTF-8.
    const std::string latin1 = "/home/zo\xEB/Cartouches \xE9t\xE9/";
    // Answers in advance, without writing, what the write below finds out by throwing. The same
    // folder name in proper UTF-8 is accepted.
    EXPECT_FALSE(IniCanRepresent(file, latin1));
    EXPECT_TRUE(IniCanRepresent(file, "/home/zo\xC3\xAB/\xCE\xA9mega/"));
    try {
        IniWriteString(file, "ROMs", "path", latin1);
        ADD_FAILURE() << "stored bytes that are no UTF-8";
    } catch (const IniWriteError& e) {
        EXPECT_EQ(std::string(e.what()), "Unable to write to " + file + "\nUTF-16 cannot represent \"" + latin1 + "\"");
    }
    // A key of such bytes is refused like any other bad name, with no reason line, whereas the
    // value above is quoted in the message.
    ExpectRefused(file, "ROMs", "\xE9t\xE9", "1", "a key that is no UTF-8");
    EXPECT_EQ(Escaped(test::ReadFile(file)), Escaped(before));
    EXPECT_EQ(ListDir(dir.path()), std::vector<std::string>{"FunnyMu.ini"});
}

}  // namespace
}  // namespace zel
