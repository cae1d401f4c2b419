// How to start play with MAME: the note a player reads (the machine's action
// keys, the cartridge's own line from MAME's hash file), and the cartridges
// that take the console's keyboard.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Catalogue.h"

namespace zel {

struct SoftwareItem {
    std::string name;
    std::string description;
    std::string usage;  // its "usage" info, empty when it has none
    std::uint32_t crc = 0;  // the whole cartridge's: its chips' combined in offset order
};

// The items of a MAME hash file (a software list) whose cartridge is one
// run of chips, each with its checksum, from offset 0 without gaps.
std::vector<SoftwareItem> ParseSoftwareList(const std::string& xml);
// The first item of that checksum, or nullptr.
const SoftwareItem* FindSoftware(const std::vector<SoftwareItem>& items, std::uint32_t crc);

// BASIC and Music Maker: typed into, so started with every key going to the
// console instead of MAME's own keys.
bool TakesKeyboard(const CatalogueEntry* cartridge);

// The keys that set a game's options: "Shift and Ctrl" on the CreatiVision
// and its kin, "Ctrl and Alt" on the Laser 2001 and the Manager (the machine
// or the parent MAME names for it).
std::string ActionKeys(const std::string& system, const std::string& parent);

// The key that gives MAME its own keys back from a keyboard cartridge, by
// the name MAME's -showconfig gives (uimodekey): "SCRLOCK" is "Scroll Lock",
// "INSERT" "Insert" (as Debian's mame.ini sets it); "auto" or nothing means
// MAME's own default, Scroll Lock.
std::string UiModeKeyName(const std::string& uiModeKey);

struct PlayNoteFacts {
    std::string system;
    std::string parent;       // MAME's parent of the system; may be empty
    std::string cartridge;    // the game's name; empty: the note for any game
    bool keyboard = false;    // the cartridge takes the keyboard
    std::string usage;        // MAME's hash file's line for the cartridge
    std::string uiModeKey = "Scroll Lock";  // UiModeKeyName's
};

// The note for starting play on the system (Configure MAME: any cartridge;
// a game's start: that one).
std::string PlayNoteText(const PlayNoteFacts& facts);

}  // namespace zel
