/*
 * Turns the text of a MAME software list into items keyed by one checksum for the whole cartridge,
 * and words the note a player reads before play. ParseSoftwareList walks the tags once, gathers
 * the chips of an item and lets WholeCrc decide at the closing tag whether the item is kept;
 * FindSoftware then looks a cartridge up by that checksum. The note is built apart from this:
 * PlayNoteText works only from the facts handed to it, with ActionKeys supplying the machine's
 * keys. Nothing here keeps state between calls.
 */
#include "MamePlay.h"

#include "CRC.h"
#include "XmlScan.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace zel {

namespace {

struct Chip {
    std::uint64_t offset = 0;
    std::uint64_t size = 0;
    std::uint32_t crc = 0;
    // Stays false unless size, offset and checksum all parsed; one such chip makes WholeCrc refuse
    // the whole item.
    bool usable = false;
};

// MAME writes offsets in hex with 0x and sizes in decimal, or either way.
bool ParseNumber(const std::string& text, std::uint64_t& value)
{
    // A bare "0x" is too short to count as hex and then fails as decimal, because parsing stops at
    // the x.
    const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    const char* begin = text.data() + (hex ? 2 : 0);
    const char* end = text.data() + text.size();
    const auto [last, error] = std::from_chars(begin, end, value, hex ? 16 : 10);
    // The whole text must be used up: "0x2000" gives 8192, while "8192k" is refused.
    return !text.empty() && error == std::errc() && last == end;
}

// The chips' checksums combined in offset order; false for a gap, an
// overlap or a chip without a checksum.
bool WholeCrc(std::vector<Chip> chips, std::uint32_t& crc)
{
    if (chips.empty())
        return false;
    // The list may name chips in any order, but combining checksums depends on it. The chips come
    // by value, so the caller's order is untouched.
    std::stable_sort(chips.begin(), chips.end(), [](const Chip& a, const Chip& b) { return a.offset < b.offset; });
    std::uint64_t next = 0;
    for (const Chip& chip : chips) {
        // `next` is where the chips so far end. With 8192 bytes at 0, the next chip must start at
        // 8192: 4096 would overlap, 12288 leave a gap. Size 0 is refused, so `next` is 0 for the
        // first chip only, which the line below relies on.
        if (!chip.usable || chip.offset != next || chip.size == 0)
            return false;
        crc = next == 0 ? chip.crc : CombineCRC32(crc, chip.crc, chip.size);
        next += chip.size;
    }
    return true;
}

// The catalogue's BASIC cartridges and Music Maker.
constexpr std::array<int, 6> kKeyboardCartridges{4, 5, 6, 14, 31, 32};

}  // namespace

std::vector<SoftwareItem> ParseSoftwareList(const std::string& xml)
{
    std::vector<SoftwareItem> items;
    XmlScanner scanner(xml);
    XmlTag tag;
    SoftwareItem item;
    std::vector<Chip> chips;
    bool inSoftware = false;
    int romAreas = 0;  // the first "rom" area of the first part is the cartridge
    bool inRomArea = false;
    while (scanner.Next(tag)) {
        if (tag.name == "software") {
            if (tag.closing) {
                std::uint32_t crc = 0;
                if (inSoftware && WholeCrc(chips, crc)) {
                    item.crc = crc;
                    // The moved-from item is not read again; the next opening tag assigns a fresh
                    // one.
                    items.push_back(std::move(item));
                }
                inSoftware = false;
            } else if (!tag.selfClosing) {
                inSoftware = true;
                item = SoftwareItem{};
                item.name = tag.Attribute("name");
                chips.clear();
                romAreas = 0;
            }
            continue;
        }
        if (!inSoftware)
            continue;
        if (tag.name == "description") {
            if (!tag.closing && !tag.selfClosing)
                item.description = scanner.Text();
        } else if (tag.name == "info" && !tag.closing) {
            if (tag.Attribute("name") == "usage")
                item.usage = tag.Attribute("value");
        } else if (tag.name == "dataarea") {
            if (tag.closing) {
                inRomArea = false;
            } else if (tag.Attribute("name") == "rom" && !tag.selfClosing) {
                // Only the first non-empty "rom" area sets this true. A second one counts up to 2,
                // so its chips are passed over rather than taken for overlaps.
                inRomArea = ++romAreas == 1;
            }
        } else if (tag.name == "rom" && !tag.closing && inRomArea) {
            Chip chip;
            std::uint64_t crc = 0;
            const std::string crcText = tag.Attribute("crc");
            const std::string offset = tag.Attribute("offset");
            // An empty offset counts as 0. At most eight hex digits are accepted, so the value
            // fits 32 bits and the cast below loses nothing. Text without a leading digit fails
            // too, as the end pointer then stays at the start.
            chip.usable = ParseNumber(tag.Attribute("size"), chip.size)
                       && (offset.empty() || ParseNumber(offset, chip.offset))
                       && !crcText.empty() && crcText.size() <= 8
                       && std::from_chars(crcText.data(), crcText.data() + crcText.size(), crc, 16).ptr
                              == crcText.data() + crcText.size();
            chip.crc = static_cast<std::uint32_t>(crc);
            // Unusable chips are kept as well: dropping one here could let the rest pass as a
            // complete cartridge with a wrong checksum.
            chips.push_back(chip);
        }
    }
    return items;
}

