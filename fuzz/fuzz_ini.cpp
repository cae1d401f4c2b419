// Arbitrary settings-file content, then a random run of reads and writes.
// Nothing may crash; a write must change only the addressed value (or add the
// key or section), leave every other byte alone, read back as written, and
// leave every other key reading what it read before the write. A refused
// write changes nothing. A file that begins with the UTF-16 LE mark is held
// to the same in UTF-16 units, keeps its mark, and refuses text that is no
// valid UTF-8.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <sys/stat.h>
#include <iterator>
#include <unistd.h>
#include <vector>

#include "core/Ini.h"

namespace {

// The abort is what libFuzzer sees as a crash, so the input that broke the property is reported.
void Require(bool ok, const char* what)
{
    if (!ok) {
        std::fprintf(stderr, "INI property broken: %s\n", what);
        std::abort();
    }
}

// Empty until TheFile first runs, then fixed for the life of the process.
std::string g_dir, g_file;

// The file goes first, because rmdir takes only an empty directory. Registered after both strings
// were constructed, this runs before they are destroyed; an abort skips it.
void RemoveFiles()
{
    unlink(g_file.c_str());
    rmdir(g_dir.c_str());
}

// One file per fuzzing process; tmpfs when there is one, so syncing is cheap.
const std::string& TheFile()
{
    if (g_file.empty()) {
        struct stat st {};
        const char* tmp = std::getenv("TMPDIR");
        std::string base = stat("/dev/shm", &st) == 0 && S_ISDIR(st.st_mode) ? "/dev/shm" : (tmp && *tmp ? tmp : "/tmp");
        std::string tmpl = base + "/zelvani-fuzz-ini-XXXXXX";
        // mkdtemp replaces the X's in place with a unique name, so fuzzing processes running side
        // by side do not share a file.
        if (!mkdtemp(tmpl.data()))
            std::abort();
        g_dir = tmpl;
        g_file = g_dir + "/f.ini";
        std::atexit(RemoveFiles);
    }
    return g_file;
}

// lstat looks at the name itself, so a symbolic link counts even when its target is gone.
bool Exists(const std::string& path)
{
    struct stat st {};
    return lstat(path.c_str(), &st) == 0;
}

// A missing file and an empty one both give "", which is why Write asks Exists as well.
std::string Slurp(const std::string& path)
{
    std::string out;
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        char buf[4096];
        std::size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
            out.append(buf, n);
        std::fclose(f);
    }
    return out;
}

void Put(const std::string& path, const std::string& content)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    Require(f != nullptr, "cannot set up the file");
    std::fwrite(content.data(), 1, content.size(), f);
    std::fclose(f);
}

// Line breaks are left out on purpose: HasBreak looks for them anywhere in a name, this test
// matters only at its ends.
bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\v' || c == '\f';
}

bool HasBreak(const std::string& s)
{
    return s.find_first_of("\r\n") != std::string::npos;
}

// ASCII letters only, whatever the locale; bytes from 0x80 up must match exactly.
char Lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameName(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i]))
            return false;
    return true;
}

// The names the module promises to accept for a write.
bool WritableSection(const std::string& s)
{
    // A ']' would end the header early, and outer blanks would be lost in trimming, so such a name
    // could not be found again. Blanks inside are fine.
    return !s.empty() && !IsBlank(s.front()) && !IsBlank(s.back()) && !HasBreak(s) && s.find(']') == std::string::npos;
}

bool WritableKey(const std::string& k)
{
    // '=' would end the key too soon, and a leading ';', '#' or '[' would turn the line into a
    // comment or header. Further in, those three are allowed: "a;b" passes.
    return !k.empty() && !IsBlank(k.front()) && !IsBlank(k.back()) && !HasBreak(k)
        && k.find('=') == std::string::npos && k.front() != ';' && k.front() != '#' && k.front() != '[';
}

const std::string kUtf16Mark = "\xFF\xFE";

bool IsUtf16(const std::string& content)
{
    // Content shorter than the mark compares unequal, so an empty file counts as bytes, not
    // UTF-16.
    return content.compare(0, kUtf16Mark.size(), kUtf16Mark) == 0;
}

// The 16-bit units after the mark (an odd last byte left out).
std::vector<std::uint16_t> Units(const std::string& content)
{
    std::vector<std::uint16_t> units;
    // Low byte first: 41 00 becomes 0x0041. Expects content that starts with the mark.
    for (std::size_t i = kUtf16Mark.size(); i + 1 < content.size(); i += 2)
        units.push_back(static_cast<std::uint16_t>(static_cast<unsigned char>(content[i])
                                                   | static_cast<unsigned char>(content[i + 1]) << 8));
    return units;
}

