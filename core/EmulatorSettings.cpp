#include "EmulatorSettings.h"

#include "SettingsKey.h"

namespace zel {

namespace {

constexpr const char* BiosSection = "Bios";
// When the show's default for the BIOS folder creates the section, the header
// is spelled in capitals, as the emulator's own file has it.
constexpr TextKey BiosPathKey{BiosSection, "path", "BIOS/", "BIOS"};
constexpr TextKey BiosCVKey{BiosSection, "bios_cv", "BIOSCV.ROM"};
constexpr TextKey BiosFVKey{BiosSection, "bios_fv", "BIOS.ROM"};
constexpr ChoiceKey UseBiosKey{BiosSection, "usebios", {BiosCVKey.name, BiosFVKey.name}};
constexpr TextKey RomPathKey{"ROMs", "path", "ROMS/"};
constexpr ChoiceKey VideoModeKey{"Video", "mode", {"windowed", "fullscreen"}};

}  // namespace

std::string FunnyMuIniFileNameFor(const std::string& funnyMuPath)
{
    return funnyMuPath + "FunnyMu.ini";
}

void LoadEmulatorSettings(const std::string& file, EmulatorSettings& settings,
                          const std::function<void(EmulatorField)>& show)
{
    const auto text = [&](const TextKey& key, std::string& value) {
        value = ReadKey(file, key);
        ApplyDefault(file, key, value);
    };
    const auto choice = [&](const ChoiceKey& key, std::string& value, EmulatorField field) {
        value = ReadKey(file, key);
        show(field);
        ApplyDefault(file, key, value);
    };
    text(BiosPathKey, settings.BiosPath);
    show(EmulatorField::BiosPath);
    text(BiosCVKey, settings.BiosCV);
    text(BiosFVKey, settings.BiosFV);
    choice(UseBiosKey, settings.UseBios, EmulatorField::UseBios);
    text(RomPathKey, settings.FunnyMuRomPath);
    show(EmulatorField::FunnyMuRomPath);
    choice(VideoModeKey, settings.VideoMode, EmulatorField::VideoMode);
}

void SaveEmulatorSettings(const std::string& file, const EmulatorSettings& settings)
{
    WriteKey(file, BiosPathKey, settings.BiosPath);
    // No choice of BIOS file names is offered: the emulator's own names are written.
    WriteKey(file, BiosCVKey, BiosCVKey.defaultValue);
    WriteKey(file, BiosFVKey, BiosFVKey.defaultValue);
    WriteKey(file, RomPathKey, settings.FunnyMuRomPath);
    WriteKey(file, UseBiosKey, settings.UseBios);
    WriteKey(file, VideoModeKey, settings.VideoMode);
}

int UseBiosItem(const std::string& useBios)
{
    return ItemOf(UseBiosKey, useBios);
}

std::string UseBiosOfItem(int item)
{
    return ValueOfItem(UseBiosKey, item);
}

int VideoModeItem(const std::string& videoMode)
{
    return ItemOf(VideoModeKey, videoMode);
}

std::string VideoModeOfItem(int item)
{
    return ValueOfItem(VideoModeKey, item);
}

}  // namespace zel
