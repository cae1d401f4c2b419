#include "InterfaceSettings.h"

#include "Ini.h"
#include "SettingsKey.h"

#include <optional>

namespace zel {

namespace {

constexpr const char* Section = "Interface";
constexpr TextKey RomPathKey{Section, "rompath", "ROMS/"};
constexpr TextKey FunnyMuPathKey{Section, "funnymupath", "./"};
// Read and written in this spelling; names match without regard to case.
constexpr const char* FirstRunKey = "firstRun";

}  // namespace

void LoadInterfaceSettings(const std::string& iniFileName, InterfaceSettings& settings)
{
    // Both reads come before any write.
    settings = ReadInterfaceSettings(iniFileName);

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
    applyDefault(RomPathKey, settings.RomPath);
    applyDefault(FunnyMuPathKey, settings.FunnyMuPath);
    if (failure)
        throw *failure;
}

InterfaceSettings ReadInterfaceSettings(const std::string& iniFileName)
{
    return {ReadKey(iniFileName, RomPathKey), ReadKey(iniFileName, FunnyMuPathKey)};
}

void SaveInterfaceSettings(const std::string& iniFileName, const InterfaceSettings& settings)
{
    WriteKey(iniFileName, RomPathKey, settings.RomPath);
    WriteKey(iniFileName, FunnyMuPathKey, settings.FunnyMuPath);
}

int ReadFirstRun(const std::string& iniFileName)
{
    return IniReadInteger(iniFileName, Section, FirstRunKey, 1);
}

void ClearFirstRun(const std::string& iniFileName)
{
    IniWriteInteger(iniFileName, Section, FirstRunKey, 0);
}

}  // namespace zel