// Encodes without checking, so even a surrogate would come out as three bytes; Utf16Text and
// IsUtf8 sort those out beforehand. U+20AC gives E2 82 AC.
void PutUtf8(std::string& out, std::uint32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | cp >> 6);
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | cp >> 12);
        out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | cp >> 18);
        out += static_cast<char>(0x80 | (cp >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// A UTF-16 file's text as UTF-8 (a lone surrogate as U+FFFD), for finding
// the names it holds.
std::string Utf16Text(const std::string& content)
{
    const auto units = Units(content);
    std::string out;
    for (std::size_t i = 0; i < units.size(); ++i) {
        const std::uint32_t u = units[i];
        // A high and a low surrogate join into one code point, and ++i consumes the second: D83D
        // DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF)
            PutUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (units[++i] - 0xDC00));
        else
            PutUtf8(out, u >= 0xD800 && u <= 0xDFFF ? 0xFFFD : u);
    }
    return out;
}

// Strict UTF-8, by decoding and encoding again: only then the same bytes.
bool IsUtf8(const std::string& s)
{
    std::string again;
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        // The lead byte sets the length; 0 marks a byte that cannot start a sequence, such as a
        // stray continuation byte.
        const std::size_t n = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 0;
        if (n == 0 || i + n > s.size())
            return false;
        // The mask keeps the lead byte's payload: 0x1F for two bytes, 0x0F for three, 0x07 for
        // four.
        std::uint32_t cp = n == 1 ? b : b & (0x7F >> n);
        for (std::size_t k = 1; k < n; ++k) {
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80)
                return false;
            cp = cp << 6 | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        }
        if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        PutUtf8(again, cp);
        i += n;
    }
    // Overlong forms fail here: C0 80 decodes to 0, which is encoded again as the single byte 00.
    return again == s;
}

