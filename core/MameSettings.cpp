/*
 * Moves the MAME settings between the ini file and a MameSettings record. Reading fills gaps with
 * defaults, so a missing file section still gives a usable record; writing puts every field back
 * under the same keys. The choice of emulator lives in the Interface section, the rest in the MAME
 * section.
 */
#include "MameSettings.h"

#include "Ini.h"
#include "PathForm.h"
#include "platform/AsciiCase.h"

namespace zel {

namespace {

constexpr const char* kMameSection = "MAME";
constexpr const char* kInterfaceSection = "Interface";
constexpr const char* kEmulatorKey = "emulator";
constexpr const char* kMameChoice = "MAME";
constexpr const char* kFunnyMuChoice = "FunnyMu";
constexpr const char* kHowToPlayKey = "howtoplay";

// A key that is present but empty gets the default as well, so program and system don't come back
// empty.
std::string ReadText(const std::string& file, const char* key, const char* defaultValue)
{
    std::string value = IniReadString(file, kMameSection, key, "");
    return value.empty() ? std::string(defaultValue) : value;
}

}  // namespace

const char* DefaultMameProgram()
{
#ifdef _WIN32
    return "mame.exe";
#else
    return "mame";
#endif
}

MameSettings ReadMameSettings(const std::string& iniFileName)
{
    MameSettings settings;
    // Letter case is ignored, and anything other than "MAME", including no entry, selects FunnyMu.
    settings.emulator = EqualNoCase(IniReadString(iniFileName, kInterfaceSection, kEmulatorKey, ""), kMameChoice)
                            ? EmulatorChoice::Mame
                            : EmulatorChoice::FunnyMu;
    settings.program = ReadText(iniFileName, "program", DefaultMameProgram());
    settings.system = ReadText(iniFileName, "system", kDefaultMameSystem);
    // Read without ReadText because empty has a meaning of its own here: MAME's own BIOS folder.
    settings.biosFolder = IniReadString(iniFileName, kMameSection, "biospath", "");
    // Any number but 0 means on, so a stored 2 reads as true and is saved back as 1. The default 1
    // matches the record's own.
    settings.window = IniReadInteger(iniFileName, kMameSection, "window", 1) != 0;
    settings.sound = IniReadInteger(iniFileName, kMameSection, "sound", 1) != 0;
    settings.options = IniReadString(iniFileName, kMameSection, "options", "");
    settings.howToPlay = IniReadInteger(iniFileName, kMameSection, kHowToPlayKey, 1) != 0;
    return settings;
}

void SaveMameSettings(const std::string& iniFileName, const MameSettings& settings)
{
    IniWriteString(iniFileName, kInterfaceSection, kEmulatorKey,
                   settings.emulator == EmulatorChoice::Mame ? kMameChoice : kFunnyMuChoice);
    // The program may be a path, so like the BIOS folder it goes through StorableFolder, which can
    // swap in a short name on Windows when the file's character set can't hold it.
    IniWriteString(iniFileName, kMameSection, "program", StorableFolder(iniFileName, settings.program));
    IniWriteString(iniFileName, kMameSection, "system", settings.system);
    IniWriteString(iniFileName, kMameSection, "biospath", StorableFolder(iniFileName, settings.biosFolder));
    IniWriteInteger(iniFileName, kMameSection, "window", settings.window ? 1 : 0);
    IniWriteInteger(iniFileName, kMameSection, "sound", settings.sound ? 1 : 0);
    IniWriteString(iniFileName, kMameSection, "options", settings.options);
    SaveMameHowToPlay(iniFileName, settings.howToPlay);
}

// Writes this one key alone, so the note can be switched on or off without saving the other
// settings.
void SaveMameHowToPlay(const std::string& iniFileName, bool show)
{
    IniWriteInteger(iniFileName, kMameSection, kHowToPlayKey, show ? 1 : 0);
}

}  // namespace zel
