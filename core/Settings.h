// The front-end's own settings file "Zelvani.ini".
#pragma once

#include <string>

namespace zel {

constexpr const char* IniSection = "Interface";
constexpr const char* DefaultRomPath = "ROMS/";
constexpr const char* DefaultFunnyMuPath = "./";

// Folder of the running executable with a trailing '/'.
std::string AppDir();
// AppDir() + "Zelvani.ini".
std::string IniFileNameFor(const std::string& appDir);

// Reads "rompath" and "funnymupath"; an empty one gets its default written
// back. A default that cannot be written is still taken into memory, the other
// key is still handled, and then the first IniWriteError is rethrown.
void LoadInterfaceSettings(const std::string& iniFileName, std::string& romPath,
                           std::string& funnyMuPath);

}  // namespace zel