// The one splice a write may make: what it removed and inserted, after
// the common start and end, in bytes or (UTF-16) in units.
template <typename Seq>
std::pair<Seq, Seq> Splice(const Seq& before, const Seq& after)
{
    std::size_t prefix = 0;
    while (prefix < before.size() && prefix < after.size() && before[prefix] == after[prefix])
        ++prefix;
    std::size_t suffix = 0;
    // The suffix may not reach into the prefix. From "aa" to "aaa" the prefix is 2 and the suffix
    // must stay 0, giving nothing removed and "a" inserted; unbounded, the iterators below would
    // cross.
    while (suffix < before.size() - prefix && suffix < after.size() - prefix
           && before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
        ++suffix;
    // Where neighbouring content repeats, the split may fall beside the real place of the edit,
    // but a pure insertion still shows nothing removed.
    return {Seq(before.begin() + static_cast<std::ptrdiff_t>(prefix), before.end() - static_cast<std::ptrdiff_t>(suffix)),
            Seq(after.begin() + static_cast<std::ptrdiff_t>(prefix), after.end() - static_cast<std::ptrdiff_t>(suffix))};
}

template <typename Seq>
bool SpanHasBreak(const Seq& s)
{
    // Units are compared whole, so a unit such as 0x0A41 is no break although one of its bytes is
    // 0x0A.
    return std::any_of(s.begin(), s.end(), [](auto c) { return c == '\r' || c == '\n'; });
}

// Spellings that differ only in case make writes meet names stored in another case.
const char* const kSections[] = {"Interface", "INTERFACE", "Bios", "S", "s"};
const char* const kKeys[] = {"rompath", "ROMPATH", "path", "k", "K"};

// Section and key pairs that occur in the content, found by a rough scan, so
// the "other keys stay" check also covers keys the input itself brought.
std::vector<std::pair<std::string, std::string>> PairsIn(const std::string& text)
{
    std::vector<std::pair<std::string, std::string>> pairs;
    // Keys ahead of the first header are paired with an empty section name.
    std::string section;
    std::size_t pos = 0;
    // The cap of 16 bounds the reads that each write costs.
    while (pos < text.size() && pairs.size() < 16) {
        std::size_t end = text.find_first_of("\r\n", pos);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(pos, end - pos);
        // A CR LF pair leaves an empty line between its two characters, which is skipped for want
        // of a '='.
        pos = end + 1;
        const bool header = line.find_first_not_of(" \t") != std::string::npos
            && line[line.find_first_not_of(" \t")] == '[';
        std::string name;
        if (header) {
            const auto open = line.find('['), close = line.find(']');
            // A header without ']' is ignored, so the previous section stays current.
            if (close == std::string::npos)
                continue;
            name = line.substr(open + 1, close - open - 1);
        } else {
            const auto eq = line.find('=');
            if (eq == std::string::npos)
                continue;
            name = line.substr(0, eq);
        }
        while (!name.empty() && IsBlank(name.back()))
            name.pop_back();
        while (!name.empty() && IsBlank(name.front()))
            name.erase(0, 1);
        if (header)
            section = name;
        else
            pairs.emplace_back(section, name);
    }
    return pairs;
}

const std::string kMissingA = "\rA", kMissingB = "\rB";  // no value can hold a CR

// What a pair read before the write. An absent key is stored as kMissingA, so a key that appears
// by mistake is noticed too.
struct Probe {
    std::string section, key, value;
};

void Read(const std::string& file, const std::string& section, const std::string& key)
{
    // Two different defaults tell the cases apart: unequal answers mean the key is missing and
    // both defaults must come back intact; equal ones mean a stored value.
    const std::string a = zel::IniReadString(file, section, key, kMissingA);
    const std::string b = zel::IniReadString(file, section, key, kMissingB);
    if (a != b)
        Require(a == kMissingA && b == kMissingB, "a default came back altered");
    else
        Require(!HasBreak(a), "a value holds a line break");
}

void CheckInteger(const std::string& text)
{
    // Plain decimal text must read as its number, or as the default when out of range.
    std::size_t i = (!text.empty() && (text[0] == '+' || text[0] == '-')) ? 1 : 0;
    // At most 15 digits, so strtoll below cannot overflow. A sign alone is not a number.
    const bool decimal = i < text.size() && text.size() - i <= 15
        && text.find_first_not_of("0123456789", i) == std::string::npos;
    if (!decimal)
        return;
    // A file of its own, so the settings file under test stays as the earlier steps left it.
    const std::string numbers = TheFile() + ".numbers";
    Put(numbers, "[n]\nk=" + text + "\n");
    // With two defaults, a stored 7 reads 7 and 7, while 2147483648, one past the range, must read
    // 7 and 8.
    const int x = zel::IniReadInteger(numbers, "n", "k", 7), y = zel::IniReadInteger(numbers, "n", "k", 8);
    // Removed before the checks, as RemoveFiles does not know this name and could not remove the
    // directory with it inside.
    unlink(numbers.c_str());
    const long long v = std::strtoll(text.c_str(), nullptr, 10);
    if (v >= INT32_MIN && v <= INT32_MAX)
        Require(x == v && y == v, "decimal integer misread");
    else
        Require(x == 7 && y == 8, "out-of-range integer did not give the default");
}

void Write(FuzzedDataProvider& in, const std::string& file, const std::string& section, const std::string& key)
{
    std::string value = in.ConsumeRandomLengthString(48);
    // About half the values lose their line breaks, so that acceptable writes come up often; the
    // rest may test refusal.
    if (in.ConsumeBool())
        value.erase(std::remove_if(value.begin(), value.end(), [](char c) { return c == '\r' || c == '\n'; }),
                    value.end());
    const bool existed = Exists(file);
    const std::string before = existed ? Slurp(file) : std::string();
    const bool utf16 = IsUtf16(before);

    // Names are passed as UTF-8, so a UTF-16 file is converted before the scan.
    auto pairs = PairsIn(utf16 ? Utf16Text(before) : before);
    // Near neighbours of the target: the listed keys in its section, then its key in the listed
    // sections.
    for (const char* k : kKeys)
        pairs.emplace_back(section, k);
    for (const char* s : kSections)
        pairs.emplace_back(s, key);
    std::vector<Probe> probes;
    // The target itself is left out, in whatever case it is spelled, since its value is meant to
    // change. These reads must come before the write.
    for (const auto& [s, k] : pairs)
        if (!(SameName(s, section) && SameName(k, key)))
            probes.push_back({s, k, zel::IniReadString(file, s, k, kMissingA)});
    // Taken before the write too; it decides which splice rule applies at the end.
    const bool keyExisted = zel::IniReadString(file, section, key, kMissingA) != kMissingA;

    // A byte file takes names and values in any encoding; only a UTF-16 file needs valid UTF-8 to
    // convert.
    const bool namesFit = !utf16 || (IsUtf8(section) && IsUtf8(key));
    const bool valid = WritableSection(section) && WritableKey(key) && !HasBreak(value) && namesFit
        && (!utf16 || IsUtf8(value));
    bool threw = false;
    // Only IniWriteError counts as a refusal; another exception type escapes and ends the run as a
    // crash.
    try {
        zel::IniWriteString(file, section, key, value);
    } catch (const zel::IniWriteError& e) {
        threw = true;
        const std::string plain = "Unable to write to " + file;
        // what() ends at a NUL the value may hold.
        const std::string refusal = plain + "\nUTF-16 cannot represent \"" + value + "\"";
        // The longer text is accepted only for a UTF-16 file whose names fit, so that the value is
        // to blame. Without a NUL, find gives npos and substr keeps the whole text.
        Require(e.what() == plain || (utf16 && namesFit && e.what() == refusal.substr(0, refusal.find('\0'))),
                "wrong error text");
    }
    const std::string after = Exists(file) ? Slurp(file) : std::string();
    if (!valid) {
        Require(threw, "a write that cannot read back was accepted");
        // Existence is compared as well, since a refused write that left a new empty file would
        // also read as "".
        Require(Exists(file) == existed && after == before, "a refused write changed the file");
        return;
    }
    Require(!threw, "a valid write failed");
    // Compared byte for byte, outer blanks and quotes included.
    Require(zel::IniReadString(file, section, key, kMissingA) == value, "the value does not read back");
    for (const Probe& p : probes)
        Require(zel::IniReadString(file, p.section, p.key, kMissingA) == p.value, "another key changed");

    // The edit is one splice: the bytes (units) around it are the old ones.
    bool removedBreak, insertedBreak, removedNone, insertedNone;
    if (utf16) {
        Require(IsUtf16(after), "a UTF-16 file lost its mark");
        // Units drops an odd last byte, so it is checked here: an edit in whole units keeps the
        // parity of the size and that byte at the end.
        Require((before.size() % 2 == 0) == (after.size() % 2 == 0)
                    && (before.size() % 2 == 0 || before.back() == after.back()),
                "an odd last byte was not kept last");
        const auto [removed, inserted] = Splice(Units(before), Units(after));
        removedBreak = SpanHasBreak(removed), insertedBreak = SpanHasBreak(inserted);
        removedNone = removed.empty(), insertedNone = inserted.empty();
    } else {
        const auto [removed, inserted] = Splice(before, after);
        removedBreak = SpanHasBreak(removed), insertedBreak = SpanHasBreak(inserted);
        removedNone = removed.empty(), insertedNone = inserted.empty();
    }
    // An update stays within its line: "k=12" to "k=132" removes nothing and inserts "3". Writing
    // the value already there leaves both parts empty, which passes; a new key must insert
    // something.
    if (keyExisted)
        Require(!removedBreak && !insertedBreak, "an update reached beyond its line");
    else
        Require(removedNone && !insertedNone, "adding a key removed bytes");
}

}  // namespace

