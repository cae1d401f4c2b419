// The emulator's settings file "FunnyMu.ini": the six keys the front-end
// reads and writes. Every other section and key of the file stays untouched.
#pragma once

#include <functional>
#include <string>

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

// Reads the six keys in the file's order and completes the file: a missing or
// empty folder or BIOS name, or a choice that is neither of its texts, gets
// its default written back at once. `show` is told each shown value as soon
// as it is known (a choice before its default is written), so a write that
// fails (IniWriteError, thrown at once) leaves the later ones unshown and
// settings filled only up to that key.
void LoadEmulatorSettings(const std::string& file, EmulatorSettings& settings,
                          const std::function<void(EmulatorField)>& show);

// Writes, in this order: the BIOS folder, the two BIOS names (always the
// defaults), the ROM folder, UseBios, VideoMode. An empty UseBios or
// VideoMode (no item chosen) leaves its key as it is in the file.
void SaveEmulatorSettings(const std::string& file, const EmulatorSettings& settings);

// The radio item a value selects (1 only for item 1's exact text), and back;
// no item (-1) gives the empty text.
int UseBiosItem(const std::string& useBios);
std::string UseBiosOfItem(int item);
int VideoModeItem(const std::string& videoMode);
std::string VideoModeOfItem(int item);

}  // namespace zel