// The result points into `items`, so it holds only while that vector lives and is not changed.
const SoftwareItem* FindSoftware(const std::vector<SoftwareItem>& items, std::uint32_t crc)
{
    for (const SoftwareItem& item : items)
        if (item.crc == crc)
            return &item;
    return nullptr;
}

// A null entry, a cartridge the catalogue doesn't know, counts as not taking the keyboard.
bool TakesKeyboard(const CatalogueEntry* cartridge)
{
    return cartridge
        && std::find(kKeyboardCartridges.begin(), kKeyboardCartridges.end(), cartridge->number)
               != kKeyboardCartridges.end();
}

std::string ActionKeys(const std::string& system, const std::string& parent)
{
    // Checking the parent too gives a clone the keys of its family; an empty parent matches
    // neither name.
    for (const std::string& name : {system, parent})
        if (name == "lasr2001" || name == "manager")
            return "Ctrl and Alt";
    return "Shift and Ctrl";
}

std::string UiModeKeyName(const std::string& uiModeKey)
{
    static constexpr std::array<std::pair<const char*, const char*>, 13> kNames{{
        {"SCRLOCK", "Scroll Lock"}, {"INSERT", "Insert"}, {"DEL", "Delete"}, {"HOME", "Home"}, {"END", "End"},
        {"PGUP", "Page Up"}, {"PGDN", "Page Down"}, {"TAB", "Tab"}, {"BACKSPACE", "Backspace"}, {"ENTER", "Enter"},
        {"SPACE", "Space"}, {"ESC", "Escape"}, {"PAUSE", "Pause"},
    }};
    if (uiModeKey.empty() || uiModeKey == "auto")
        return "Scroll Lock";
    for (const auto& [code, name] : kNames)
        if (uiModeKey == code)
            return name;
    // A code outside the table is shown as MAME spells it, so "F12" stays "F12". The comparison is
    // case-sensitive.
    return uiModeKey;
}

std::string PlayNoteText(const PlayNoteFacts& facts)
{
    const std::string game = "Cartridges start in attract mode. To play: press F10, set the options (level, "
                             "players) with the action keys, "
                           + ActionKeys(facts.system, facts.parent) + ", then press R. Escape ends the game.";
    // Starts with a space because it follows "get" or "gets" below.
    const std::string keyboard = " every key typed, as the console's keyboard does: " + facts.uiModeKey
                               + " gives MAME its keys back, and Escape then ends the game.";
    std::string text;
    // An empty name is tested first, so the general note covers both kinds of cartridge whatever
    // `keyboard` says.
    if (facts.cartridge.empty())
        text = game + "\nBASIC and Music Maker get" + keyboard;
    else if (facts.keyboard)
        text = facts.cartridge + " gets" + keyboard;
    else
        text = game;
    if (!facts.usage.empty())
        text += "\nMAME's note for " + (facts.cartridge.empty() ? std::string("this cartridge") : facts.cartridge)
              + ": " + facts.usage;
    return text;
}

}  // namespace zel
