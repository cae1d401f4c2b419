// What MAME says when asked: a machine's description from -listxml, what a
// file is from -romident, its own settings from -showconfig. MAME is the
// authority on all of these; the program asks it instead of keeping tables.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zel {

struct MameRom {
    std::string name;
    std::string merge;  // the parent's name of a ROM the clone shares with it
    std::uint64_t size = 0;
    std::uint32_t crc = 0;
    bool hasCrc = false;  // false for a ROM nobody has dumped
};

struct MameMachine {
    std::string name;
    std::string description;
    std::string cloneOf;  // the parent, empty for a parent
    std::vector<MameRom> roms;
    std::vector<std::string> softwareLists;  // the names of its software lists
};

std::vector<std::string> ListXmlArguments(const std::string& system);
// The machine named `system` in MAME's -listxml output (which also lists the
// devices it uses); nothing when the output holds no such machine.
std::optional<MameMachine> ParseMachine(const std::string& listXml, const std::string& system);

// The folder (or zip) MAME looks for the ROM in first: a shared ROM in its
// parent's, any other in the machine's own.
std::string SetOf(const MameMachine& machine, const MameRom& rom);
// A clone that shares every ROM with its parent. MAME's -verifyroms calls
// such a clone "not found" even when it runs it from the parent's files.
bool SharesAllRoms(const MameMachine& machine);

struct RomIdentMatch {
    std::string romName;
    std::string machine;  // a machine, or "list:software" for a software list's item
    std::string description;
    bool bad = false;  // a dump MAME marks as bad
};

struct RomIdentFile {
    std::string name;  // the base name, as MAME prints it (a zip's members by theirs)
    std::vector<RomIdentMatch> matches;  // empty: "NO MATCH"
};

std::vector<std::string> RomIdentArguments(const std::string& file);
// Each file MAME looked at with what it knows it as.
std::vector<RomIdentFile> ParseRomIdent(const std::string& output);

std::vector<std::string> ShowConfigArguments();
// The value of `key` in MAME's -showconfig output, without surrounding quotes.
std::optional<std::string> ShowConfigValue(const std::string& output, const std::string& key);
// A search path as MAME splits it (on ';'), the empty parts left out.
std::vector<std::string> SplitSearchPath(const std::string& path);
// $NAME, ${NAME} (and %NAME% on Windows) and a leading ~ replaced as MAME
// does, by `lookup` (the environment); an unknown name becomes empty.
std::string ExpandMamePath(const std::string& path,
                           const std::function<std::optional<std::string>(const std::string&)>& lookup);

}  // namespace zel
