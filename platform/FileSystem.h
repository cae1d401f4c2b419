// Questions about the file system that choosing the settings place asks.
#pragma once

#include <optional>
#include <string>

namespace zel::platform {

// Anything (file, folder, link target) exists at path.
bool PathExists(const std::string& path);
// The folder exists and this process may create files in it.
bool IsWritableFolder(const std::string& path);
// Creates path and any missing parents with the given permission bits
// (umask applied). True when the folder exists afterwards.
bool MakeFolders(const std::string& path, unsigned mode);

// The owner of path, or of its nearest existing parent while it is missing:
// whoever owns that folder decides who may make the rest. A symbolic link is
// not followed unless its target has the link's owner. nullopt where the
// system keeps no such owner (Windows) or nothing answers.
std::optional<unsigned> OwnerOfNearestExisting(const std::string& path);
// The process's effective user id (0 on Windows).
unsigned EffectiveUser();
// The effective user's home folder from the password database, whatever HOME
// says; nullopt when there is no entry or it names none (and on Windows).
std::optional<std::string> PasswordDatabaseHome();
// The user's roaming application data folder: %APPDATA%, else the system's
// known folder; nullopt when neither is known (and on POSIX).
std::optional<std::string> RoamingAppDataFolder();

}  // namespace zel::platform
