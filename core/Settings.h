// Where the front-end's own settings file "Zelvani.ini" lies.
#pragma once

#include <string>

namespace zel {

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

}  // namespace zel
