// How MAME is run: the record of section [MAME] of the front-end's own
// "Zelvani.ini", whose store (FrontEndSettings.h) reads and writes it.
#pragma once

#include <string>

namespace zel {

struct MameSettings {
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
constexpr const char* DefaultMameProgram()
{
#ifdef _WIN32
    return "mame.exe";
#else
    return "mame";
#endif
}
inline constexpr const char* kDefaultMameSystem = "crvision";

}  // namespace zel
