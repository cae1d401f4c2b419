#include "Ini.h"

#include "platform/AsciiCase.h"
#include "platform/FileRewrite.h"
#include "platform/IniText.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace zel {

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

#ifdef _WIN32
constexpr std::string_view kDefaultEol = "\r\n";
#else
constexpr std::string_view kDefaultEol = "\n";
#endif

// A file that begins with the UTF-8 mark holds UTF-8, as the text in here
// does, on every system; any other file holds the character set of
// platform/IniText.h.
bool IsUtf8File(const std::string& text)
{
    return text.starts_with(kBom);
}

bool ToFileText(bool utf8File, const std::string& utf8, std::string& bytes)
{
    if (!utf8File)
        return platform::Utf8ToIniText(utf8, bytes);
    bytes = utf8;
    return true;
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\v' || c == '\f';
}

bool HasLineBreak(std::string_view s)
{
    return s.find_first_of("\r\n") != std::string_view::npos;
}

enum class LineKind { Other, Header, Key };

// Offsets into the file's bytes; `end` includes the line's terminator.
struct Line {
    std::size_t begin = 0, contentEnd = 0, end = 0;
    LineKind kind = LineKind::Other;
    std::string_view name;
    std::size_t valueBegin = 0, valueEnd = 0;  // trimmed value, quotes included
};

void Classify(const std::string& text, Line& line)
{
    std::size_t i = line.begin;
    while (i < line.contentEnd && IsBlank(text[i]))
        ++i;
    if (i == line.contentEnd || text[i] == ';' || text[i] == '#')
        return;  // blank line or comment
    const std::string_view content(text.data() + i, line.contentEnd - i);
    if (content[0] == '[') {
        const auto close = content.find(']');
        if (close == std::string_view::npos)
            return;  // broken header: ignored, and not a key either
        std::size_t b = 1, e = close;
        while (b < e && IsBlank(content[b]))
            ++b;
        while (e > b && IsBlank(content[e - 1]))
            --e;
        line.kind = LineKind::Header;
        line.name = content.substr(b, e - b);
        return;
    }
    const auto eq = content.find('=');
    if (eq == std::string_view::npos || eq == 0)
        return;
    std::size_t nameEnd = eq;
    while (nameEnd > 0 && IsBlank(content[nameEnd - 1]))
        --nameEnd;
    line.kind = LineKind::Key;
    line.name = content.substr(0, nameEnd);
    std::size_t vb = i + eq + 1, ve = line.contentEnd;
    while (vb < ve && IsBlank(text[vb]))
        ++vb;
    while (ve > vb && IsBlank(text[ve - 1]))
        --ve;
    line.valueBegin = vb;
    line.valueEnd = ve;
}

std::vector<Line> ParseLines(const std::string& text)
{
    std::vector<Line> lines;
    std::size_t pos = text.starts_with(kBom) ? kBom.size() : 0;
    while (pos < text.size()) {
        Line line;
        line.begin = pos;
        const auto brk = text.find_first_of("\r\n", pos);
        if (brk == std::string::npos) {
            line.contentEnd = line.end = text.size();
        } else {
            line.contentEnd = brk;
            line.end = brk + 1;
            if (text[brk] == '\r' && brk + 1 < text.size() && text[brk + 1] == '\n')
                line.end = brk + 2;
        }
        Classify(text, line);
        lines.push_back(line);
        pos = line.end;
    }
    return lines;
}

struct Location {
    int header = -1;     // first header of the section
    int lastEntry = -1;  // last key line of that section
    int key = -1;        // first line of the key in that section
};

Location Locate(const std::vector<Line>& lines, std::string_view section, std::string_view key)
{
    Location loc;
    for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
        const Line& line = lines[static_cast<std::size_t>(i)];
        if (line.kind == LineKind::Header) {
            if (loc.header >= 0)
                break;  // later sections of the same name are shadowed
            if (EqualNoCase(line.name, section))
                loc.header = i;
        } else if (line.kind == LineKind::Key && loc.header >= 0) {
            loc.lastEntry = i;
            if (loc.key < 0 && EqualNoCase(line.name, key))
                loc.key = i;
        }
    }
    return loc;
}

bool IsQuotePair(std::string_view v)
{
    return v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front();
}

std::string_view Unquote(std::string_view v)
{
    return IsQuotePair(v) ? v.substr(1, v.size() - 2) : v;
}

// Reading trims and unquotes; a value those rules would alter is stored in
// quotes so that it reads back exactly as written.
std::string Encode(const std::string& value)
{
    if (!value.empty() && (IsBlank(value.front()) || IsBlank(value.back()) || IsQuotePair(value)))
        return '"' + value + '"';
    return value;
}

std::string_view FileEol(const std::string& text, const std::vector<Line>& lines)
{
    for (const Line& line : lines)
        if (line.end > line.contentEnd)
            return std::string_view(text).substr(line.contentEnd, line.end - line.contentEnd);
    return kDefaultEol;
}

// Names that would not read back as the same section or key.
bool IsWritableSection(std::string_view s)
{
    return !s.empty() && !IsBlank(s.front()) && !IsBlank(s.back()) && !HasLineBreak(s)
        && s.find(']') == std::string_view::npos;
}

bool IsWritableKey(std::string_view k)
{
    return !k.empty() && !IsBlank(k.front()) && !IsBlank(k.back()) && !HasLineBreak(k)
        && k.find('=') == std::string_view::npos && k.front() != ';' && k.front() != '#'
        && k.front() != '[';
}

