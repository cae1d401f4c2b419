// MAME as the second emulator, without a window: its keys in Zelvani.ini,
// the argument vector a setting gives, and what each of MAME's answers says.
#include "core/EmulatorSettings.h"
#include "core/FrontEndSettings.h"
#include "core/Ini.h"
#include "core/MameCommand.h"
#include "core/RomList.h"
#include "core/MameSettings.h"
#include "helpers/Fixtures.h"
#include "helpers/Guards.h"
#include "helpers/TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

namespace zel {
namespace {

using test::TempDir;
using Args = std::vector<std::string>;

TEST(MameSettings, NoKeysMeanFunnyMuAndTheDefaultsAndNothingIsWritten)
{
    // Each test works in a folder of its own, so no real settings are read or changed.
    TempDir dir;
    const std::string file = dir.path() + "Zelvani.ini";
    // The text has an [Interface] section but neither the emulator key nor a [MAME] section, like
    // the settings of someone who has never chosen MAME.
    const std::string before = "[Interface]\nrompath=ROMS/\nfunnymupath=./\nfirstrun=0\n";
    test::WriteFile(file, before);
    const MameSettings s = ReadMameSettings(file);
    EXPECT_EQ(ReadEmulatorChoice(file), EmulatorChoice::FunnyMu);
    EXPECT_EQ(s.program, DefaultMameProgram());
    EXPECT_EQ(s.system, "crvision");
    EXPECT_EQ(s.biosFolder, "");
    EXPECT_TRUE(s.window);
    EXPECT_TRUE(s.sound);
    EXPECT_EQ(s.options, "");
    EXPECT_TRUE(s.howToPlay);
    // Reading must not fill in the defaults it found missing: the file is compared byte for byte.
    EXPECT_EQ(test::ReadFile(file), before);
    // No file at all reads the same, and stays missing.
    EXPECT_EQ(ReadEmulatorChoice(dir.path() + "none.ini"), EmulatorChoice::FunnyMu);
    EXPECT_EQ(ReadMameSettings(dir.path() + "none.ini").system, "crvision");
    EXPECT_FALSE(test::FileExists(dir.path() + "none.ini"));
}

TEST(MameSettings, TheChoiceIsMameInAnyLetterCaseAndFunnyMuOtherwise)
{
    TempDir dir;
    const std::string file = dir.path() + "Zelvani.ini";
    // The value has to be the whole word, so "MAME2" and "xmame" do not count. Quotes around it
    // are taken off first. Anything unknown, the empty value included, falls back to FunnyMu.
    const std::vector<std::pair<std::string, EmulatorChoice>> cases = {
        {"MAME", EmulatorChoice::Mame},       {"mame", EmulatorChoice::Mame},
        {"\"MaMe\"", EmulatorChoice::Mame},   {"FunnyMu", EmulatorChoice::FunnyMu},
        {"", EmulatorChoice::FunnyMu},        {"MAME2", EmulatorChoice::FunnyMu},
        {"xmame", EmulatorChoice::FunnyMu},   {"1", EmulatorChoice::FunnyMu},
    };
    for (const auto& [value, choice] : cases) {
        // The section and the key are written here in another letter case than the one used for
        // saving, so their names must be found regardless of case too.
        test::WriteFile(file, "[interface]\nEmulator=" + value + "\n");
        EXPECT_EQ(ReadEmulatorChoice(file), choice) << value;
    }
}

TEST(MameSettings, SaveWritesEveryKeyAndReadsBackWhatWasSaved)
{
    TempDir dir;
    const std::string file = dir.path() + "Zelvani.ini";
    test::WriteFile(file, "[Interface]\nrompath=ROMS/\nfunnymupath=./\nfirstrun=0\n");
    // The values differ from the defaults, so a field left out in saving or in reading would come
    // back as its default and be noticed below.
    MameSettings s;
    s.program = "/opt/mame/mame";
    s.system = "fnvision";
    s.biosFolder = "/home/me/bios/";
    s.window = false;
    s.sound = false;
    s.options = "-speed 2 -snapname \"a b\"";
    s.howToPlay = false;
    SaveEmulatorChoice(file, EmulatorChoice::Mame);
    SaveMameSettings(file, s);
    // The whole text is compared. The emulator key joins the existing [Interface] section behind
    // the keys already there, which stay as they were, and the [MAME] section is added at the end.
    // Howtoplay comes last, and the check of the single key further down depends on that.
    EXPECT_EQ(test::ReadFile(file),
              "[Interface]\nrompath=ROMS/\nfunnymupath=./\nfirstrun=0\nemulator=MAME\n"
              "[MAME]\nprogram=/opt/mame/mame\nsystem=fnvision\nbiospath=/home/me/bios/\nwindow=0\nsound=0\n"
              "options=-speed 2 -snapname \"a b\"\nhowtoplay=0\n");
    const MameSettings back = ReadMameSettings(file);
    EXPECT_EQ(ReadEmulatorChoice(file), EmulatorChoice::Mame);
    EXPECT_EQ(back.program, s.program);
    EXPECT_EQ(back.system, s.system);
    EXPECT_EQ(back.biosFolder, s.biosFolder);
    EXPECT_EQ(back.window, s.window);
    EXPECT_EQ(back.sound, s.sound);
    EXPECT_EQ(back.options, s.options);
    EXPECT_EQ(back.howToPlay, s.howToPlay);

    // Saving a second time must replace the values. Both keys exist by now, and both get a new
    // value.
    s.window = true;
    SaveEmulatorChoice(file, EmulatorChoice::FunnyMu);
    SaveMameSettings(file, s);
    EXPECT_EQ(IniReadString(file, "Interface", "emulator", ""), "FunnyMu");
    EXPECT_EQ(IniReadString(file, "MAME", "window", ""), "1");

    // The note's own box writes its key alone.
    const std::string before = test::ReadFile(file);
    SaveMameHowToPlay(file, true);
    // The file ends in "howtoplay=0" and a line end. Cutting two characters removes the "0" with
    // its line end, and "1" with a line end takes their place. The comparison shows that nothing
    // else in the file has moved.
    EXPECT_EQ(test::ReadFile(file), before.substr(0, before.size() - 2) + "1\n");
    EXPECT_TRUE(ReadMameSettings(file).howToPlay);
}

TEST(MameSettings, OnlyZeroTurnsWindowOrSoundOff)
{
    TempDir dir;
    const std::string file = dir.path() + "Zelvani.ini";
    // The value is read as a number, but only zero counts as off. A value that is empty or no
    // number, such as "no", leaves the setting on, and "0x0" is a zero in hex.
    for (const auto& [value, on] : std::vector<std::pair<std::string, bool>>{
             {"0", false}, {"1", true}, {"2", true}, {"", true}, {"no", true}, {"0x0", false}}) {
        // All three switches get the same value in one file, so they are held to the same rule.
        test::WriteFile(file, "[MAME]\nwindow=" + value + "\nsound=" + value + "\nhowtoplay=" + value + "\n");
        const MameSettings s = ReadMameSettings(file);
        EXPECT_EQ(s.window, on) << value;
        EXPECT_EQ(s.sound, on) << value;
        EXPECT_EQ(s.howToPlay, on) << value;
    }
}

TEST(MameSettings, AFailedWriteIsReported)
{
    TempDir dir;
    // A folder stands where the file would be written.
    const std::string file = dir.path() + "Zelvani.ini";
    // A folder of that name cannot be opened for writing by any account, whereas a file that is
    // merely write-protected would not stop an administrator.
    std::filesystem::create_directory(file);
    MameSettings s;
    s.program = "mame";
    s.system = "crvision";
    // The failure has to reach the caller as an exception, or settings would seem to be saved when
    // they were not.
    EXPECT_THROW(SaveMameSettings(file, s), IniWriteError);
}

TEST(MameOptions, SplitLikeACommandLineWithQuotesGrouping)
{
    // Only the double quote has a meaning. It may open and close within a word, so "a b" followed
    // by c gives one word, and an empty pair gives an empty word. Without a closing quote the rest
    // of the text is one word. Single quotes, semicolons, dollar signs and backslashes are plain
    // characters. In the last case the backslash does not protect the quote behind it, which opens
    // a group with nothing in it, so the word is the backslash alone.
    const std::vector<std::pair<std::string, Args>> cases = {
        {"", {}},
        {"   ", {}},
        {"-speed 2", {"-speed", "2"}},
        {"  -a\t-b  ", {"-a", "-b"}},
        {"-snapname \"my snaps\"", {"-snapname", "my snaps"}},
        {"\"a b\"c d", {"a bc", "d"}},
        {"\"\"", {""}},
        {"-x \"unclosed rest", {"-x", "unclosed rest"}},
        {"a;b $(rm -rf) `x` 'q r'", {"a;b", "$(rm", "-rf)", "`x`", "'q", "r'"}},
        {"back\\slash \\\"", {"back\\slash", "\\"}},
    };
    for (const auto& [text, words] : cases)
        EXPECT_EQ(SplitOptions(text), words) << text;
}

TEST(MameArguments, FromSettingsToTheArgumentVector)
{
    struct Case {
        const char* what;
        MameSettings settings;
        Args expected;
    };
    // The blank in the name shows that the path stays one argument; nothing is joined to a command
    // line and split again.
    const std::string cart = "/roms/Air Sea.bin";
    MameSettings plain;
    plain.system = "crvision";
    // The variants are copies of the plain settings with one or two fields changed, so each
    // expected list differs from the first case just by those fields.
    MameSettings quiet = plain;
    quiet.sound = false;
    quiet.window = false;
    MameSettings bios = plain;
    bios.system = "crvisioj";
    bios.biosFolder = "/home/me/my bios/";
    MameSettings options = plain;
    options.options = "-speed 1.5 -snapname \"a b\"";
    // The order is fixed: system, cartridge, BIOS folder if there is one, window, sound if it is
    // off, the two fixed switches and at last the user's own options. Sound that is on adds
    // nothing, while the window is stated either way.
    const std::vector<Case> cases = {
        {"defaults", plain, {"crvision", "-cart", cart, "-window", "-skip_gameinfo", "-ui_active"}},
        {"no window, no sound", quiet,
         {"crvision", "-cart", cart, "-nowindow", "-sound", "none", "-skip_gameinfo", "-ui_active"}},
        {"a BIOS folder", bios,
         {"crvisioj", "-cart", cart, "-rompath", "/home/me/my bios/", "-window", "-skip_gameinfo", "-ui_active"}},
        {"more options", options,
         {"crvision", "-cart", cart, "-window", "-skip_gameinfo", "-ui_active", "-speed", "1.5", "-snapname",
          "a b"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MameArguments(c.settings, cart), c.expected) << c.what;

    // BASIC and Music Maker get every key: no -ui_active. Other games keep it.
    const Catalogue& catalogue = BuiltInCatalogue();
    for (const auto& [name, keyboard] : std::vector<std::pair<std::string, bool>>{
             {"Basic CreatiVision 1982 R1", true}, {"Basic CreatiVision 1983", true}, {"Basic VTL 1983", true},
             {"Basic CreatiVision 1982 R2", true}, {"Basic CreatiVision 1983 (speed hack)", true},
             {"Music Maker", true}, {"Soccer", false}, {"Astro Pinball", false}}) {
        // The name must exist in the catalogue. Otherwise a null entry would be passed on, and
        // that is the case of an unknown cartridge, which keeps -ui_active.
        const CatalogueEntry* entry = catalogue.FindByName(name);
        ASSERT_NE(entry, nullptr) << name;
        // The two lists differ in -ui_active alone. The settings with extra options are used, to
        // show that these still follow at the end when the switch is missing.
        const Args expected = keyboard ? Args{"crvision", "-cart", cart, "-window", "-skip_gameinfo", "-speed", "1.5",
                                              "-snapname", "a b"}
                                       : Args{"crvision", "-cart", cart, "-window", "-skip_gameinfo", "-ui_active",
                                              "-speed", "1.5", "-snapname", "a b"};
        EXPECT_EQ(MameArguments(options, cart, entry), expected) << name;
    }

    // The check names the system and, if one is set, the BIOS folder. The cartridge, the window
    // and the user's options play no part in it.
    EXPECT_EQ(BiosCheckArguments(plain), (Args{"-verifyroms", "crvision"}));
    EXPECT_EQ(BiosCheckArguments(bios), (Args{"-verifyroms", "crvisioj", "-rompath", "/home/me/my bios/"}));
}

TEST(MameArguments, TheCartridgeIsTheSelectedFileByItsFullNameWhole)
{
    TempDir dir;
    std::filesystem::create_directory(dir.path() + "ROMS");
    // No such files are made; just the names are put together. The folder comes first, so a name
    // with a leading dash cannot be mistaken for an option. The last name is not valid UTF-8, and
    // its bytes must come through unchanged.
    for (const std::string name : {"plain.bin", "-leading dash.bin", "quote\"s and 'blanks'.bin", "bad\xff\xfe.bin"}) {
        const std::string path = CartridgePath(dir.path() + "ROMS/", name);
        EXPECT_EQ(path, dir.path() + "ROMS/" + name);
        // Position 2 is the cartridge: the system stands at 0 and "-cart" at 1.
        EXPECT_EQ(MameArguments(MameSettings{}, path).at(2), path);
    }
    // A relative ROM folder means the folder we were started in.
    test::WorkingFolder here(dir.path());
    // The checks below expect the temporary folder to be the current one, so they are pointless if
    // the change of folder failed.
    ASSERT_TRUE(here.ok());
    EXPECT_EQ(CartridgePath("ROMS/", "a.bin"), dir.path() + "ROMS/a.bin");
    // An empty folder name means the current folder itself, and must not lead to a path starting
    // at the root.
    EXPECT_EQ(CartridgePath("", "a.bin"), dir.path() + "a.bin");
}

TEST(MameArguments, ASemicolonSplitsTheRomPath)
{
    // MAME separates the folders of its rompath with semicolons, so a folder with one in its name
    // would be read as two. Blanks and commas do no harm, and an empty text has nothing to split.
    EXPECT_TRUE(SplitsRomPath("/a;/b"));
    EXPECT_TRUE(SplitsRomPath(";"));
    EXPECT_FALSE(SplitsRomPath("/home/me/bios, old/"));
    EXPECT_FALSE(SplitsRomPath(""));
}

// Fills in the two fields the messages depend on and leaves the others at their defaults. The
// system comes second because most tests are content with crvision.
MameSettings WithBios(std::string folder, std::string system = "crvision")
{
    MameSettings s;
    s.system = std::move(system);
    s.biosFolder = std::move(folder);
    return s;
}

// Lines of this kind come from the system's sound and desktop libraries and say nothing about the
// game. The tests put them in front of MAME's own lines to see that they are left out of the
// messages.
const std::string kNoise = "error: XDG_RUNTIME_DIR is invalid or not set in the environment.\n"
                           "ALSA lib seq_hw.c:466:(snd_seq_hw_open) open /dev/snd/seq failed: No such file or directory\n";

TEST(MameFailedText, EveryExitCodeSaysWhatItMeans)
{
    const MameSettings s = WithBios("/bios/");
    // Codes 1 to 6 each have their own sentence, and 7 and 255 show the general one, which gives
    // the number. The output is nothing but noise here, so no "MAME said" part may follow.
    const std::vector<std::pair<int, std::string>> cases = {
        {1, "MAME could not run the game: it failed its own validity checks"},
        {2, "MAME could not run the game: files the machine needs are missing"},
        {3, "MAME could not run the game: it met a fatal error"},
        {4, "MAME could not run the game: the cartridge or another device could not be loaded"},
        {5, "MAME could not run the game: it does not know the system \"crvision\""},
        {6, "MAME could not run the game: it did not accept an option (see \"More options\" in Configure > "
            "Configure MAME)"},
        {7, "MAME could not run the game: it ended with exit code 7"},
        {255, "MAME could not run the game: it ended with exit code 255"},
    };
    for (const auto& [code, text] : cases)
        EXPECT_EQ(MameFailedText(code, false, kNoise, s), text) << code;
    // The flag says that the program did not end by itself. It outweighs the code: 139 does not
    // appear in the text.
    EXPECT_EQ(MameFailedText(139, true, "", s), "MAME could not run the game: it ended abnormally");
}

TEST(MameFailedText, MissingFilesSayWhereMameLookedWithoutTheNoise)
{
    // The brackets list the sets MAME tried, in this case two. Each gives two places, the ROM in a
    // folder named after the set and a zip of that name, so the message below names four.
    const std::string output = kNoise + "crvision.u20 NOT FOUND (tried in crvisio2 crvision)\n"
                                        "Fatal error: Required files are missing, the machine cannot be run.\n";
    EXPECT_EQ(MameFailedText(2, false, output, WithBios("/home/me/bios", "crvisio2")),
              "MAME could not run the game: files the machine needs are missing.\n\n"
              "MAME said:\n"
              "crvision.u20 NOT FOUND (tried in crvisio2 crvision)\n"
              "Fatal error: Required files are missing, the machine cannot be run.\n\n"
              "MAME looked for them as\n"
              "/home/me/bios/crvisio2/crvision.u20 or /home/me/bios/crvisio2.zip, or "
              "/home/me/bios/crvision/crvision.u20 or /home/me/bios/crvision.zip\n"
              "Put the BIOS there, or choose its folder in Configure > Configure MAME");
    // The places are written with the separator the folder's name uses.
    const std::string windows =
        MameFailedText(2, false, "crvision.u20 NOT FOUND (tried in crvision)\n", WithBios("C:\\Emu\\bios"));
    // This folder is written with backslashes, and the joined parts have to follow it, whatever
    // system the test runs on.
    EXPECT_NE(windows.find("\nC:\\Emu\\bios\\crvision\\crvision.u20 or C:\\Emu\\bios\\crvision.zip\n"),
              std::string::npos)
        << windows;
    // Without a configured folder the message cannot give a real path. It points to MAME's own
    // rompath and writes "<folder>" in place of each of its entries.
    const std::string own = MameFailedText(2, false, "crvision.u20 NOT FOUND (tried in crvision)\n", WithBios(""));
    EXPECT_NE(own.find("in its own ROM folders (the rompath of its mame.ini), as\n"
                       "<folder>/crvision/crvision.u20 or <folder>/crvision.zip\n"),
              std::string::npos)
        << own;
}

TEST(MameFailedText, TheCauseNamedIsTheRealOne)
{
    // More options that name another folder: the one MAME searched, the last of them.
    MameSettings moved = WithBios("/configured/");
    // Both spellings of the option count, and the value may be quoted. Of the configured folder,
    // "/first" and the last one, the last one is used.
    moved.options = "-speed 2 -rompath /first -rp \"/home/me/real bios\"";
    EXPECT_EQ(SearchedBiosFolder(moved), "/home/me/real bios");
    EXPECT_EQ(SearchedBiosFolder(WithBios("/configured/")), "/configured/");
    const std::string text = MameFailedText(2, false, "crvision.u20 NOT FOUND (tried in crvision)\n", moved);
    EXPECT_NE(text.find("\n/home/me/real bios/crvision/crvision.u20 or /home/me/real bios/crvision.zip\n"),
              std::string::npos)
        << text;
    // The configured folder was not searched in this run, so naming it would send the user to the
    // wrong place.
    EXPECT_EQ(text.find("/configured/"), std::string::npos) << text;

    // A system without a cartridge slot is told as such, not as an option of the user's.
    EXPECT_EQ(MameFailedText(6, false, "Error: unknown option: -cart\n", WithBios("", "pacman")),
              "MAME could not run the game: the system \"pacman\" has no cartridge slot (choose a CreatiVision "
              "machine in Configure > Configure MAME).\n\nMAME said:\nError: unknown option: -cart");
}

TEST(MameSettings, ARelativeProgramAndBiosFolderMeanTheStartFolder)
{
    TempDir dir;
    // Relative names are completed with the current folder, which is therefore moved to the
    // temporary one first.
    test::WorkingFolder here(dir.path());
    ASSERT_TRUE(here.ok());
    MameSettings s = WithBios("bios/");
    s.program = "emu/mame";
    const MameSettings full = WithFullFolders(s);
    EXPECT_EQ(full.program, dir.path() + "emu/mame");
    EXPECT_EQ(full.biosFolder, dir.path() + "bios/");
    // The folder is the fifth argument, after the system, "-cart", the cartridge and "-rompath".
    // It must arrive there complete, as a relative name would depend on the folder MAME is started
    // in.
    EXPECT_EQ(MameArguments(full, "/c.bin").at(4), dir.path() + "bios/");
    // A bare name is for the search; absolute names and an empty folder stay.
    s.program = "mame";
    s.biosFolder = "/abs/bios";
    // A name without a separator is left alone. With a folder in front it would no longer be
    // looked up on the search path.
    EXPECT_EQ(WithFullFolders(s).program, "mame");
    EXPECT_EQ(WithFullFolders(s).biosFolder, "/abs/bios");
    // Empty means that MAME uses its own folders. Completing it would turn that into the start
    // folder.
    EXPECT_EQ(WithFullFolders(WithBios("")).biosFolder, "");
}

TEST(MameFailedText, ACartridgeErrorShowsMamesLines)
{
    // One line ends in the Windows way and the output closes with an empty line. Neither the
    // carriage return nor the blank end may show up in the message.
    const std::string output = kNoise + "WARNING: the machine might not run correctly.\r\n"
                                        "Fatal error: Device CreatiVision Cartridge Slot load failed: Image extends "
                                        "beyond the expected size for an APF cart\n\n";
    EXPECT_EQ(MameFailedText(4, false, output, WithBios("/b/")),
              "MAME could not run the game: the cartridge or another device could not be loaded.\n\n"
              "MAME said:\n"
              "WARNING: the machine might not run correctly.\n"
              "Fatal error: Device CreatiVision Cartridge Slot load failed: Image extends beyond the expected size "
              "for an APF cart");
}

TEST(BiosCheckText, MamesVerdictInOneLine)
{
    const MameSettings s = WithBios("/bios/");
    // The verdict is read from the "romset" line together with the exit code. "Best available"
    // counts as found, and code 2 covers both a wrong BIOS and a missing one, so there the wording
    // decides. Where no verdict can be read, the code is given with the first line that is not
    // noise, or by itself if there is none.
    const std::vector<std::tuple<int, std::string, std::string>> cases = {
        {0, "romset crvision is good\n1 romsets found, 1 were OK.\n", "MAME finds the BIOS for crvision in \"/bios/\"."},
        {0, "romset crvision is best available\n", "MAME finds the BIOS for crvision in \"/bios/\"."},
        {2, "crvision    : crvision.u20 (2048 bytes) - INCORRECT CHECKSUM:\nromset crvision is bad\n",
         "MAME finds a BIOS for crvision in \"/bios/\", but not the right one."},
        {2, kNoise + "romset \"crvision\" not found!\n", "MAME does not find the BIOS for crvision in \"/bios/\"."},
        {5, "No matching systems found for 'crvision'\n", "MAME does not know the system \"crvision\"."},
        {3, kNoise + "something odd\n", "MAME's check ended with exit code 3: something odd"},
        {3, kNoise, "MAME's check ended with exit code 3."},
    };
    for (const auto& [code, output, text] : cases)
        EXPECT_EQ(BiosCheckText(code, output, s), text) << output;
    // With no folder set, the text speaks of MAME's own folders and does not show an empty pair of
    // quotes.
    EXPECT_EQ(BiosCheckText(2, "romset \"crvision\" not found!\n", WithBios("")),
              "MAME does not find the BIOS for crvision in MAME's own ROM folders.");
    // A clone's verdict names its parent in brackets.
    const MameSettings fun = WithBios("/bios/", "fnvision");
    EXPECT_EQ(BiosCheckText(0, "romset fnvision [crvision] is good\n", fun),
              "MAME finds the BIOS for fnvision in \"/bios/\".");
    EXPECT_EQ(BiosCheckText(2, "fnvision    : funboot.rom (2048 bytes) - INCORRECT CHECKSUM:\n"
                               "romset fnvision [crvision] is bad\n", fun),
              "MAME finds a BIOS for fnvision in \"/bios/\", but not the right one.");
    // "fnvision2" begins with the name asked for but is another set. The name has to match as a
    // whole, so this line gives no verdict and the text falls back to the exit code.
    EXPECT_EQ(BiosCheckText(2, "romset fnvision2 [crvision] is good\n", fun), "MAME's check ended with exit code 2: "
                                                                            "romset fnvision2 [crvision] is good");
}

TEST(BiosCheckText, AClonesCheckSaysNotFoundWhereMameRunsItFromItsParentsSet)
{
    const MameSettings wizzard = WithBios("/bios/", "wizzard");
    // The set's name is in quotes in this sentence and bare in the ones below; both forms must be
    // recognised.
    EXPECT_EQ(RomsetStateOf("romset \"wizzard\" not found!\n", "wizzard"), RomsetState::Missing);
    EXPECT_EQ(RomsetStateOf("romset crvision is good\n", "crvision"), RomsetState::Found);
    EXPECT_EQ(RomsetStateOf("romset crvision is bad\n", "crvision"), RomsetState::Wrong);
    // The verdict is about another set, so it says nothing about wizzard. This is why the parent's
    // name has to be asked for separately.
    EXPECT_EQ(RomsetStateOf("romset crvision is good\n", "wizzard"), RomsetState::Unknown);
    // The output is that of the check of the parent, while the settings still name the clone. The
    // text speaks of the clone and explains why MAME's own "not found" for it is no obstacle.
    EXPECT_EQ(CloneBiosCheckText("romset crvision is good\n", wizzard, "crvision"),
              "MAME finds the BIOS for wizzard in \"/bios/\" (as crvision's): it runs wizzard, although its check "
              "of wizzard says \"not found\".");
    EXPECT_EQ(CloneBiosCheckText("romset crvision is bad\n", wizzard, "crvision"),
              "MAME finds a BIOS for wizzard in \"/bios/\" (as crvision's), but not the right one.");
    // The parent's set is missing too, so there is nothing to put right. The empty text tells the
    // caller that.
    EXPECT_EQ(CloneBiosCheckText("romset \"crvision\" not found!\n", wizzard, "crvision"), "");
}

TEST(MameFoundText, SaysWhereToChooseIt)
{
    EXPECT_EQ(MameFoundText("/usr/games/mame"),
              "MAME is installed (\"/usr/games/mame\"): Configure > Configure MAME can choose it to start the games.");
}

TEST(MameImages, WithMameTheListTakesRomFilesAsWellByTheSameRules)
{
    TempDir dir;
    const std::string roms = dir.path() + "ROMS/";
    std::filesystem::create_directory(roms);
    // Two files with the checksum of the same game, one of each ending, show that both are
    // identified through the catalogue and that neither hides the other.
    test::WriteFileWithCRC(roms + "Soccer (Europe).rom", 12288, test::kSoccerCrc);
    test::WriteFileWithCRC(roms + "soccer.bin", 12288, test::kSoccerCrc);
    test::WriteFile(roms + "b.ROM", "unknown");
    test::WriteFile(roms + "a.bin", "unknown");
    test::WriteFile(roms + "notes.txt", "no image");
    // The ending must match in full: ".romx" merely starts like ".rom". For "b.ROM" the letter
    // case must not matter.
    test::WriteFile(roms + "x.romx", "no image");
    const Catalogue& catalogue = BuiltInCatalogue();
    const auto names = [](const RomList& list) {
        std::vector<std::string> files;
        for (const RomRow& row : list.rows)
            files.push_back(row.filename);
        return files;
    };
    // The unidentified first (empty name), then Soccer's two by upper-cased
    // file name (a blank before the dot).
    const RomList both = ScanRomFolder(roms, catalogue, RomImages::BinAndRom);
    EXPECT_EQ(names(both), (std::vector<std::string>{"a.bin", "b.ROM", "Soccer (Europe).rom", "soccer.bin"}));
    EXPECT_EQ(both.rows[2].Name(), "Soccer");
    // Without the third argument the list takes .bin files alone, so both .rom files are missing.
    // The next check holds the default to be the same as asking for Bin.
    EXPECT_EQ(names(ScanRomFolder(roms, catalogue)), (std::vector<std::string>{"a.bin", "soccer.bin"}));
    EXPECT_EQ(names(ScanRomFolder(roms, catalogue, RomImages::Bin)), names(ScanRomFolder(roms, catalogue)));
}

TEST(FunnyMuBios, TheFilesFunnyMuIniNamesReadWithoutWriting)
{
    TempDir dir;
    const std::string emu = dir.path() + "emu/";
    std::filesystem::create_directory(emu);
    // No FunnyMu.ini: FunnyMu's defaults, in its folder, and nothing written.
    EXPECT_EQ(FunnyMuBiosFiles(emu), (std::vector<std::string>{emu + "BIOS/BIOSCV.ROM", emu + "BIOS/BIOS.ROM"}));
    EXPECT_FALSE(test::FileExists(emu + "FunnyMu.ini"));
    // The path is relative, so it counts from the emulator's folder, and the slash missing at its
    // end is added. The empty bios_fv is treated like a missing key and gives the default name,
    // BIOS.ROM.
    const std::string ini = "[BIOS]\npath=roms/bios\nbios_cv=cv.rom\nbios_fv=\n";
    test::WriteFile(emu + "FunnyMu.ini", ini);
    EXPECT_EQ(FunnyMuBiosFiles(emu), (std::vector<std::string>{emu + "roms/bios/cv.rom", emu + "roms/bios/BIOS.ROM"}));
    // An absolute path replaces the emulator's folder altogether. The section is spelled "Bios"
    // this time and must still be found.
    test::WriteFile(emu + "FunnyMu.ini", "[Bios]\npath=/srv/bios/\nbios_cv=A.ROM\nbios_fv=B.ROM\n");
    EXPECT_EQ(FunnyMuBiosFiles(emu), (std::vector<std::string>{"/srv/bios/A.ROM", "/srv/bios/B.ROM"}));
    // The settings belong to another program, so reading them must leave the file as it was.
    EXPECT_EQ(test::ReadFile(emu + "FunnyMu.ini"), "[Bios]\npath=/srv/bios/\nbios_cv=A.ROM\nbios_fv=B.ROM\n");
}

TEST(MameMissingText, NamesTheProgramAndHowToGetIt)
{
    // A bare name was looked for on the search path; a path names a file.
    for (const auto& [program, looked, notLooked] :
         {std::tuple{"mame", "search path", "not a program file"},
          std::tuple{"/opt/mame/mame", "not a program file", "search path"},
          std::tuple{"mame\\mame.exe", "not a program file", "search path"}}) {
        SCOPED_TRACE(program);
        const std::string text = MameMissingText(program);
        EXPECT_NE(text.find("\"" + std::string(program) + "\""), std::string::npos);
        EXPECT_NE(text.find(looked), std::string::npos);
        // The two explanations exclude each other: the search path is of no interest for a name
        // that already says where the file should be.
        EXPECT_EQ(text.find(notLooked), std::string::npos);
#ifndef _WIN32
        EXPECT_NE(text.find("apt-get install mame"), std::string::npos);
#endif
        EXPECT_NE(text.find("Configure > Configure MAME"), std::string::npos);
    }
#ifndef _WIN32
    EXPECT_NE(MameMissingText("mame").find("/usr/games"), std::string::npos);
#endif
}

}  // namespace
}  // namespace zel
