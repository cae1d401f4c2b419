// The settings records on their own, without a window: what a load
// completes, what a save writes, what a check refuses before any write, and
// how choices map to radio items.
#include "core/EmulatorSettings.h"
#include "core/Ini.h"
#include "core/FrontEndSettings.h"
#include "helpers/Guards.h"
#include "helpers/TestFiles.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

namespace zel {
namespace {

using test::TempDir;

// The file that loading leaves behind when none existed, byte for byte. A change to a default or
// to the order of the keys has to be made here as well.
const std::string kNewEmulatorFile =
    "[BIOS]\npath=BIOS/\nbios_cv=BIOSCV.ROM\nbios_fv=BIOS.ROM\nusebios=bios_cv\n"
    "[ROMs]\npath=ROMS/\n"
    "[Video]\nmode=windowed\n";

// The order in which a load reports values. The two BIOS file names are loaded too but have no
// field in this list, so six values give four reports.
const std::vector<EmulatorField> kAllFields = {EmulatorField::BiosFolder, EmulatorField::UseBios,
                                               EmulatorField::RomFolder, EmulatorField::VideoMode};

TEST(EmulatorSettings, LoadCompletesAMissingFileInOrderAndShowsEachValue)
{
    TempDir dir;
    const std::string file = EmulatorIniFileName(dir.path());
    EXPECT_EQ(file, dir.path() + "FunnyMu.ini");
    const EmulatorSettingsLoad load = LoadEmulatorSettings(file);
    // The load itself created this file: reading a missing key also stores its default.
    EXPECT_EQ(test::ReadFile(file), kNewEmulatorFile);
    const EmulatorSettings& s = load.values;
    EXPECT_EQ(s.biosFolder, "BIOS/");
    EXPECT_EQ(s.biosCv, "BIOSCV.ROM");
    EXPECT_EQ(s.biosFv, "BIOS.ROM");
    EXPECT_EQ(s.useBios, "bios_cv");
    EXPECT_EQ(s.romFolder, "ROMS/");
    EXPECT_EQ(s.videoMode, "windowed");
    EXPECT_EQ(load.shown, kAllFields);
    EXPECT_FALSE(load.writeError);
}

// The folder text as stored, then the file name: no separator is added and
// a relative folder stays relative (to the working directory).
TEST(EmulatorSettings, FileNameIsTheFolderTextFollowedDirectlyByFunnyMuIni)
{
    const std::pair<const char*, const char*> cases[] = {
        {"", "FunnyMu.ini"},
        {"emu/", "emu/FunnyMu.ini"},
        {"/opt/emu", "/opt/emuFunnyMu.ini"},
        {"C:\\Emu\\", "C:\\Emu\\FunnyMu.ini"},
    };
    for (const auto& [folder, file] : cases)
        EXPECT_EQ(EmulatorIniFileName(folder), file) << folder;
}

TEST(EmulatorSettings, ChoicesAreRecognisedOnlyAsSpelled)
{
    // The After members hold what is expected both in the loaded values and in the file: text that
    // differs in case or spacing is replaced by the default in both places.
    struct Case {
        std::string usebios, mode, usebiosAfter, modeAfter;
    };
    const Case cases[] = {
        {"bios_fv", "fullscreen", "bios_fv", "fullscreen"},
        {"BIOS_FV", "Fullscreen", "bios_cv", "windowed"},
        {"bios_cv", "full screen", "bios_cv", "windowed"},
    };
    // The section is spelled [bios] here, unlike the [BIOS] a new file gets. The expected file
    // keeps that spelling and gains no second section, so sections are found without regard to
    // case.
    const auto content = [](const std::string& usebios, const std::string& mode) {
        return "[bios]\npath=B/\nbios_cv=CV\nbios_fv=FV\nusebios=" + usebios + "\n[ROMs]\npath=R/\n[Video]\nmode=" + mode
            + "\n";
    };
    for (const Case& c : cases) {
        TempDir dir;
        const std::string file = dir.file("FunnyMu.ini");
        test::WriteFile(file, content(c.usebios, c.mode));
        const EmulatorSettingsLoad load = LoadEmulatorSettings(file);
        const EmulatorSettings& s = load.values;
        EXPECT_EQ(load.shown, kAllFields);
        EXPECT_EQ(s.useBios, c.usebiosAfter) << c.usebios;
        EXPECT_EQ(s.videoMode, c.modeAfter) << c.mode;
        EXPECT_EQ(s.biosCv, "CV");
        EXPECT_EQ(test::ReadFile(file), content(c.usebiosAfter, c.modeAfter)) << c.usebios << " / " << c.mode;
    }
}

TEST(EmulatorSettings, AWriteThatFailsStopsTheLoadAtThatKey)
{
    TempDir dir;
    // The parent folder does not exist, so the very first write fails, the one for the BIOS
    // folder's default.
    const std::string file = dir.file("missing/FunnyMu.ini");
    const EmulatorSettingsLoad load = LoadEmulatorSettings(file);
    ASSERT_TRUE(load.writeError);
    EXPECT_EQ(std::string(load.writeError->what()), "Unable to write to " + file + "\nNo such file or directory");
    EXPECT_EQ(load.values.biosFolder, "BIOS/");  // the default is taken before it is written
    // A folder is reported after its default has been stored, so the failed write leaves the list
    // empty. Choices behave differently, as the next test shows.
    EXPECT_TRUE(load.shown.empty());
    EXPECT_EQ(load.values.romFolder, "");  // never reached: not even its default
}

// A choice is shown as read, before its default is written: a write that
// fails there still shows it, and the next value is neither read nor shown.
TEST(EmulatorSettings, AChoiceIsShownAsReadBeforeItsDefaultIsWritten)
{
    TempDir dir;
    const std::string file = dir.file("FunnyMu.ini");
    // BIOS_FV is the first value that needs a write: the keys before it are present, so the load
    // reaches it without touching the file.
    const std::string content = "[Bios]\npath=B/\nbios_cv=CV\nbios_fv=FV\nusebios=BIOS_FV\n[ROMs]\npath=R/\n";
    test::WriteFile(file, content);
    if (!test::CanMakeImmutable(dir.path()))
        GTEST_SKIP() << "cannot set the immutable attribute here (no CAP_LINUX_IMMUTABLE)";
    // An immutable file can still be read but refuses writes, even from root, which plain
    // permission bits would not ensure. The load therefore gets as far as usebios and fails when
    // it stores the default.
    test::ImmutableGuard immutable(file);
    ASSERT_TRUE(immutable.on());
    const EmulatorSettingsLoad load = LoadEmulatorSettings(file);
    ASSERT_TRUE(load.writeError);
    EXPECT_EQ(std::string(load.writeError->what()), "Unable to write to " + file + "\nOperation not permitted");
    // UseBios is listed although its write failed, while RomFolder is missing and its value stays
    // empty even though the file holds path=R/.
    EXPECT_EQ(load.shown, (std::vector<EmulatorField>{EmulatorField::BiosFolder, EmulatorField::UseBios}));
    EXPECT_EQ(load.values.biosFolder, "B/");
    EXPECT_EQ(load.values.useBios, "BIOS_FV");  // as read: its default could not be stored
    EXPECT_EQ(load.values.romFolder, "");
    immutable.Lift();
    EXPECT_EQ(test::ReadFile(file), content);
}

TEST(EmulatorSettings, SaveWritesTheSixKeysAndTheFixedBiosNames)
{
    TempDir dir;
    const std::string file = dir.file("FunnyMu.ini");
    test::WriteFile(file, "[Bios]\nbios_cv=OTHER.ROM\nextra=1\n[Sound]\nvolume=7\n");
    // The two BIOS file names given here are not saved; the expected file has BIOSCV.ROM and
    // BIOS.ROM in their place.
    EmulatorSettings s{"B/", "MINE.ROM", "MINEFV.ROM", "bios_fv", "R/", "fullscreen"};
    SaveEmulatorSettings(file, s);
    // An existing key is changed where it stands, new keys go to the end of their section, here
    // after extra=1 and before [Sound], and new sections go to the end of the file. Unrelated keys
    // survive.
    EXPECT_EQ(test::ReadFile(file),
              "[Bios]\nbios_cv=BIOSCV.ROM\nextra=1\npath=B/\nbios_fv=BIOS.ROM\nusebios=bios_fv\n[Sound]\nvolume=7\n"
              "[ROMs]\npath=R/\n[Video]\nmode=fullscreen\n");
}

TEST(EmulatorSettings, AChoiceLeftEmptyKeepsItsKeyAsItIs)
{
    TempDir dir;
    // Run once with the choices already stored and once with an empty file: an empty choice must
    // neither overwrite a key nor create one.
    for (const std::string& before : {std::string("[Bios]\nusebios=bios_cv\n[Video]\nmode=windowed\n"), std::string()}) {
        const std::string file = dir.file("FunnyMu.ini");
        test::WriteFile(file, before);
        SaveEmulatorSettings(file, EmulatorSettings{"B/", "", "", "", "R/", ""});
        // The default "(none)" tells a missing key from one stored with an empty value, which
        // would read back differently.
        EXPECT_EQ(IniReadString(file, "Bios", "usebios", "(none)"), before.empty() ? "(none)" : "bios_cv");
        EXPECT_EQ(IniReadString(file, "Video", "mode", "(none)"), before.empty() ? "(none)" : "windowed");
        EXPECT_EQ(IniReadString(file, "ROMs", "path", ""), "R/");
    }
}

TEST(EmulatorSettings, RadioItemsMapToTheirTexts)
{
    struct Case {
        int item;
        std::string useBios, videoMode;
    };
    // Item -1 gives an empty text, which a save then leaves out, as the test above shows. It is
    // not mapped back, because an empty text selects item 0 and the round trip would not return
    // -1.
    const Case cases[] = {{0, "bios_cv", "windowed"}, {1, "bios_fv", "fullscreen"}, {-1, "", ""}};
    for (const Case& c : cases) {
        EXPECT_EQ(UseBiosOfItem(c.item), c.useBios);
        EXPECT_EQ(VideoModeOfItem(c.item), c.videoMode);
        if (c.item >= 0) {
            EXPECT_EQ(UseBiosItem(c.useBios), c.item);
            EXPECT_EQ(VideoModeItem(c.videoMode), c.item);
        }
    }
    // Anything but item 1's exact text selects item 0.
    for (const std::string other : {"", "BIOS_FV", "Fullscreen", "x"}) {
        EXPECT_EQ(UseBiosItem(other), 0) << other;
        EXPECT_EQ(VideoModeItem(other), 0) << other;
    }
}

// What a refusal names: the field, or none; and the reason, for a line break.
template <class Field>
void ExpectRefusal(const std::optional<Refusal<Field>>& refusal, std::optional<Field> field, const std::string& what)
{
    // Both sides must agree on whether there is a refusal before it is dereferenced. The ASSERT
    // leaves just this helper, so the caller's loop goes on with its next case.
    ASSERT_EQ(refusal.has_value(), field.has_value()) << what;
    if (!field)
        return;
    EXPECT_EQ(refusal->field, *field) << what;
    EXPECT_EQ(refusal->reason, "a settings file cannot hold a line break") << what;
}

// Each store checks a dialog's values in the order the dialog checks its
// boxes and names the first its file cannot hold; checking writes nothing.
TEST(SettingsChecks, TheFirstValueTheFileCannotHoldIsNamed)
{
    TempDir dir;
    const std::string ini = dir.file("Zelvani.ini"), emu = dir.file("FunnyMu.ini");
    // Three kinds of line break: a newline at the end, a lone carriage return, and a CR LF pair in
    // the middle of the text.
    const std::string pasted = "/media/roms/\n", cr = "C:\\bios\r", inside = "a\r\nb";

    const std::pair<FrontEndSettings, std::optional<FrontEndField>> frontEnd[] = {
        {{"ROMS/", "./"}, std::nullopt},
        {{"ROMS/", ""}, std::nullopt},
        {{pasted, "./"}, FrontEndField::RomFolder},
        {{"ROMS/", cr}, FrontEndField::EmulatorFolder},
        {{inside, pasted}, FrontEndField::RomFolder},
    };
    for (const auto& [settings, field] : frontEnd)
        ExpectRefusal(CheckFrontEndSettings(ini, settings), field,
                      settings.romFolder + " | " + settings.emulatorFolder);

    const auto emulator = [](std::string bios, std::string roms) {
        return EmulatorSettings{std::move(bios), "BIOSCV.ROM", "BIOS.ROM", "bios_cv", std::move(roms), "windowed"};
    };
    // With both folders unusable the ROM folder is named, although the BIOS folder comes first in
    // the struct and in the load order. The order of checks is thus a rule of its own and must not
    // be derived from either.
    const std::pair<EmulatorSettings, std::optional<EmulatorField>> funnyMu[] = {
        {emulator("BIOS/", "ROMS/"), std::nullopt},
        {emulator("BIOS/", pasted), EmulatorField::RomFolder},
        {emulator(cr, "ROMS/"), EmulatorField::BiosFolder},
        {emulator(cr, pasted), EmulatorField::RomFolder},
    };
    for (const auto& [settings, field] : funnyMu)
        ExpectRefusal(CheckEmulatorSettings(emu, settings), field, settings.biosFolder + " | " + settings.romFolder);

    const auto mame = [](std::string program, std::string system, std::string bios, std::string options) {
        MameSettings s;
        s.program = std::move(program);
        s.system = std::move(system);
        s.biosFolder = std::move(bios);
        s.options = std::move(options);
        return s;
    };
    // The last case has two bad values and expects the BIOS folder, so that one is checked before
    // the options.
    const std::pair<MameSettings, std::optional<MameField>> mameCases[] = {
        {mame("mame", "crvision", "", ""), std::nullopt},
        {mame("/usr/games/mame\n", "crvision", "", ""), MameField::Program},
        {mame("mame", "crv\nision", "", ""), MameField::System},
        {mame("mame", "crvision", pasted, "-speed 2"), MameField::BiosFolder},
        {mame("mame", "crvision", "bios/", "-speed 2\r\n"), MameField::Options},
        {mame("mame", "crvision", pasted, inside), MameField::BiosFolder},
    };
    for (const auto& [settings, field] : mameCases)
        ExpectRefusal(CheckMameSettings(ini, settings), field, settings.program + " | " + settings.biosFolder);

    // Neither settings file exists after all these checks, including those for values that were
    // accepted.
    EXPECT_TRUE(test::ListDir(dir.path()).empty());
}

TEST(FrontEndSettings, ReadTakesTheValuesAsStoredAndWritesNothing)
{
    TempDir dir;
    const std::string ini = dir.file("Zelvani.ini");
    FrontEndSettings s = ReadFrontEndSettings(ini);
    EXPECT_EQ(s.romFolder, "");
    EXPECT_EQ(s.emulatorFolder, "");
    // Unlike LoadEmulatorSettings, reading here does not create the file or fill in defaults.
    EXPECT_FALSE(test::FileExists(ini));
    // Section and keys are spelled in another case than a save uses and are still found. The
    // blanks around emu are trimmed from the value, but stay in the file.
    test::WriteFile(ini, "[INTERFACE]\nRomPath=\nfunnymupath= emu \n");
    s = ReadFrontEndSettings(ini);
    EXPECT_EQ(s.romFolder, "");
    EXPECT_EQ(s.emulatorFolder, "emu");
    EXPECT_EQ(test::ReadFile(ini), "[INTERFACE]\nRomPath=\nfunnymupath= emu \n");
}

TEST(FrontEndSettings, SaveWritesTheRomFolderThenTheEmulatorFolder)
{
    TempDir dir;
    const std::string ini = dir.file("Zelvani.ini");
    test::WriteFile(ini, "[Interface]\nfirstRun=0\n");
    SaveFrontEndSettings(ini, {"C:/Games/ROMs", ""});
    // An empty emulator folder is written as an empty value, whereas an empty choice in the
    // emulator's file is skipped. The existing firstRun key is left alone.
    EXPECT_EQ(test::ReadFile(ini), "[Interface]\nfirstRun=0\nrompath=C:/Games/ROMs\nfunnymupath=\n");
}

TEST(FrontEndSettings, FirstRunReadsAsOneUnlessAnIntegerSaysOtherwise)
{
    // A null value stands for no file at all. Missing, empty and non-numeric text read as 1, while
    // integers such as 2 and -1 come back as they are and are not reduced to 0 or 1.
    const std::pair<const char*, int> cases[] = {{nullptr, 1}, {"", 1},    {"1", 1},  {"0x1", 1},
                                                 {"abc", 1},   {"0", 0}, {"2", 2}, {"-1", -1}};
    for (const auto& [value, expected] : cases) {
        TempDir dir;
        const std::string ini = dir.file("Zelvani.ini");
        if (value)
            test::WriteFile(ini, std::string("[Interface]\nFIRSTRUN=") + value + "\n");
        EXPECT_EQ(ReadFirstRun(ini), expected) << (value ? value : "missing");
        ClearFirstRun(ini);
        EXPECT_EQ(ReadFirstRun(ini), 0);
        // Clearing keeps the spelling of a key that is already there and replaces its value; with
        // no file it creates one and spells the key firstRun.
        EXPECT_EQ(test::ReadFile(ini), value ? "[Interface]\nFIRSTRUN=0\n" : "[Interface]\nfirstRun=0\n");
    }
}

}  // namespace
}  // namespace zel
