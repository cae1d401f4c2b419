#include "FrontEndSettings.h"

#include "Ini.h"
#include "SettingsKey.h"

#include <optional>

namespace zel {

namespace {

constexpr const char* kSection = "Interface";
constexpr TextKey kRomFolderKey{kSection, "rompath", "ROMS/"};
constexpr TextKey kEmulatorFolderKey{kSection, "funnymupath", "./"};
// Read and written in this spelling; names match without regard to case.
constexpr const char* kFirstRunKey = "firstRun";

}  // namespace

void LoadFrontEndSettings(const std::string& iniFileName, FrontEndSettings& settings)
{
    // Both reads come before any write.
    settings = ReadFrontEndSettings(iniFileName);

    // A default that cannot be stored still applies for this run, so start-up
    // can go on to fill the list; the caller reports the error.
    std::optional<IniWriteError> failure;
    const auto applyDefault = [&](const TextKey& key, std::string& value) {
        try {
            ApplyDefault(iniFileName, key, value);
        } catch (const IniWriteError& e) {
            if (!failure)
                failure = e;
        }
    };
    applyDefault(kRomFolderKey, settings.romFolder);
    applyDefault(kEmulatorFolderKey, settings.emulatorFolder);
    if (failure)
        throw *failure;
}

FrontEndSettings ReadFrontEndSettings(const std::string& iniFileName)
{
    return {ReadKey(iniFileName, kRomFolderKey), ReadKey(iniFileName, kEmulatorFolderKey)};
}

void SaveFrontEndSettings(const std::string& iniFileName, const FrontEndSettings& settings)
{
    WriteFolderKey(iniFileName, kRomFolderKey, settings.romFolder);
    WriteFolderKey(iniFileName, kEmulatorFolderKey, settings.emulatorFolder);
}

int ReadFirstRun(const std::string& iniFileName)
{
    return IniReadInteger(iniFileName, kSection, kFirstRunKey, 1);
}

void ClearFirstRun(const std::string& iniFileName)
{
    IniWriteInteger(iniFileName, kSection, kFirstRunKey, 0);
}

}  // namespace zel
