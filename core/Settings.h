// The front-end's own settings file "Zelvani.ini".
#pragma once

#include <string>

namespace zel {

constexpr const char* IniSection = "Interface";
constexpr const char* DefaultRomPath = "ROMS/";
constexpr const char* DefaultFunnyMuPath = "./";

// Records the program's first argument, from which AppDir finds the program
// where the system keeps no record of it. Call first thing in main.
void RecordProgramArgument(const char* argv0);

// Folder of the running executable with a trailing '/'. Throws
// std::runtime_error when it cannot be found: the settings file is then
// neither read nor written anywhere else.
std::string AppDir();
// The folder part of the executable's full name `exe`, as AppDir gives it.
std::string FolderOfProgram(const std::string& exe);
// AppDir() + "Zelvani.ini".
std::string IniFileNameFor(const std::string& appDir);

// Reads "rompath" and "funnymupath"; an empty one gets its default written
// back. A default that cannot be written is still taken into memory, the other
// key is still handled, and then the first IniWriteError is rethrown.
void LoadInterfaceSettings(const std::string& iniFileName, std::string& romPath,
                           std::string& funnyMuPath);

}  // namespace zel
