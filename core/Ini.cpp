#include "Ini.h"

#include "Utf8.h"
#include "platform/AsciiCase.h"
#include "platform/FileRewrite.h"
#include "platform/IniText.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace zel {

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16Bom = "\xFF\xFE";

#ifdef _WIN32
constexpr std::string_view kDefaultEol = "\r\n";
#else
constexpr std::string_view kDefaultEol = "\n";
#endif

// A file's character set comes from its first bytes, on every system: the
// UTF-8 mark, the UTF-16 LE mark (Windows' own profile functions, and so the
// emulator, read and write such a file in UTF-16), or neither: the set of
// platform/IniText.h.
enum class Charset { System, Utf8, Utf16 };

Charset CharsetOf(std::string_view bytes)
{
    if (bytes.starts_with(kUtf8Bom))
        return Charset::Utf8;
    if (bytes.starts_with(kUtf16Bom))
        return Charset::Utf16;
    return Charset::System;
}

bool IsLead(std::uint32_t u)
{
    return u >= 0xD800 && u <= 0xDBFF;
}

bool IsTrail(std::uint32_t u)
{
    return u >= 0xDC00 && u <= 0xDFFF;
}

// UTF-16 LE units (an even number of bytes) -> text; a pair is one
// character, a lone surrogate three bytes of its own.
std::string UnitsToText(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    const auto unit = [&](std::size_t i) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i]))
             | static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8;
    };
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const std::uint32_t u = unit(i);
        if (IsLead(u) && i + 3 < bytes.size() && IsTrail(unit(i + 2))) {
            AppendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (unit(i + 2) - 0xDC00));
            i += 2;
        } else {
            AppendUtf8(out, u);
        }
    }
    return out;
}

// The reverse of UnitsToText, for its text with valid UTF-8 spliced in.
std::string TextToUnits(std::string_view text)
{
    std::string out;
    out.reserve(text.size() * 2);
    const auto put = [&out](std::uint32_t u) {
        out += static_cast<char>(u & 0xFF);
        out += static_cast<char>(u >> 8);
    };
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        const std::size_t n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        std::uint32_t cp = n == 1 ? b : n == 2 ? b & 0x1F : n == 3 ? b & 0x0F : b & 0x07;
        for (std::size_t k = 1; k < n && i + k < text.size(); ++k)
            cp = cp << 6 | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        i += n;
        if (cp >= 0x10000) {
            put(0xD800 + ((cp - 0x10000) >> 10));
            put(0xDC00 + ((cp - 0x10000) & 0x3FF));
        } else {
            put(cp);
        }
    }
    return out;
}

// Strict UTF-8: what a UTF-16 file can hold.
bool IsValidUtf8(std::string_view s)
{
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        std::size_t n;
        std::uint32_t cp, min;
        if (b < 0x80) {
            ++i;
            continue;
        } else if (b >= 0xC2 && b <= 0xDF) {
            n = 2, cp = b & 0x1F, min = 0x80;
        } else if (b >= 0xE0 && b <= 0xEF) {
            n = 3, cp = b & 0x0F, min = 0x800;
        } else if (b >= 0xF0 && b <= 0xF4) {
            n = 4, cp = b & 0x07, min = 0x10000;
        } else {
            return false;
        }
        if (i + n > s.size())
            return false;
        for (std::size_t k = 1; k < n; ++k) {
            const auto c = static_cast<unsigned char>(s[i + k]);
            if ((c & 0xC0) != 0x80)
                return false;
            cp = cp << 6 | (c & 0x3F);
        }
        if (cp < min || cp > 0x10FFFF || IsLead(cp) || IsTrail(cp))
            return false;
        i += n;
    }
    return true;
}