// libFuzzer calls this many times in one process, so each run first replaces or deletes the file
// the last one left.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider in(data, size);
    const std::string& file = TheFile();
    if (in.ConsumeBool())
        Put(file, in.ConsumeRandomLengthString(8192));
    else
        unlink(file.c_str());

    const auto name = [&](const char* const* table, std::size_t n) {
        // A listed name makes hits on the same key likely; a random one of up to 12 bytes also
        // brings names that must be refused. The range includes both ends, hence n - 1.
        return in.ConsumeBool() ? std::string(table[in.ConsumeIntegralInRange<std::size_t>(0, n - 1)])
                                : in.ConsumeRandomLengthString(12);
    };
    // The file carries over from step to step, so later steps work on what earlier writes made of
    // it.
    for (int op = 0; op < 10 && in.remaining_bytes() > 0; ++op) {
        const std::string section = name(kSections, std::size(kSections));
        const std::string key = name(kKeys, std::size(kKeys));
        // 2 and 3 both fall to the default, so half the steps are writes.
        switch (in.ConsumeIntegralInRange(0, 3)) {
        case 0:
            Read(file, section, key);
            break;
        case 1:
            // Exact results are checked on the separate file; the read after it takes whatever the
            // settings file holds and need only return.
            CheckInteger(in.ConsumeRandomLengthString(16));
            (void)zel::IniReadInteger(file, section, key, 1);
            break;
        default:
            Write(in, file, section, key);
            break;
        }
    }
    return 0;
}
