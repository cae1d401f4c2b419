// The front-end's own settings file "Zelvani.ini": its keys, defaults, and
// who reads and writes them.
#pragma once

#include <string>

namespace zel {

struct FrontEndSettings {
    std::string romFolder;       // used as a prefix; default "ROMS/"
    std::string emulatorFolder;  // default "./"
};

// Start-up: reads both folders, then gives each empty one its default, in
// memory and in the file. A default that cannot be written is still taken
// into memory, the other key is still handled, and then the first
// IniWriteError is rethrown.
void LoadFrontEndSettings(const std::string& iniFileName, FrontEndSettings& settings);

// Each showing of the settings dialog: both folders as stored, no default,
// nothing written.
FrontEndSettings ReadFrontEndSettings(const std::string& iniFileName);

// The settings dialog's OK: the ROM folder, then the emulator folder.
void SaveFrontEndSettings(const std::string& iniFileName, const FrontEndSettings& settings);

// The first-run flag, read as an integer; missing or no integer reads as 1.
int ReadFirstRun(const std::string& iniFileName);
// Stores the flag as 0.
void ClearFirstRun(const std::string& iniFileName);

}  // namespace zel
