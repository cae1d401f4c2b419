// Which emulator starts the games, and how MAME is run: keys of the
// front-end's own "Zelvani.ini" ([Interface] emulator, section [MAME]).
// With none of them in the file, FunnyMu starts the games.
#pragma once

#include <string>

namespace zel {

enum class EmulatorChoice { FunnyMu, Mame };

struct MameSettings {
    EmulatorChoice emulator = EmulatorChoice::FunnyMu;
    // A bare name is looked up on the search path (on Linux also in the
    // games folders); a path is relative to the folder the program started in.
    std::string program;
    std::string system;      // the MAME driver; default "crvision"
    std::string biosFolder;  // MAME's -rompath; empty: MAME's own
    bool window = true;
    bool sound = true;
    std::string options;     // more options, split like a command line
    bool howToPlay = true;   // the note on how to start play, when a game starts
};

// "mame", or "mame.exe" on Windows.
const char* DefaultMameProgram();
inline constexpr const char* kDefaultMameSystem = "crvision";

// Every key read afresh; a missing or empty one takes its default, and
// nothing is written. "emulator" is MAME in any letter case, else FunnyMu;
// "window", "sound" and "howtoplay" are on unless they read 0.
MameSettings ReadMameSettings(const std::string& iniFileName);

// The choice, then each [MAME] key; the first write that fails stops it
// (IniWriteError). The BIOS folder is stored in the form the file can hold.
void SaveMameSettings(const std::string& iniFileName, const MameSettings& settings);

// The how-to-play note's "do not show this again": that key alone.
void SaveMameHowToPlay(const std::string& iniFileName, bool show);

}  // namespace zel
