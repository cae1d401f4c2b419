/*
 * Maps the emulator's ini file to EmulatorSettings and back through a fixed set of key
 * descriptions, which hold section, name and default in one place. Loading may also write, since
 * it fills in defaults, while FunnyMuBiosFiles reads the same keys without changing the file.
 * Checking is separate from saving: SaveEmulatorSettings does not call CheckEmulatorSettings
 * itself.
 */
#include "EmulatorSettings.h"

#include "SettingsKey.h"
#include "platform/WinPath.h"
#include "platform/WorkDir.h"

namespace zel {

namespace {

constexpr const char* kBiosSection = "Bios";
// When the show's default for the BIOS folder creates the section, the header
// is spelled in capitals, as the emulator's own file has it.
constexpr TextKey kBiosFolderKey{
    .section = kBiosSection, .name = "path", .defaultValue = "BIOS/", .createdSection = "BIOS", .path = true};
constexpr TextKey kBiosCvKey{kBiosSection, "bios_cv", "BIOSCV.ROM"};
constexpr TextKey kBiosFvKey{kBiosSection, "bios_fv", "BIOS.ROM"};
// The choices are the names of the two keys above, not file names: usebios=bios_fv points to the
// image named under bios_fv.
constexpr ChoiceKey kUseBiosKey{kBiosSection, "usebios", {kBiosCvKey.name, kBiosFvKey.name}};
constexpr TextKey kRomFolderKey{.section = "ROMs", .name = "path", .defaultValue = "ROMS/", .path = true};
constexpr ChoiceKey kVideoModeKey{"Video", "mode", {"windowed", "fullscreen"}};

}  // namespace

std::string EmulatorIniFileName(const std::string& emulatorFolder)
{
    return emulatorFolder + "FunnyMu.ini";
}

EmulatorSettingsLoad LoadEmulatorSettings(const std::string& file)
{
    EmulatorSettingsLoad load;
    EmulatorSettings& values = load.values;
    const auto text = [&](const TextKey& key, std::string& value) {
        value = ReadKey(file, key);
        ApplyDefault(file, key, value);
    };
    // The field is recorded before ApplyDefault because that call may throw, and a choice counts
    // as shown even then.
    const auto choice = [&](const ChoiceKey& key, std::string& value, EmulatorField field) {
        value = ReadKey(file, key);
        load.shown.push_back(field);
        ApplyDefault(file, key, value);
    };
    try {
        text(kBiosFolderKey, values.biosFolder);
        load.shown.push_back(EmulatorField::BiosFolder);
        text(kBiosCvKey, values.biosCv);
        text(kBiosFvKey, values.biosFv);
        choice(kUseBiosKey, values.useBios, EmulatorField::UseBios);
        text(kRomFolderKey, values.romFolder);
        load.shown.push_back(EmulatorField::RomFolder);
        choice(kVideoModeKey, values.videoMode, EmulatorField::VideoMode);
    } catch (const IniWriteError& e) {
        // If writing the default of bios_fv throws, for example, shown holds just BiosFolder, and
        // useBios, romFolder and videoMode are still empty.
        load.writeError = e;
    }
    return load;
}

std::optional<Refusal<EmulatorField>> CheckEmulatorSettings(const std::string& file, const EmulatorSettings& settings)
{
    // The list order decides which refusal is reported first. Only the folders are listed, as the
    // BIOS names are saved from the constants above.
    return FirstRefusal<EmulatorField>(file, {{EmulatorField::RomFolder, kRomFolderKey, settings.romFolder},
                                              {EmulatorField::BiosFolder, kBiosFolderKey, settings.biosFolder}});
}

void SaveEmulatorSettings(const std::string& file, const EmulatorSettings& settings)
{
    // No exception is caught here, so one thrown by a later WriteKey leaves the earlier keys
    // already processed.
    WriteKey(file, kBiosFolderKey, settings.biosFolder);
    // No choice of BIOS file names is offered: the emulator's own names are written.
    WriteKey(file, kBiosCvKey, kBiosCvKey.defaultValue);
    WriteKey(file, kBiosFvKey, kBiosFvKey.defaultValue);
    WriteKey(file, kRomFolderKey, settings.romFolder);
    WriteKey(file, kUseBiosKey, settings.useBios);
    WriteKey(file, kVideoModeKey, settings.videoMode);
}

std::vector<std::string> FunnyMuBiosFiles(const std::string& emulatorFolder)
{
    const std::string file = EmulatorIniFileName(emulatorFolder);
    // The result is never empty, since each key read here has a non-empty default. The
    // folder.front() call below relies on that.
    const auto read = [&](const TextKey& key) {
        std::string value = ReadKey(file, key);
        return value.empty() ? std::string(key.defaultValue) : value;
    };
    std::string folder = read(kBiosFolderKey);
#ifdef _WIN32
    const bool rooted = platform::WinRootLength(folder) > 0;
#else
    const bool rooted = folder.front() == '/';
#endif
    // With the default "BIOS/", the images are looked for in that folder below emulatorFolder; a
    // rooted path is used as it stands.
    if (!rooted)
        folder = platform::JoinPath(emulatorFolder, folder);
    return {platform::JoinPath(folder, read(kBiosCvKey)), platform::JoinPath(folder, read(kBiosFvKey))};
}

int UseBiosItem(const std::string& useBios)
{
    return ItemOf(kUseBiosKey, useBios);
}

std::string UseBiosOfItem(int item)
{
    return ValueOfItem(kUseBiosKey, item);
}

int VideoModeItem(const std::string& videoMode)
{
    // Item numbers follow the order of the texts in kVideoModeKey, so reordering them would change
    // which radio item a stored value selects.
    return ItemOf(kVideoModeKey, videoMode);
}

std::string VideoModeOfItem(int item)
{
    return ValueOfItem(kVideoModeKey, item);
}

}  // namespace zel
