/*
 * Builds the argument lists for three questions to MAME and parses the text it prints in reply.
 * The XML reply is walked tag by tag; the other two are cut into lines and matched by column or by
 * key. Nothing here runs MAME or keeps state: the caller passes the output in and gets values that
 * own their strings. Two further functions split and expand the search paths found in its
 * settings.
 */
#include "MameAnswers.h"

#include "XmlScan.h"

#include <cctype>
#include <charconv>
#include <string_view>

namespace zel {

namespace {

// Reads the leading decimal digits. An empty text, one that starts with no digit or one too large
// for 64 bits leaves the 0 in place, so a missing size attribute counts as 0.
std::uint64_t ParseNumber(const std::string& text)
{
    std::uint64_t value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// The whole text must be hex digits, without "0x". On false, value may still have been changed by
// the digits before the bad character, so callers have to go by the result, as hasCrc does for
// crc.
bool ParseHex32(const std::string& text, std::uint32_t& value)
{
    if (text.empty())
        return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    return error == std::errc() && end == text.data() + text.size();
}

// Trims the end only. Leading blanks must stay, since ParseRomIdent tells a continuation line by
// their number.
std::string_view TrimLine(std::string_view line)
{
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
        line.remove_suffix(1);
    return line;
}

// The views point into text, which must outlive them. Empty lines are kept, but a newline at the
// very end adds none.
std::vector<std::string_view> Lines(std::string_view text)
{
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        lines.push_back(TrimLine(text.substr(start, end - start)));
        start = end + 1;
    }
    return lines;
}

// MAME prints each file's name in a column of 20 and then " = "; a longer
// name pushes the rest along, a continuation line leaves the column blank.
constexpr std::size_t kNameColumn = 20;

// "= [(BAD) ]<rom>  <machine>  <description>"
std::optional<RomIdentMatch> ParseMatch(std::string_view text)
{
    if (text.substr(0, 2) != "= ")
        return std::nullopt;
    text.remove_prefix(2);
    RomIdentMatch match;
    if (text.substr(0, 6) == "(BAD) ") {
        match.bad = true;
        text.remove_prefix(6);
    }
    // Each call of word moves i on, so the ROM's name must be read before the machine's. The
    // description is the rest of the line, because it may hold blanks itself; it may also be
    // empty, unlike the two names.
    std::size_t i = 0;
    const auto word = [&] {
        while (i < text.size() && text[i] == ' ')
            ++i;
        const std::size_t start = i;
        while (i < text.size() && text[i] != ' ')
            ++i;
        return std::string(text.substr(start, i - start));
    };
    match.romName = word();
    match.machine = word();
    while (i < text.size() && text[i] == ' ')
        ++i;
    match.description = std::string(text.substr(i));
    if (match.romName.empty() || match.machine.empty())
        return std::nullopt;
    return match;
}

}  // namespace

std::vector<std::string> ListXmlArguments(const std::string& system)
{
    return {"-listxml", system};
}

std::optional<MameMachine> ParseMachine(const std::string& listXml, const std::string& system)
{
    XmlScanner scanner(listXml);
    XmlTag tag;
    while (scanner.Next(tag)) {
        if (tag.closing || tag.name != "machine" || tag.Attribute("name") != system)
            continue;
        MameMachine machine;
        machine.name = system;
        machine.cloneOf = tag.Attribute("cloneof");
        if (tag.selfClosing)
            return machine;
        // Only the machine's own children: the devices it uses follow as
        // machines of their own.
        int depth = 0;
        // depth counts the elements open inside the machine. At 0 a closing tag is the machine's
        // own and ends the search; a self-closing tag has no closing tag to come and is not
        // counted.
        while (scanner.Next(tag)) {
            if (tag.closing) {
                if (depth == 0)
                    return machine;
                --depth;
                continue;
            }
            if (depth == 0) {
                if (tag.name == "description" && !tag.selfClosing) {
                    // This element is still counted in depth below, so its closing tag has to be
                    // left for Next to deliver.
                    machine.description = scanner.Text();
                } else if (tag.name == "rom") {
                    MameRom rom;
                    rom.name = tag.Attribute("name");
                    rom.merge = tag.Attribute("merge");
                    rom.size = ParseNumber(tag.Attribute("size"));
                    // crc means something only when this is true: a "nodump" ROM or one with a
                    // missing or malformed checksum gets false.
                    rom.hasCrc = tag.Attribute("status") != "nodump" && ParseHex32(tag.Attribute("crc"), rom.crc);
                    machine.roms.push_back(std::move(rom));
                } else if (tag.name == "softwarelist") {
                    machine.softwareLists.push_back(tag.Attribute("name"));
                }
            }
            if (!tag.selfClosing)
                ++depth;
        }
        // Reached when the output ends inside the machine; what was read so far is returned.
        return machine;
    }
    return std::nullopt;
}

std::string SetOf(const MameMachine& machine, const MameRom& rom)
{
    // Both conditions matter: a merge name on a machine without a parent leaves the ROM in the
    // machine's own set.
    return !rom.merge.empty() && !machine.cloneOf.empty() ? machine.cloneOf : machine.name;
}

bool SharesAllRoms(const MameMachine& machine)
{
    // Without the test for an empty list, a clone with no ROMs would pass the loop and count as
    // sharing them all.
    if (machine.cloneOf.empty() || machine.roms.empty())
        return false;
    for (const MameRom& rom : machine.roms)
        if (rom.merge.empty())
            return false;
    return true;
}

std::vector<std::string> RomIdentArguments(const std::string& file)
{
    return {"-romident", file};
}

// Sorts each line into a further match, a "NO MATCH" or a file's first match, and skips the rest.
// Names are cut out by position, as they may hold blanks.
std::vector<RomIdentFile> ParseRomIdent(const std::string& output)
{
    std::vector<RomIdentFile> files;
    for (std::string_view line : Lines(output)) {
        if (line.rfind("Identifying ", 0) == 0)
            continue;
        // The blank name fills columns 0 to 19 and the blank of " = " is column 20, so the "=" of
        // a continuation line stands at 21. A line of blanks gives npos and is not taken for one.
        if (line.find_first_not_of(' ') == kNameColumn + 1) {
            // A further match of the file above.
            std::optional<RomIdentMatch> match = ParseMatch(line.substr(kNameColumn + 1));
            if (match && !files.empty())
                files.back().matches.push_back(std::move(*match));
            continue;
        }
        constexpr std::string_view kNoMatch = " NO MATCH";
        // The words must start at column 20 or later, after the padded name; a name of 8
        // characters followed by 12 blanks and " NO MATCH" just fits.
        if (line.size() > kNoMatch.size() && line.substr(line.size() - kNoMatch.size()) == kNoMatch
            && line.size() - kNoMatch.size() >= kNameColumn) {
            files.push_back({std::string(TrimLine(line.substr(0, line.size() - kNoMatch.size()))), {}});
            continue;
        }
        // The first match: "<name> = ..." at or after the name's column.
        const std::size_t equals = line.size() > kNameColumn ? line.find(" = ", kNameColumn) : std::string_view::npos;
        if (equals == std::string_view::npos)
            continue;
        if (std::optional<RomIdentMatch> match = ParseMatch(line.substr(equals + 1)))
            files.push_back({std::string(TrimLine(line.substr(0, equals))), {std::move(*match)}});
    }
    return files;
}

std::vector<std::string> ShowConfigArguments()
{
    return {"-showconfig"};
}

// The first line with the key wins. A blank must follow the key, so "rom" does not match a
// "rompath" line. As lines are trimmed at the end, a key with nothing after it is passed over like
// a missing one; a value of "" in quotes comes back as an empty string.
std::optional<std::string> ShowConfigValue(const std::string& output, const std::string& key)
{
    for (std::string_view line : Lines(output)) {
        if (line.size() <= key.size() || line.substr(0, key.size()) != key
            || (line[key.size()] != ' ' && line[key.size()] != '\t'))
            continue;
        std::string_view value = line.substr(key.size());
        while (!value.empty() && (value.front() == ' ' || value.front() == '\t'))
            value.remove_prefix(1);
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        return std::string(value);
    }
    return std::nullopt;
}

std::vector<std::string> SplitSearchPath(const std::string& path)
{
    // "a;;b" gives "a" and "b"; an empty path gives no parts.
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = path.find(';', start);
        std::string part = path.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!part.empty())
            parts.push_back(std::move(part));
        if (end == std::string::npos)
            return parts;
        start = end + 1;
    }
}

