#include "Settings.h"

#include "platform/ExeDir.h"
#include "platform/FileSystem.h"

#include <cstdlib>
#include <optional>
#include <stdexcept>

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
    return FolderOfProgram(platform::ExecutablePath());
}

std::string IniFileNameFor(const std::string& appDir)
{
    return appDir + "Zelvani.ini";
}

// Set by the build from the install layout: the desktop entry that every
// install carries, relative to the program's folder.
#ifndef ZELVANI_DESKTOP_ENTRY_FROM_BIN
#define ZELVANI_DESKTOP_ENTRY_FROM_BIN "../share/applications/org.zelvani_ui.Zelvani.desktop"
#endif

SettingsPlace ChooseSettingsPlace(const SettingsPlaceFacts& facts)
{
    const SettingsPlace beside{IniFileNameFor(facts.appDir), {}};
    if (facts.iniBesideProgram || (facts.appDirWritable && !facts.installedCopy))
        return beside;
    const auto absolute = [](const std::optional<std::string>& v) { return v && !v->empty() && v->front() == '/'; };
    // Without its trailing slashes, so "/" becomes empty and names join with one '/'.
    const auto trimmed = [](std::string path) {
        while (!path.empty() && path.back() == '/')
            path.pop_back();
        return path;
    };
    std::string base;
    if (absolute(facts.xdgConfigHome))
        base = trimmed(*facts.xdgConfigHome);
    else if (absolute(facts.home))
        base = trimmed(*facts.home) + "/.config";
    else
        return beside;  // no user folder to go to; a failed write names this file
    const std::string folder = base + "/zelvani-ui";
    return {folder + "/Zelvani.ini", folder};
}

std::string SettingsFileName(const std::string& appDir)
{
    const auto env = [](const char* name) -> std::optional<std::string> {
        const char* v = std::getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    SettingsPlaceFacts facts;
    facts.appDir = appDir;
    facts.appDirWritable = platform::IsWritableFolder(appDir.empty() ? "." : appDir);
    facts.iniBesideProgram = platform::PathExists(IniFileNameFor(appDir));
    facts.installedCopy = !appDir.empty() && platform::PathExists(appDir + ZELVANI_DESKTOP_ENTRY_FROM_BIN);
    facts.xdgConfigHome = env("XDG_CONFIG_HOME");
    facts.home = env("HOME");
    const SettingsPlace place = ChooseSettingsPlace(facts);
    if (!place.folderToCreate.empty())
        platform::MakeFolders(place.folderToCreate, 0700);
    return place.iniFileName;
}

}  // namespace zel
