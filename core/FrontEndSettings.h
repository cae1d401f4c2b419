// The front-end's own settings file "Zelvani.ini": its keys, defaults, and
// who reads and writes them. Section [Interface] holds the two folders, the
// first-run flag and the emulator choice; section [MAME] how MAME is run.
#pragma once

#include <optional>
#include <string>

#include "MameSettings.h"
#include "SettingsKey.h"

namespace zel {

struct FrontEndSettings {
    std::string romFolder;       // used as a prefix; default "ROMS/"
    std::string emulatorFolder;  // default "./"
};

enum class FrontEndField { RomFolder, EmulatorFolder };

// Start-up: reads both folders, then gives each empty one its default, in
// memory and in the file. A default that cannot be written is still taken
// into memory, the other key is still handled, and then the first
// IniWriteError is rethrown.
void LoadFrontEndSettings(const std::string& iniFileName, FrontEndSettings& settings);

// Each showing of the settings dialog: both folders as stored, no default,
// nothing written.
FrontEndSettings ReadFrontEndSettings(const std::string& iniFileName);

// The first folder, in the order saved (and checked by the dialog), that the
// file cannot hold.
std::optional<Refusal<FrontEndField>> CheckFrontEndSettings(const std::string& iniFileName,
                                                            const FrontEndSettings& settings);

// The settings dialog's OK: the ROM folder, then the emulator folder.
void SaveFrontEndSettings(const std::string& iniFileName, const FrontEndSettings& settings);

// The first-run flag, read as an integer; missing or no integer reads as 1.
int ReadFirstRun(const std::string& iniFileName);
// Stores the flag as 0.
void ClearFirstRun(const std::string& iniFileName);

// Which emulator starts the games: MAME in any letter case, anything else
// (or nothing) FunnyMu. Only Configure MAME's OK writes it.
enum class EmulatorChoice { FunnyMu, Mame };
EmulatorChoice ReadEmulatorChoice(const std::string& iniFileName);
void SaveEmulatorChoice(const std::string& iniFileName, EmulatorChoice choice);

enum class MameField { Program, System, BiosFolder, Options };

// Every [MAME] key read afresh; a missing or empty one takes its default,
// and nothing is written. "window" and "sound" are on unless they read 0.
MameSettings ReadMameSettings(const std::string& iniFileName);

// The first value, in the order saved, that the file cannot hold.
std::optional<Refusal<MameField>> CheckMameSettings(const std::string& iniFileName, const MameSettings& settings);

// Each [MAME] key; the first write that fails stops it (IniWriteError). The
// program and the BIOS folder are stored in the form the file can hold.
void SaveMameSettings(const std::string& iniFileName, const MameSettings& settings);

// The how-to-play note's "do not show this again": that key alone.
void SaveMameHowToPlay(const std::string& iniFileName, bool show);

}  // namespace zel
