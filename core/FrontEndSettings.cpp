/*
 * Maps the front-end's settings to keys of one ini file, whose name each function is given. The
 * key constants join the halves: a reader, its check and its writer use the same constant, so
 * section, name and default cannot drift apart. Nothing is cached here, and a setting reaches the
 * file through a write of its own. A caller that wants no half-stored set therefore runs the Check
 * function before the matching Save function.
 */
#include "FrontEndSettings.h"

#include <optional>

#include "Ini.h"

namespace zel {

namespace {

// Every key of Zelvani.ini, spelled once.
constexpr const char* kInterface = "Interface";
constexpr TextKey kRomFolderKey{.section = kInterface, .name = "rompath", .defaultValue = "ROMS/", .path = true};
constexpr TextKey kEmulatorFolderKey{.section = kInterface, .name = "funnymupath", .defaultValue = "./", .path = true};
// Read and written in this spelling; names match without regard to case.
constexpr IntegerKey kFirstRunKey{kInterface, "firstRun", 1};
// The order of the names matters: ReadEmulatorChoice and SaveEmulatorChoice both take item 0 as
// FunnyMu and item 1 as MAME.
constexpr ChoiceKey kEmulatorKey{kInterface, "emulator", {"FunnyMu", "MAME"}, true};

constexpr const char* kMame = "MAME";
constexpr TextKey kMameProgramKey{
    .section = kMame, .name = "program", .defaultValue = DefaultMameProgram(), .path = true};
constexpr TextKey kMameSystemKey{.section = kMame, .name = "system", .defaultValue = kDefaultMameSystem};
constexpr TextKey kMameBiosFolderKey{.section = kMame, .name = "biospath", .path = true};
constexpr IntegerKey kMameWindowKey{kMame, "window", 1};
constexpr IntegerKey kMameSoundKey{kMame, "sound", 1};
constexpr TextKey kMameOptionsKey{.section = kMame, .name = "options"};
constexpr IntegerKey kMameHowToPlayKey{kMame, "howtoplay", 1};

}  // namespace

void LoadFrontEndSettings(const std::string& iniFileName, FrontEndSettings& settings)
{
    // Both reads come before any write.
    settings = ReadFrontEndSettings(iniFileName);

    // A default that cannot be stored still applies for this run, so start-up
    // can go on to fill the list; the caller reports the error.
    std::optional<IniWriteError> failure;
    // Catches the write error per key, so a failure on the ROM folder does not keep the emulator
    // folder from getting its default.
    const auto applyDefault = [&](const TextKey& key, std::string& value) {
        try {
            ApplyDefault(iniFileName, key, value);
        } catch (const IniWriteError& e) {
            // With a read-only file both writes may fail; the first error is kept, which is the
            // ROM folder's.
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
    // Filled by position: both members are strings, so a swapped order would still compile and
    // exchange the folders.
    return {ReadKey(iniFileName, kRomFolderKey), ReadKey(iniFileName, kEmulatorFolderKey)};
}

std::optional<Refusal<FrontEndField>> CheckFrontEndSettings(const std::string& iniFileName,
                                                            const FrontEndSettings& settings)
{
    return FirstRefusal<FrontEndField>(iniFileName, {{FrontEndField::RomFolder, kRomFolderKey, settings.romFolder},
                                                     {FrontEndField::EmulatorFolder, kEmulatorFolderKey,
                                                      settings.emulatorFolder}});
}

void SaveFrontEndSettings(const std::string& iniFileName, const FrontEndSettings& settings)
{
    // Two separate writes: when the second one throws, the new ROM folder is already in the file.
    WriteKey(iniFileName, kRomFolderKey, settings.romFolder);
    WriteKey(iniFileName, kEmulatorFolderKey, settings.emulatorFolder);
}

int ReadFirstRun(const std::string& iniFileName)
{
    return ReadKey(iniFileName, kFirstRunKey);
}

void ClearFirstRun(const std::string& iniFileName)
{
    WriteKey(iniFileName, kFirstRunKey, 0);
}

EmulatorChoice ReadEmulatorChoice(const std::string& iniFileName)
{
    // The test is for MAME's item alone, so an unknown emulator name falls to FunnyMu instead of
    // failing.
    return ItemOf(kEmulatorKey, ReadKey(iniFileName, kEmulatorKey)) == 1 ? EmulatorChoice::Mame
                                                                          : EmulatorChoice::FunnyMu;
}

void SaveEmulatorChoice(const std::string& iniFileName, EmulatorChoice choice)
{
    WriteKey(iniFileName, kEmulatorKey, ValueOfItem(kEmulatorKey, choice == EmulatorChoice::Mame ? 1 : 0));
}

MameSettings ReadMameSettings(const std::string& iniFileName)
{
    MameSettings settings;
    // Program and system have a default to fall back on when stored empty; the BIOS folder and the
    // options have none set and may stay empty.
    settings.program = ReadKeyOrDefault(iniFileName, kMameProgramKey);
    settings.system = ReadKeyOrDefault(iniFileName, kMameSystemKey);
    settings.biosFolder = ReadKey(iniFileName, kMameBiosFolderKey);
    // Any number but 0 counts as on, so 2 or -1 reads as true and is stored as 1 by the next save.
    settings.window = ReadKey(iniFileName, kMameWindowKey) != 0;
    settings.sound = ReadKey(iniFileName, kMameSoundKey) != 0;
    settings.options = ReadKey(iniFileName, kMameOptionsKey);
    settings.howToPlay = ReadKey(iniFileName, kMameHowToPlayKey) != 0;
    return settings;
}

std::optional<Refusal<MameField>> CheckMameSettings(const std::string& iniFileName, const MameSettings& settings)
{
    // The three switches are not checked, since they are stored as a plain 0 or 1; the four texts
    // can hold characters the file's character set lacks.
    return FirstRefusal<MameField>(iniFileName, {{MameField::Program, kMameProgramKey, settings.program},
                                                 {MameField::System, kMameSystemKey, settings.system},
                                                 {MameField::BiosFolder, kMameBiosFolderKey, settings.biosFolder},
                                                 {MameField::Options, kMameOptionsKey, settings.options}});
}

void SaveMameSettings(const std::string& iniFileName, const MameSettings& settings)
{
    // There is no rollback: if the write of the BIOS folder throws, program and system are already
    // new while the window, sound, options and how-to-play keys keep their old values.
    WriteKey(iniFileName, kMameProgramKey, settings.program);
    WriteKey(iniFileName, kMameSystemKey, settings.system);
    WriteKey(iniFileName, kMameBiosFolderKey, settings.biosFolder);
    WriteKey(iniFileName, kMameWindowKey, settings.window ? 1 : 0);
    WriteKey(iniFileName, kMameSoundKey, settings.sound ? 1 : 0);
    WriteKey(iniFileName, kMameOptionsKey, settings.options);
    SaveMameHowToPlay(iniFileName, settings.howToPlay);
}

void SaveMameHowToPlay(const std::string& iniFileName, bool show)
{
    WriteKey(iniFileName, kMameHowToPlayKey, show ? 1 : 0);
}

}  // namespace zel
