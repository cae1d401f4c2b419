#include "Settings.h"

#include "Ini.h"
#include "platform/ExeDir.h"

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

void LoadInterfaceSettings(const std::string& iniFileName, std::string& romPath,
                           std::string& funnyMuPath)
{
    romPath = IniReadString(iniFileName, IniSection, "rompath", "");
    funnyMuPath = IniReadString(iniFileName, IniSection, "funnymupath", "");

    // A default that cannot be stored still applies for this run, so start-up
    // can go on to fill the list; the caller reports the error.
    std::optional<IniWriteError> failure;
    const auto applyDefault = [&](const char* key, std::string& value, const char* fallback) {
        if (!value.empty())
            return;
        try {
            IniWriteString(iniFileName, IniSection, key, fallback);
        } catch (const IniWriteError& e) {
            if (!failure)
                failure = e;
        }
        value = fallback;
    };
    applyDefault("rompath", romPath, DefaultRomPath);
    applyDefault("funnymupath", funnyMuPath, DefaultFunnyMuPath);
    if (failure)
        throw *failure;
}

}  // namespace zel