std::string Edited(const std::string& old, const std::string& section, const std::string& key,
                   const std::string& value)
{
    const auto lines = ParseLines(old);
    const auto loc = Locate(lines, section, key);
    const std::string stored = Encode(value);
    const std::string eol(FileEol(old, lines));
    std::string out;
    if (loc.key >= 0) {
        const Line& line = lines[static_cast<std::size_t>(loc.key)];
        out.reserve(old.size() + stored.size());
        out.append(old, 0, line.valueBegin).append(stored).append(old, line.valueEnd);
    } else if (loc.header >= 0) {
        const Line& anchor = lines[static_cast<std::size_t>(loc.lastEntry >= 0 ? loc.lastEntry : loc.header)];
        out.reserve(old.size() + key.size() + stored.size() + 2 * eol.size() + 1);
        out.append(old, 0, anchor.end);
        if (anchor.end == anchor.contentEnd)
            out += eol;  // the anchor was the file's unterminated last line
        out.append(key).append("=").append(stored).append(eol).append(old, anchor.end);
    } else {
        out = old;
        if (!lines.empty() && lines.back().end == lines.back().contentEnd)
            out += eol;
        out.append("[").append(section).append("]").append(eol);
        out.append(key).append("=").append(stored).append(eol);
    }
    return out;
}

int ParseHex(std::string_view digits, int defaultValue)
{
    if (digits.empty())
        return defaultValue;
    std::uint64_t v = 0;
    for (const char c : digits) {
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else
            return defaultValue;
        v = v * 16 + static_cast<unsigned>(d);
        if (v > 0xFFFFFFFFu)
            return defaultValue;
    }
    // Eight hex digits are a 32-bit pattern: 0xFFFFFFFF is -1.
    return static_cast<int>(static_cast<std::uint32_t>(v));
}

// The text of an integer key, as IniReadInteger reads it.
int ParseIniInteger(const std::string& text, int defaultValue)
{
    const std::string_view s = text;
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X'))
        return ParseHex(s.substr(2), defaultValue);
    if (!s.empty() && s[0] == '$')
        return ParseHex(s.substr(1), defaultValue);
    std::size_t i = 0;
    const bool negative = !s.empty() && s[0] == '-';
    if (!s.empty() && (s[0] == '-' || s[0] == '+'))
        ++i;
    if (i == s.size())
        return defaultValue;
    std::int64_t v = 0;
    for (; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9')
            return defaultValue;
        v = v * 10 + (s[i] - '0');
        if (v > 2147483648LL)
            return defaultValue;
    }
    if (negative)
        v = -v;
    if (v > 2147483647LL)
        return defaultValue;
    return static_cast<int>(v);
}

}  // namespace

IniWriteError::IniWriteError(const std::string& fileName)
    : std::runtime_error("Unable to write to " + fileName), fileName_(fileName)
{
}

IniWriteError::IniWriteError(const std::string& fileName, const std::string& reason)
    : std::runtime_error("Unable to write to " + fileName + ": " + reason), fileName_(fileName)
{
}

std::string IniReadString(const std::string& fileName, const std::string& section,
                          const std::string& key, const std::string& defaultValue)
{
    std::string text, fileSection, fileKey;
    if (!platform::ReadRegularFile(fileName, text))
        return defaultValue;
    const bool utf8 = IsUtf8File(text);
    // A name the file's character set cannot hold is in no file.
    if (!ToFileText(utf8, section, fileSection) || !ToFileText(utf8, key, fileKey))
        return defaultValue;
    const auto lines = ParseLines(text);
    const auto loc = Locate(lines, fileSection, fileKey);
    if (loc.key < 0)
        return defaultValue;
    const Line& line = lines[static_cast<std::size_t>(loc.key)];
    std::string value(Unquote(std::string_view(text).substr(line.valueBegin, line.valueEnd - line.valueBegin)));
    return utf8 ? value : platform::IniTextToUtf8(value);
}

int IniReadInteger(const std::string& fileName, const std::string& section,
                   const std::string& key, int defaultValue)
{
    return ParseIniInteger(IniReadString(fileName, section, key, std::string()), defaultValue);
}

void IniWriteString(const std::string& fileName, const std::string& section,
                    const std::string& key, const std::string& value)
{
    if (!IsWritableSection(section) || !IsWritableKey(key) || HasLineBreak(value))
        throw IniWriteError(fileName);
    // The character set comes with the text the write edits.
    const bool stored = platform::RewriteFile(fileName, [&](const std::string& old) {
        const bool utf8 = IsUtf8File(old);
        std::string fileSection, fileKey, fileValue;
        if (!ToFileText(utf8, section, fileSection) || !ToFileText(utf8, key, fileKey))
            throw IniWriteError(fileName);
        // Substituting a character would store another folder than the one chosen.
        if (!ToFileText(utf8, value, fileValue))
            throw IniWriteError(fileName, platform::IniTextCharset() + " cannot represent \"" + value + "\"");
        return Edited(old, fileSection, fileKey, fileValue);
    });
    if (!stored)
        throw IniWriteError(fileName);
}

bool IniCanRepresent(const std::string& fileName, const std::string& value)
{
    std::string text, fileValue;
    if (platform::ReadRegularFile(fileName, text) && IsUtf8File(text))
        return true;
    return platform::Utf8ToIniText(value, fileValue);
}

std::string IniReadProblem(const std::string& fileName)
{
    std::string text, whyNot;
    if (platform::ReadRegularFile(fileName, text, whyNot) || whyNot.empty())
        return {};
    return "Unable to read " + fileName + ": " + whyNot;
}

void IniWriteInteger(const std::string& fileName, const std::string& section,
                     const std::string& key, int value)
{
    IniWriteString(fileName, section, key, std::to_string(value));
}

}  // namespace zel
