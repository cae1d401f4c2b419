// The two settings records on their own, without a window: what a load
// completes, what a save writes, and how choices map to radio items.
#include "core/EmulatorSettings.h"
#include "core/Ini.h"
#include "core/InterfaceSettings.h"
#include "helpers/TestFiles.h"

#include <gtest/gtest.h>

#include <vector>

namespace zel {
namespace {

using test::TempDir;

const std::string kNewEmulatorFile =
    "[BIOS]\npath=BIOS/\nbios_cv=BIOSCV.ROM\nbios_fv=BIOS.ROM\nusebios=bios_cv\n"
    "[ROMs]\npath=ROMS/\n"
    "[Video]\nmode=windowed\n";

// Loads and records, for each value shown, what the record held at that moment.
struct ShownLog {
    std::vector<EmulatorField> fields;
    std::vector<std::string> values;
};

void Load(const std::string& file, EmulatorSettings& s, ShownLog& log)
{
    LoadEmulatorSettings(file, s, [&](EmulatorField f) {
        log.fields.push_back(f);
        switch (f) {
        case EmulatorField::BiosFolder: log.values.push_back(s.biosFolder); break;
        case EmulatorField::UseBios: log.values.push_back(s.useBios); break;
        case EmulatorField::RomFolder: log.values.push_back(s.romFolder); break;
        case EmulatorField::VideoMode: log.values.push_back(s.videoMode); break;
        }
    });
}

TEST(EmulatorSettings, LoadCompletesAMissingFileInOrderAndShowsEachValue)
{
    TempDir dir;
    const std::string file = EmulatorIniFileName(dir.path());
    EXPECT_EQ(file, dir.path() + "FunnyMu.ini");
    EmulatorSettings s;
    ShownLog log;
    Load(file, s, log);
    EXPECT_EQ(test::ReadFile(file), kNewEmulatorFile);
    EXPECT_EQ(s.biosFolder, "BIOS/");
    EXPECT_EQ(s.biosCv, "BIOSCV.ROM");
    EXPECT_EQ(s.biosFv, "BIOS.ROM");
    EXPECT_EQ(s.useBios, "bios_cv");
    EXPECT_EQ(s.romFolder, "ROMS/");
    EXPECT_EQ(s.videoMode, "windowed");
    EXPECT_EQ(log.fields, (std::vector<EmulatorField>{EmulatorField::BiosFolder, EmulatorField::UseBios,
                                                      EmulatorField::RomFolder, EmulatorField::VideoMode}));
    // Folders are shown with their default; a choice as read, before its default.
    EXPECT_EQ(log.values, (std::vector<std::string>{"BIOS/", "", "ROMS/", ""}));
}

TEST(EmulatorSettings, ChoicesAreRecognisedOnlyAsSpelled)
{
    struct Case {
        std::string usebios, mode, usebiosAfter, modeAfter;
    };
    const Case cases[] = {
        {"bios_fv", "fullscreen", "bios_fv", "fullscreen"},
        {"BIOS_FV", "Fullscreen", "bios_cv", "windowed"},
        {"bios_cv", "full screen", "bios_cv", "windowed"},
    };
    const auto content = [](const std::string& usebios, const std::string& mode) {
        return "[bios]\npath=B/\nbios_cv=CV\nbios_fv=FV\nusebios=" + usebios + "\n[ROMs]\npath=R/\n[Video]\nmode=" + mode
            + "\n";
    };
    for (const Case& c : cases) {
        TempDir dir;
        const std::string file = dir.file("FunnyMu.ini");
        test::WriteFile(file, content(c.usebios, c.mode));
        EmulatorSettings s;
        ShownLog log;
        Load(file, s, log);
        EXPECT_EQ(s.useBios, c.usebiosAfter) << c.usebios;
        EXPECT_EQ(s.videoMode, c.modeAfter) << c.mode;
        EXPECT_EQ(s.biosCv, "CV");
        EXPECT_EQ(test::ReadFile(file), content(c.usebiosAfter, c.modeAfter)) << c.usebios << " / " << c.mode;
    }
}

TEST(EmulatorSettings, AWriteThatFailsStopsTheLoadAtThatKey)
{
    TempDir dir;
    const std::string file = dir.file("missing/FunnyMu.ini");
    EmulatorSettings s;
    s.romFolder = "earlier/";
    ShownLog log;
    try {
        Load(file, s, log);
        ADD_FAILURE() << "no error";
    } catch (const IniWriteError& e) {
        EXPECT_EQ(std::string(e.what()), "Unable to write to " + file);
    }
    EXPECT_EQ(s.biosFolder, "BIOS/");  // the default is taken before it is written
    EXPECT_TRUE(log.fields.empty());
    EXPECT_EQ(s.romFolder, "earlier/");
}

TEST(EmulatorSettings, SaveWritesTheSixKeysAndTheFixedBiosNames)
{
    TempDir dir;
    const std::string file = dir.file("FunnyMu.ini");
    test::WriteFile(file, "[Bios]\nbios_cv=OTHER.ROM\nextra=1\n[Sound]\nvolume=7\n");
    EmulatorSettings s{"B/", "MINE.ROM", "MINEFV.ROM", "bios_fv", "R/", "fullscreen"};
    SaveEmulatorSettings(file, s);
    EXPECT_EQ(test::ReadFile(file),
              "[Bios]\nbios_cv=BIOSCV.ROM\nextra=1\npath=B/\nbios_fv=BIOS.ROM\nusebios=bios_fv\n[Sound]\nvolume=7\n"
              "[ROMs]\npath=R/\n[Video]\nmode=fullscreen\n");
}

TEST(EmulatorSettings, AChoiceLeftEmptyKeepsItsKeyAsItIs)
{
    TempDir dir;
    for (const std::string& before : {std::string("[Bios]\nusebios=bios_cv\n[Video]\nmode=windowed\n"), std::string()}) {
        const std::string file = dir.file("FunnyMu.ini");
        test::WriteFile(file, before);
        SaveEmulatorSettings(file, EmulatorSettings{"B/", "", "", "", "R/", ""});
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

TEST(InterfaceSettings, ReadTakesTheValuesAsStoredAndWritesNothing)
{
    TempDir dir;
    const std::string ini = dir.file("Zelvani.ini");
    InterfaceSettings s = ReadInterfaceSettings(ini);
    EXPECT_EQ(s.romFolder, "");
    EXPECT_EQ(s.emulatorFolder, "");
    EXPECT_FALSE(test::FileExists(ini));
    test::WriteFile(ini, "[INTERFACE]\nRomPath=\nfunnymupath= emu \n");
    s = ReadInterfaceSettings(ini);
    EXPECT_EQ(s.romFolder, "");
    EXPECT_EQ(s.emulatorFolder, "emu");
    EXPECT_EQ(test::ReadFile(ini), "[INTERFACE]\nRomPath=\nfunnymupath= emu \n");
}

TEST(InterfaceSettings, SaveWritesTheRomFolderThenTheEmulatorFolder)
{
    TempDir dir;
    const std::string ini = dir.file("Zelvani.ini");
    test::WriteFile(ini, "[Interface]\nfirstRun=0\n");
    SaveInterfaceSettings(ini, {"C:/Games/ROMs", ""});
    EXPECT_EQ(test::ReadFile(ini), "[Interface]\nfirstRun=0\nrompath=C:/Games/ROMs\nfunnymupath=\n");
}

TEST(InterfaceSettings, FirstRunReadsAsOneUnlessAnIntegerSaysOtherwise)
{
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
        EXPECT_EQ(test::ReadFile(ini), value ? "[Interface]\nFIRSTRUN=0\n" : "[Interface]\nfirstRun=0\n");
    }
}

}  // namespace
}  // namespace zel
