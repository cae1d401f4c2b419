// The emulator's settings file "FunnyMu.ini": the six keys the front-end
// reads and writes. Every other section and key of the file stays untouched.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Ini.h"
#include "SettingsKey.h"

namespace zel {

struct EmulatorSettings {
    std::string biosFolder;  // folder of the BIOS images; default "BIOS/"
    std::string biosCv;      // CreatiVision / Wizzard image; default "BIOSCV.ROM"
    std::string biosFv;      // FunVision / Rameses image; default "BIOS.ROM"
    std::string useBios;     // "bios_cv" (item 0, default) or "bios_fv" (item 1)
    std::string romFolder;   // the emulator's ROM folder; default "ROMS/"
    std::string videoMode;   // "windowed" (item 0, default) or "fullscreen" (item 1)
};

// emulatorFolder followed directly by "FunnyMu.ini".
std::string EmulatorIniFileName(const std::string& emulatorFolder);

// The values a settings dialog shows.
enum class EmulatorField { BiosFolder, UseBios, RomFolder, VideoMode };

// What a load gives the dialog: the values as far as the load got, the
// fields it settled for showing, in order, and the write that stopped it.
struct EmulatorSettingsLoad {
    EmulatorSettings values;
    std::vector<EmulatorField> shown;
    std::optional<IniWriteError> writeError;
};

// Reads the six keys in the file's order and completes the file: a missing or
// empty folder or BIOS name, or a choice that is neither of its texts, gets
// its default written back at once. A folder is settled once its default is
// written, a choice as soon as it is read (before its default); the first
// write that fails stops the load, so the later values stay unread and
// unshown.
EmulatorSettingsLoad LoadEmulatorSettings(const std::string& file);

// The first folder the file cannot hold, in the order the dialog checks its
// boxes (the ROM folder, then the BIOS folder).
std::optional<Refusal<EmulatorField>> CheckEmulatorSettings(const std::string& file, const EmulatorSettings& settings);

// Writes, in this order: the BIOS folder, the two BIOS names (always the
// defaults), the ROM folder, UseBios, VideoMode. An empty UseBios or
// VideoMode (no item chosen) leaves its key as it is in the file.
void SaveEmulatorSettings(const std::string& file, const EmulatorSettings& settings);

// The BIOS files FunnyMu.ini of `emulatorFolder` names (bios_cv, then
// bios_fv, in the [Bios] path folder; a relative folder is the emulator
// folder's, where FunnyMu runs), defaults for missing keys; read only.
std::vector<std::string> FunnyMuBiosFiles(const std::string& emulatorFolder);

// The radio item a value selects (1 only for item 1's exact text), and back;
// no item (-1) gives the empty text.
int UseBiosItem(const std::string& useBios);
std::string UseBiosOfItem(int item);
int VideoModeItem(const std::string& videoMode);
std::string VideoModeOfItem(int item);

}  // namespace zel
