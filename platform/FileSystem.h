// Questions about the file system that choosing the settings place asks.
#pragma once

#include <string>

namespace zel::platform {

// Anything (file, folder, link target) exists at path.
bool PathExists(const std::string& path);
// The folder exists and this process may create files in it.
bool IsWritableFolder(const std::string& path);
// Creates path and any missing parents with the given permission bits
// (umask applied). True when the folder exists afterwards.
bool MakeFolders(const std::string& path, unsigned mode);

}  // namespace zel::platform