// Works from left to right and appends to out. A value put in is not looked at again, so a
// variable whose text holds another variable's name does not expand twice.
std::string ExpandMamePath(const std::string& path,
                           const std::function<std::optional<std::string>(const std::string&)>& lookup)
{
    std::string out;
    std::size_t i = 0;
#ifdef _WIN32
    // Windows' own expansion: %NAME%, an unknown name kept as written.
    while (i < path.size()) {
        const std::size_t open = path.find('%', i);
        const std::size_t close = open == std::string::npos ? std::string::npos : path.find('%', open + 1);
        // A '%' without a partner is ordinary text, and so is all that follows it.
        if (close == std::string::npos) {
            out += path.substr(i);
            break;
        }
        out += path.substr(i, open - i);
        const std::string name = path.substr(open + 1, close - open - 1);
        const std::optional<std::string> value = name.empty() ? std::nullopt : lookup(name);
        out += value ? *value : path.substr(open, close - open + 1);
        i = close + 1;
    }
    return out;
#else
    // Only "~" alone or before '/' stands for the home folder; "~name/x" stays as written. With no
    // HOME, i stays 0 and the '~' is copied by the loop.
    if (!path.empty() && path[0] == '~' && (path.size() == 1 || path[1] == '/')) {
        if (const std::optional<std::string> home = lookup("HOME")) {
            out = *home;
            i = 1;
        }
    }
    while (i < path.size()) {
        if (path[i] != '$') {
            out += path[i++];
            continue;
        }
        ++i;
        std::string name;
        if (i < path.size() && path[i] == '{') {
            const std::size_t close = path.find('}', i + 1);
            // Without a closing brace there is no name to look up: the rest is copied as written,
            // "${" included.
            if (close == std::string::npos) {
                out += "${" + path.substr(i + 1);
                break;
            }
            name = path.substr(i + 1, close - i - 1);
            i = close + 1;
        } else {
            const std::size_t start = i;
            while (i < path.size() && (path[i] == '_' || std::isalnum(static_cast<unsigned char>(path[i]))))
                ++i;
            name = path.substr(start, i - start);
        }
        if (const std::optional<std::string> value = lookup(name))
            out += *value;
    }
    return out;
#endif
}

}  // namespace zel
