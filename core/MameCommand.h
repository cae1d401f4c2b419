// MAME as the second emulator: what it is given and what its answers mean.
// Pure, apart from naming the cartridge's full path; the window program
// starts MAME and hands its exit code and output here.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "Catalogue.h"
#include "MameSettings.h"

namespace zel {

struct MameSystem {
    const char* driver;
    const char* description;
};

// The CreatiVision machines MAME emulates, CreatiVision first.
inline constexpr std::array<MameSystem, 9> kMameSystems{{
    {"crvision", "CreatiVision"},
    {"crvisioj", "CreatiVision (Japan)"},
    {"crvisio2", "CreatiVision MK-II (Europe)"},
    {"wizzard", "Wizzard (Oceania)"},
    {"fnvision", "FunVision"},
    {"rameses", "Rameses HVC6502 (Oceania)"},
    {"vz2000", "VZ 2000 (Oceania)"},
    {"lasr2001", "Laser 2001"},
    {"manager", "Manager (Finland)"},
}};

// Blanks split; double quotes group and are dropped ("a b"c is one word,
// "" an empty one); an unclosed quote runs to the end. Nothing else is special.
std::vector<std::string> SplitOptions(const std::string& text);

// The full name of `file` in the ROM folder (a prefix; empty: ours).
std::string CartridgePath(const std::string& romFolder, const std::string& file);

// Everything after the program: system, -cart, the optional -rompath,
// window, sound, the two options that make MAME's own keys and start
// usable, then the user's options. A cartridge that takes the keyboard
// (`cartridge`, the row's catalogue entry) goes without -ui_active, so every
// key reaches the console.
std::vector<std::string> MameArguments(const MameSettings& settings, const std::string& cartridgePath,
                                       const CatalogueEntry* cartridge = nullptr);

// MAME asked whether the BIOS of the chosen system is in the BIOS folder.
std::vector<std::string> BiosCheckArguments(const MameSettings& settings);

// A BIOS folder MAME would split in two (it splits -rompath on ';').
bool SplitsRomPath(const std::string& folder);

// The settings with a program path and the BIOS folder as full names from
// the folder we were started in, as every relative folder of ours is: MAME
// runs in its program's folder, where they would name another place. A bare
// program name stays, for the search.
MameSettings WithFullFolders(MameSettings settings);

// The folder MAME searches for the BIOS: the last -rompath (or -rp) of the
// more options, which MAME takes over ours, else the BIOS folder.
std::string SearchedBiosFolder(const MameSettings& settings);

// The error text for a MAME that ended with `exitCode` (crashed: killed by a
// signal), with MAME's own lines, the noise of a desktop without sound or
// runtime folder left out; for missing files, where MAME looked for them.
std::string MameFailedText(int exitCode, bool crashed, const std::string& output, const MameSettings& settings);

// The text of the dialog's BIOS line for MAME's -verifyroms answer.
std::string BiosCheckText(int exitCode, const std::string& output, const MameSettings& settings);
// MAME's answer on the set of `parent`, asked for a clone that shares all of
// its ROMs (whose own check always says "not found"): the line when MAME
// finds them, else empty.
std::string CloneBiosCheckText(const std::string& output, const MameSettings& settings, const std::string& parent);
// What -verifyroms said of one set: good (or the best available), bad,
// "not found", or none of these.
enum class RomsetState { Found, Wrong, Missing, Unknown };
RomsetState RomsetStateOf(const std::string& output, const std::string& system);

// A program setting with no folder in it, which is looked up on the search
// path; anything else is a path.
bool IsBareProgramName(const std::string& program);

// MAME's program was not found: what was looked for (on the search path, or
// the path itself), and how to get it.
std::string MameMissingText(const std::string& program);
// MAME could not be started at all; `reason` is the system's word.
std::string MameNotStartedText(const std::string& program, const std::string& reason);

// The line added to FunnyMu's "not found" notice when MAME is there.
std::string MameFoundText(const std::string& program);

}  // namespace zel
