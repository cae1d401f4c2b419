// Where the front-end's own settings file "Zelvani.ini" lies.
#pragma once

#include <string>

namespace zel {

// Folder of the running executable with a trailing '/'.
std::string AppDir();
// AppDir() + "Zelvani.ini".
std::string IniFileNameFor(const std::string& appDir);

}  // namespace zel