// A value read from a UTF-16 file: a lone surrogate, which no UTF-8 holds,
// reads as U+FFFD.
std::string WithoutLoneSurrogates(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (static_cast<unsigned char>(text[i]) == 0xED && i + 2 < text.size()
            && static_cast<unsigned char>(text[i + 1]) >= 0xA0) {
            out += "\xEF\xBF\xBD";
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// A file as the line rules read and edit it.
struct FileText {
    Charset charset = Charset::System;
    std::string text;       // the bytes; for UTF-16 the units after the mark, as UnitsToText gives them
    std::size_t start = 0;  // where the first line begins (after a UTF-8 mark)
    std::string tail;       // an odd last byte of a UTF-16 file, kept at its end
};

FileText Decode(const std::string& bytes)
{
    FileText file;
    file.charset = CharsetOf(bytes);
    if (file.charset == Charset::Utf16) {
        std::string_view units = std::string_view(bytes).substr(kUtf16Bom.size());
        if (units.size() % 2 != 0) {
            // One character, not a view's copy: GCC 12 warns falsely (-Wrestrict) on the latter.
            file.tail.assign(1, units.back());
            units.remove_suffix(1);
        }
        file.text = UnitsToText(units);
    } else {
        file.text = bytes;
        file.start = file.charset == Charset::Utf8 ? kUtf8Bom.size() : 0;
    }
    return file;
}

std::string Encode(const FileText& file, const std::string& text)
{
    if (file.charset != Charset::Utf16)
        return text;
    return std::string(kUtf16Bom) + TextToUnits(text) + file.tail;
}

// UTF-8 -> the text of a file of that character set. False when it cannot
// hold `utf8` (nothing is substituted).
bool ToFileText(Charset charset, const std::string& utf8, std::string& text)
{
    switch (charset) {
    case Charset::System:
        return platform::Utf8ToIniText(utf8, text);
    case Charset::Utf16:
        if (!IsValidUtf8(utf8))
            return false;
        break;
    case Charset::Utf8:
        break;
    }
    text = utf8;
    return true;
}

std::string FromFileText(Charset charset, std::string_view text)
{
    switch (charset) {
    case Charset::System:
        return platform::IniTextToUtf8(std::string(text));
    case Charset::Utf16:
        return WithoutLoneSurrogates(text);
    case Charset::Utf8:
        break;
    }
    return std::string(text);
}

std::string CharsetName(Charset charset)
{
    return charset == Charset::System ? platform::IniTextCharset() : charset == Charset::Utf16 ? "UTF-16" : "UTF-8";
}

// CR and LF are not in the set because ParseLines has already cut them off.
bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\v' || c == '\f';
}

bool HasLineBreak(std::string_view s)
{
    return s.find_first_of("\r\n") != std::string_view::npos;
}

// Other covers blank lines, comments, headers without ']' and lines without a name before '='.
// Locate passes over them and an edit copies them unchanged.
enum class LineKind { Other, Header, Key };

// Offsets into the file's bytes; `end` includes the line's terminator.
struct Line {
    // contentEnd equals end just when the line has no terminator, which can happen to the last
    // line alone. The name is a view into the parsed text, so that text must outlive the Line.
    std::size_t begin = 0, contentEnd = 0, end = 0;
    LineKind kind = LineKind::Other;
    std::string_view name;
    std::size_t valueBegin = 0, valueEnd = 0;  // trimmed value, quotes included
};

// Needs begin and contentEnd set; an early return leaves the kind as Other. For the line " path =
// ROMS/ " at offset 0, i is 1, '=' is at 5 within content, the name is "path", and the trimmed
// value spans offsets 8 to 13 of the text.
void Classify(const std::string& text, Line& line)
{
    std::size_t i = line.begin;
    while (i < line.contentEnd && IsBlank(text[i]))
        ++i;
    if (i == line.contentEnd || text[i] == ';' || text[i] == '#')
        return;  // blank line or comment
    const std::string_view content(text.data() + i, line.contentEnd - i);
    if (content[0] == '[') {
        // The first ']' closes the name and the rest of the line is ignored, so "[Video] x" is the
        // header Video.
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
    // The first '=' splits the line, so a value may itself contain '='. There are no trailing
    // comments: a ';' after the '=' belongs to the value.
    const auto eq = content.find('=');
    if (eq == std::string_view::npos || eq == 0)
        return;
    std::size_t nameEnd = eq;
    while (nameEnd > 0 && IsBlank(content[nameEnd - 1]))
        --nameEnd;
    line.kind = LineKind::Key;
    line.name = content.substr(0, nameEnd);
    // Offsets are turned back from content to the whole text, since Edited cuts there. For an
    // empty value both ends meet at contentEnd, which is where a new value is inserted.
    std::size_t vb = i + eq + 1, ve = line.contentEnd;
    while (vb < ve && IsBlank(text[vb]))
        ++vb;
    while (ve > vb && IsBlank(text[ve - 1]))
        --ve;
    line.valueBegin = vb;
    line.valueEnd = ve;
}

std::vector<Line> ParseLines(const std::string& text, std::size_t pos)
{
    std::vector<Line> lines;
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

// Indexes into the parsed lines, -1 where nothing was found. A key is only ever set together with
// its header.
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
            // Once the section is found, the next header ends it, whatever its name.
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

// The length check keeps a lone quote character from counting as its own pair.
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
std::string Quoted(const std::string& value)
{
    if (!value.empty() && (IsBlank(value.front()) || IsBlank(value.back()) || IsQuotePair(value)))
        return '"' + value + '"';
    return value;
}

// The result is a view into the text or a constant. A file with no terminated line gets the
// platform's default.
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

// Refuses what Classify would read differently: '=' would end the name early, and a leading ';',
// '#' or '[' would make the line a comment or header.
bool IsWritableKey(std::string_view k)
{
    return !k.empty() && !IsBlank(k.front()) && !IsBlank(k.back()) && !HasLineBreak(k)
        && k.find('=') == std::string_view::npos && k.front() != ';' && k.front() != '#'
        && k.front() != '[';
}

std::string Edited(const std::string& old, std::size_t start, const std::string& section, const std::string& key,
                   const std::string& value)
{
    const auto lines = ParseLines(old, start);
    const auto loc = Locate(lines, section, key);
    const std::string stored = Quoted(value);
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
        // The range is checked after each digit, so v is at most 0xFFFFFFFF before the
        // multiplication and cannot overflow 64 bits, however long the text is.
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
    // A bare "0x" goes on to the decimal loop, where the 'x' gives the default. Hex takes no sign,
    // so "-0x10" gives the default too.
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
        // 2147483648 is let through here because it is valid with a minus sign; without one, the
        // check after the loop rejects it.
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
    : std::runtime_error("Unable to write to " + fileName + (reason.empty() ? "" : "\n" + reason)), fileName_(fileName)
{
}

std::string IniReadString(const std::string& fileName, const std::string& section,
                          const std::string& key, const std::string& defaultValue)
{
    std::string bytes, fileSection, fileKey;
    if (!platform::ReadRegularFile(fileName, bytes))
        return defaultValue;
    const FileText file = Decode(bytes);
    // A name the file's character set cannot hold is in no file.
    if (!ToFileText(file.charset, section, fileSection) || !ToFileText(file.charset, key, fileKey))
        return defaultValue;
    const auto lines = ParseLines(file.text, file.start);
    const auto loc = Locate(lines, fileSection, fileKey);
    if (loc.key < 0)
        return defaultValue;
    const Line& line = lines[static_cast<std::size_t>(loc.key)];
    return FromFileText(file.charset,
                        Unquote(std::string_view(file.text).substr(line.valueBegin, line.valueEnd - line.valueBegin)));
}

int IniReadInteger(const std::string& fileName, const std::string& section,
                   const std::string& key, int defaultValue)
{
    // The empty default makes a missing key and an empty value alike, and ParseIniInteger turns
    // both into defaultValue.
    return ParseIniInteger(IniReadString(fileName, section, key, std::string()), defaultValue);
}

void IniWriteString(const std::string& fileName, const std::string& section,
                    const std::string& key, const std::string& value)
{
    if (!IsWritableSection(section) || !IsWritableKey(key) || HasLineBreak(value))
        throw IniWriteError(fileName);
    // The character set comes with the text the write edits.
    std::string failure;
    const bool stored = platform::RewriteFile(fileName, [&](const std::string& old) {
        const FileText file = Decode(old);
        std::string fileSection, fileKey, fileValue;
        if (!ToFileText(file.charset, section, fileSection) || !ToFileText(file.charset, key, fileKey))
            throw IniWriteError(fileName);
        // Substituting a character would store another folder than the one chosen.
        if (!ToFileText(file.charset, value, fileValue))
            throw IniWriteError(fileName, CharsetName(file.charset) + " cannot represent \"" + value + "\"");
        return Encode(file, Edited(file.text, file.start, fileSection, fileKey, fileValue));
    }, failure);
    if (!stored)
        throw IniWriteError(fileName, failure);
}

bool IniCanRepresent(const std::string& fileName, const std::string& value)
{
    std::string bytes, text;
    const Charset charset = platform::ReadRegularFile(fileName, bytes) ? CharsetOf(bytes) : Charset::System;
    return ToFileText(charset, value, text);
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
    // The decimal text, with its minus sign if negative, is a form that ParseIniInteger reads back
    // for the full int range.
    IniWriteString(fileName, section, key, std::to_string(value));
}

}  // namespace zel
