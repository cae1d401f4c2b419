/*
 * Decides which Zelvani.ini the program uses. SettingsFileName gathers facts about the system,
 * hands them to ChooseSettingsPlace and creates the folder the choice names, if it names one. The
 * choice itself asks the system nothing and depends on the facts alone, so either system's rules
 * can run on any system.
 */
#include "Settings.h"

#include "platform/ExeDir.h"
#include "platform/FileSystem.h"

#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string_view>

namespace zel {

void RecordProgramArgument(const char* argv0)
{
    platform::SetArgv0(argv0);
}

std::string FolderOfProgram(const std::string& exe)
{
#ifdef _WIN32
    const auto sep = exe.find_last_of("/\\");
#else
    const auto sep = exe.rfind('/');
#endif
    // Never a bare name: that would read and create the settings file in
    // whatever the working directory is.
    if (sep == std::string::npos)
        throw std::runtime_error("Unable to find the program's folder");
    return exe.substr(0, sep + 1);
}

std::string AppDir()
{
    // A path without a separator, the empty text included, ends in FolderOfProgram's exception.
    return FolderOfProgram(platform::ExecutablePath());
}

std::string SettingsFileBeside(const std::string& appDir)
{
    return appDir + "Zelvani.ini";
}

// Set by the build from the install layout: the desktop entry that every
// install carries, relative to the program's folder.
#ifndef ZELVANI_DESKTOP_ENTRY_FROM_BIN
#define ZELVANI_DESKTOP_ENTRY_FROM_BIN "../share/applications/org.zelvani_ui.Zelvani.desktop"
#endif

namespace {

std::optional<std::string> Environment(const char* name)
{
    const char* v = std::getenv(name);
    // A variable set to nothing gives an empty string, not nullopt; Absolute turns down both, and
    // relative paths too.
    return v ? std::optional<std::string>(v) : std::nullopt;
}

bool Absolute(const std::optional<std::string>& path)
{
    return path && !path->empty() && path->front() == '/';
}

// Without its trailing separators, so "/" becomes empty and names join with one.
std::string Trimmed(std::string path, const char* separators)
{
    while (!path.empty() && std::string_view(separators).find(path.back()) != std::string_view::npos)
        path.pop_back();
    return path;
}

SettingsPlace InFolder(const std::string& folder, char separator)
{
    // The folder goes in twice, as part of the file's name and as the folder SettingsFileName has
    // to create.
    return {folder + separator + "Zelvani.ini", folder, {}};
}

SettingsPlace ChooseWindowsPlace(const SettingsPlaceFacts& facts)
{
    const SettingsPlace beside{SettingsFileBeside(facts.appDir), {}, {}};
    // The installed test comes first, so an installed copy moves on even with a Zelvani.ini beside
    // it.
    if (!facts.installedCopy && (facts.iniBesideProgram || facts.appDirWritable))
        return beside;
    // A value made only of separators trims to nothing and counts as missing.
    const std::string appData = facts.appData ? Trimmed(*facts.appData, "\\/") : std::string();
    if (appData.empty()) {
        if (facts.installedCopy)
            return {{}, {}, "no application data folder"};
        return beside;  // a portable copy in a read-only folder: a failed write names this file
    }
    return InFolder(appData + "\\Zelvani UI", '\\');
}

}  // namespace

std::string UserConfigFolderFromEnvironment(const SettingsPlaceFacts& facts)
{
    // "/cfg/" gives "/cfg/zelvani-ui"; "/" trims to empty text and gives "/zelvani-ui", without a
    // doubled slash.
    if (Absolute(facts.xdgConfigHome))
        return Trimmed(*facts.xdgConfigHome, "/") + "/zelvani-ui";
    if (Absolute(facts.home))
        return Trimmed(*facts.home, "/") + "/.config/zelvani-ui";
    return {};
}

SettingsPlace ChooseSettingsPlace(const SettingsPlaceFacts& facts)
{
    if (facts.rules == PlaceRules::Windows)
        return ChooseWindowsPlace(facts);
    const SettingsPlace beside{SettingsFileBeside(facts.appDir), {}, {}};
    // Here a file already beside the program decides for an installed copy too; a writable folder
    // counts only for a portable one.
    if (facts.iniBesideProgram || (facts.appDirWritable && !facts.installedCopy))
        return beside;
    const std::string fromEnvironment = UserConfigFolderFromEnvironment(facts);
    // An unknown owner is nullopt, which equals no user, so the folder is passed over. With
    // effective user 0 and a folder owned by 1000, the password database's home is tried next.
    if (!fromEnvironment.empty() && facts.envFolderOwner == facts.effectiveUser)
        return InFolder(fromEnvironment, '/');
    if (Absolute(facts.passwordHome))
        return InFolder(Trimmed(*facts.passwordHome, "/") + "/.config/zelvani-ui", '/');
    if (facts.installedCopy)
        return {{}, {}, "no home folder"};
    return beside;  // a portable copy in a read-only folder: a failed write names this file
}

SettingsPlaceFacts GatherSettingsPlaceFacts(const std::string& appDir)
{
    SettingsPlaceFacts facts;
    facts.appDir = appDir;
    // With an empty appDir the marker would be looked up in the working directory, so that case
    // counts as portable. This must be set before appDirWritable, whose probe depends on it.
    facts.installedCopy = !appDir.empty()
        && platform::PathExists(appDir
                                + (facts.rules == PlaceRules::Windows ? "uninstall.exe"
                                                                       : ZELVANI_DESKTOP_ENTRY_FROM_BIN));
    // On Windows only creating a file tells whether we may.
    facts.appDirWritable = !facts.installedCopy && platform::IsWritableFolder(appDir.empty() ? "." : appDir);
    facts.iniBesideProgram = platform::PathExists(SettingsFileBeside(appDir));
    if (facts.rules == PlaceRules::Windows) {
        facts.appData = platform::RoamingAppDataFolder();
        // The remaining facts keep their defaults; the Windows rules read none of them.
        return facts;
    }
    facts.xdgConfigHome = Environment("XDG_CONFIG_HOME");
    facts.home = Environment("HOME");
    // Needs xdgConfigHome and home filled in above. The choice calls the same function, so the
    // owner found here belongs to the folder it will judge.
    const std::string fromEnvironment = UserConfigFolderFromEnvironment(facts);
    if (!fromEnvironment.empty())
        facts.envFolderOwner = platform::OwnerOfNearestExisting(fromEnvironment);
    facts.effectiveUser = platform::EffectiveUser();
    facts.passwordHome = platform::PasswordDatabaseHome();
    return facts;
}

std::string SettingsFileName(const std::string& appDir)
{
    const SettingsPlace place = ChooseSettingsPlace(GatherSettingsPlaceFacts(appDir));
    // Tested before any folder is made; failure then holds the reason, such as "no home folder".
    if (place.iniFileName.empty())
        throw std::runtime_error("Unable to find a folder for the settings: " + place.failure);
    if (!place.folderToCreate.empty())
        platform::MakeFolders(place.folderToCreate, 0700);
    return place.iniFileName;
}

}  // namespace zel
