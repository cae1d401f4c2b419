// Where the front-end's own settings file "Zelvani.ini" lies.
#pragma once

#include <optional>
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
// The settings file beside a program in appDir: appDir + "Zelvani.ini".
std::string SettingsFileBeside(const std::string& appDir);

// Which system's rules place the file; the table of cases tests both on one.
enum class PlaceRules { Posix, Windows };
#ifdef _WIN32
constexpr PlaceRules kThisSystemsRules = PlaceRules::Windows;
#else
constexpr PlaceRules kThisSystemsRules = PlaceRules::Posix;
#endif

// What decides where "Zelvani.ini" lives; see GatherSettingsPlaceFacts.
struct SettingsPlaceFacts {
    PlaceRules rules = kThisSystemsRules;
    std::string appDir;                       // the program's folder, trailing separator
    bool appDirWritable = false;              // we may create files there
    bool iniBesideProgram = false;            // appDir already holds Zelvani.ini
    // appDir is the bin folder of an install (POSIX), or holds the
    // installer's uninstall.exe (Windows).
    bool installedCopy = false;
    std::optional<std::string> xdgConfigHome; // environment values; nullopt when unset
    std::optional<std::string> home;
    // Owner of UserConfigFolderFromEnvironment(), or of its nearest existing
    // parent; nullopt when unknown.
    std::optional<unsigned> envFolderOwner;
    unsigned effectiveUser = 0;
    std::optional<std::string> passwordHome;  // the effective user's, from the password database
    std::optional<std::string> appData;       // Windows: the roaming application data folder
};

struct SettingsPlace {
    std::string iniFileName;     // empty when there is no place at all
    std::string folderToCreate;  // empty when the file stays beside the program
    std::string failure;         // why there is no place
};

// POSIX: the folder that XDG_CONFIG_HOME, else HOME, names for the file
// ("<base>/zelvani-ui", no trailing '/'); empty when neither is absolute.
std::string UserConfigFolderFromEnvironment(const SettingsPlaceFacts& facts);

// POSIX: a portable copy (its folder writable, or already holding
// Zelvani.ini) keeps the file beside the program. Otherwise it goes to the
// effective user's own config folder: the one the environment names when that
// belongs to the user (root run through su keeps another user's HOME), else
// the one under the password database's home. An installed copy - even one
// root could write into - never falls back to its own folder.
// Windows: an installed copy keeps it in <appData>\Zelvani UI\ and writes
// nothing beside itself. A portable copy keeps it beside itself where it may
// write or the file already is; one in a folder it cannot write (a CD, a
// share) takes the installed copy's place, or stays beside itself when there
// is no application data folder.
SettingsPlace ChooseSettingsPlace(const SettingsPlaceFacts& facts);

// The system's facts about a program in appDir, for ChooseSettingsPlace.
// Asks nothing that writes: on Windows an installed copy's folder is not
// probed for writing.
SettingsPlaceFacts GatherSettingsPlaceFacts(const std::string& appDir);

// The settings file for a program in appDir, decided from the system's
// facts; creates the user's folder (mode 0700) when that is the place. A
// folder that cannot be created surfaces later as the write error naming the
// file. Throws std::runtime_error when there is no place at all.
std::string SettingsFileName(const std::string& appDir);

}  // namespace zel
