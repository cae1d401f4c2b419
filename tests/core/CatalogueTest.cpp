#include "core/CRC.h"
#include "core/Unit2Data.h"

#include "helpers/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using zel::FindGameByCRC;
using zel::FindGameByName;
using zel::GameCount;
using zel::TGameData;
using zel::TGameInfo;

const TGameData& Catalogue()
{
    static const TGameData data = [] {
        TGameData d;
        zel::InitGameData(d);
        return d;
    }();
    return data;
}

struct Expected {
    int index;
    const char* name;
    std::uint32_t crc;
    const char* romSize;
    const char* players;
    const char* year;
    const char* catalogue;
    const char* modes;
    const char* modeSet;  // key of kModeSets
    const char* screenShot;
};

const Expected kEntries[] = {
    {1, "Air/Sea Attack", 0x81A9257Du, "4KB", "1 or 2", "1981", "8008", "10", "M1", "AirSea"},
    {2, "Astro Pinball", 0xD03C0603u, "8KB", "1 to 4", "1982", "8014", "32", "M2", "AstroPib"},
    {3, "Auto Chase", 0xBD091EE0u, "8KB", "1 or 2", "1981", "8006", "8", "M3", "AutoCh"},
    {4, "Basic CreatiVision 1982 R1", 0x4AEE923Eu, "12KB", "n/a", "1982", "8011", "n/a", "none", "Basic82a"},
    {5, "Basic CreatiVision 1983", 0x10409A1Du, "12KB", "n/a", "1983", "8011", "n/a", "none", "Basic83"},
    {6, "Basic VTL 1983", 0xB8DF3B18u, "12KB", "n/a", "1983", "Y-2605", "n/a", "none", "BasicVTL"},
    {7, "Chopper Rescue", 0xAFB482AEu, "18KB", "1 only", "1983", "8021", "1", "none", "Chopper"},
    {8, "Crazy Chicky", 0xB1B5BFE5u, "4KB", "1 to 4", "1981", "8001", "32", "M8", "CrazyC"},
    {9, "Crazy Pucker/Cr. Moonie/Cr. Chewy", 0xC673BE37u, "4KB", "1 to 4", "1981", "8001", "32", "M8", "CrazyP"},
    {10, "Deep Sea Adventure (8KB version)", 0x2E0DDD86u, "8KB", "1 or 2", "1982", "8013", "8", "M10", "DeepSea"},
    {11, "Ha.P. Monitor", 0x15D07B96u, "4KB", "n/a", "?", "n/a", "n/a", "none", "Hapmon"},
    {12, "Locomotive (12KB version)", 0x3618B415u, "12KB", "1 or 2", "1983", "8020", "8", "M12", "Locomot"},
    {13, "Mouse Puzzle", 0xE954C46Bu, "8KB", "1 or 2", "1982", "8015", "8", "M10", "MouseP"},
    {14, "Music Maker", 0xF8383D33u, "12KB", "n/a", "1983", "8016", "n/a", "M14", "MusicMak"},
    {15, "Planet Defender (8KB version)", 0x4457C7B3u, "8KB", "1 or 2", "1981", "8005", "8", "M10", "PlanetD"},
    {16, "Police Jump (R2, later)", 0xDB3D50B2u, "8KB", "1 or 2", "1982", "8009", "16", "M16", "PoliceJ2"},
    {17, "Soccer", 0x90A7438Du, "12KB", "1 or 2", "1983", "8017", "4", "M17", "Soccer"},
    {18, "Sonic Invader", 0x767A1F38u, "4KB", "1 to 4", "1981", "8003", "16", "M18", "SonicInv"},
    {19, "Stone Age", 0x74365E94u, "8KB", "1 or 2", "1983", "?", "4", "M19", "StoneAge"},
    {20, "Tank Attack (6KB version)", 0x7E99FB44u, "6KB", "2 only", "1981", "8002", "15", "M20", "TankAtk"},
    {21, "Tank Attack (8KB version)", 0x2621FFCAu, "8KB", "2 only", "1981", "8002", "15", "M20", "TankAtk"},
    {22, "Tennis (Wimbledon, 6KB version)", 0x1C5EA624u, "6KB", "1 or 2", "1981", "8004", "16", "M22", "Tennis"},
    {23, "Tennis (Wimbledon, 8KB version)", 0x8BED8745u, "8KB", "1 or 2", "1981", "8004", "16", "M22", "Tennis"},
    {24, "Tennis (Coca Cola, 8KB version)", 0x098D1CBBu, "8KB", "1 or 2", "1981", "8004", "16", "M22", "TennisCS"},
    {25, "Tennis (Dick Smith R2, later, 6KB version)", 0x2E65CFA9u, "6KB", "1 or 2", "1982", "Y-1620", "16", "M22", "TennisDS2"},
    {26, "Tennis (Dick Smith R2, later, 8KB version)", 0xC914C092u, "8KB", "1 or 2", "1982", "Y-1620", "16", "M22", "TennisDS2"},
    {27, "Werben ++++ Informieren", 0xB0F298E6u, "10KB", "n/a", "1983", "n/a", "n/a", "none", "Werben"},
    {28, "Werben ++++ Informieren (English)", 0xC2BA6A99u, "10KB", "n/a", "2007", "n/a", "n/a", "none", "WerbenE"},
    {29, "Locomotive (10KB version)", 0x81B552EFu, "10KB", "1 or 2", "1983", "8020", "8", "M12", "Locomot"},
    {30, "Planet Defender (6KB version)", 0xB8CB39F7u, "6KB", "1 or 2", "1981", "8005", "8", "M10", "PlanetD"},
    {31, "Basic CreatiVision 1982 R2", 0x1849EFD0u, "12KB", "n/a", "1982", "8011", "n/a", "none", "Basic82b"},
    {32, "Basic CreatiVision 1983 (speed hack)", 0x8258EE6Cu, "12KB", "n/a", "n/a", "n/a", "n/a", "none", "Basic83h"},
    {33, "Titanic Frogger Demo 1.0 (by T. Harnisk)", 0xD93C71F9u, "16KB", "n/a", "2007", "n/a", "n/a", "none", "Titfrdm1"},
    {34, "Titanic Frogger Demo 1.1 (by T. Harnisk)", 0x2DB08A50u, "16KB", "n/a", "2007", "n/a", "n/a", "none", "Titfrdm1"},
    {35, "Christmas Demo 1.0 (by T. Harnisk)", 0x52E6C616u, "16KB", "n/a", "2007", "n/a", "n/a", "none", "Xmasdem1"},
    {36, "Deep Sea Adventure (6KB version)", 0x28A30E3Au, "6KB", "1 or 2", "1982", "8013", "8", "M10", "DeepSea"},
    {37, "Diagnostic A (video)", 0x9E584CE2u, "4KB", "n/a", "?", "n/a", "n/a", "none", "DiagA"},
    {38, "Diagnostic B (keyboard)", 0x4D92FF4Eu, "4KB", "n/a", "?", "n/a", "n/a", "none", "DiagB"},
    {39, "Diagnostic demo 1.0 (by T. Harnisk)", 0xADB11067u, "16KB", "n/a", "2009", "n/a", "n/a", "none", "DiagDemo"},
    {40, "Police Jump (R1, earlier)", 0x173FF42Cu, "8KB", "1 or 2", "1982", "8009", "16", "M16", "PoliceJ1"},
    {41, "Deep Sea Adventure (8KB version, fixed)", 0x10E2A93Fu, "8KB", "1 or 2", "1982", "8013", "8", "M10", "DeepSea"},
    {42, "Planet Defender (8KB version, fixed)", 0xF42C5C62u, "8KB", "1 or 2", "1981", "8005", "8", "M10", "PlanetD"},
    {43, "Tennis (Dick Smith R1, earlier, 6KB version)", 0x28774D6Bu, "6KB", "1 or 2", "1982", "8004", "16", "M22", "TennisDS1"},
    {44, "Blocks 1.0 (by R. Fandrel)", 0xFEB5CD07u, "8KB", "1 or 2", "2014", "n/a", "5", "M44", "Blocksv1"},
    {45, "Escape 1.0 (by R. Fandrel)", 0xEC039F2Au, "12KB", "1", "2016", "n/a", "1", "none", "Escapev1"},
};

using ModeLines = std::array<std::string, 6>;

const std::map<std::string, ModeLines> kModeSets = {
    {"none", {}},
    {"M1",
     {
      "Games 1 to 8 are for one player only",
      "Games 9 and 10 are for two players (co-operative)",
     }},
    {"M2",
     {
      "Games 1, 5,  9, 13, 17, 21, 25 and 29 are for one player only",
      "Games 2, 6, 10, 14, 18, 22, 26 and 30 are for two players (alternatively)",
      "Games 3, 7, 11, 15, 19, 23, 27 and 31 are for three players (alternatively)",
      "Games 4, 8, 12, 16, 20, 24, 28 and 32 are for four players (alternatively)",
     }},
    {"M3",
     {
      "Games 1 to 4 are for one player only",
      "Games 5 to 8 are for two players (alternatively)",
     }},
    {"M8",
     {
      "Games 1, 5,  9, 13, 17, 21, 25 and 29 are for one player only",
      "Games 2, 6, 10, 14, 18, 22, 26 and 30 are for two players (co-operative)",
      "Games 3, 7, 11, 15, 19, 23, 27 and 31 are for two players (versus)",
      "Games 4, 8, 12, 16, 20, 24, 28 and 32 are for four players (co-operative)",
     }},
    {"M10",
     {
      "Games 1, 3, 5 and 7 are for one player only",
      "Games 2, 4, 6 and 8 are for two players (alternatively)",
     }},
    {"M12",
     {
      "Games 1 to 6 are for one player only",
      "Games 7 and 8 are for two players (alternatively)",
     }},
    {"M14",
     {
      "Keys 1 to 5: clear, music, learn, record, play",
      "Keys 9 to -: violin, flute, piano, cello",
      "Keys CNT'L and Q: rhythm and tempo",
      "Keys W to RET'N: march, waltz, beat, tango, swing, rock 1, rock 2, beguine, bossanova, samba",
      "Keys left to right arrows: notes C# to G#",
      "Keys SHIFT to SPACE: notes C to G",
     }},
    {"M16",
     {
      "Games 1 to 4 and 9 to 12 are for one player only",
      "Games 5 to 8 and 13 to 16 are for two players (alternatively)",
     }},
    {"M17",
     {
      "Game 1 is for one player versus CPU (slow)",
      "Game 2 is for one player versus CPU (fast)",
      "Game 3 is for two players (versus mode, slow)",
      "Game 4 is for two players (versus mode, fast)",
     }},
    {"M18",
     {
      "Games 1, 5,  9 and 13 are for one player only",
      "Games 2, 6, 10 and 14 are for two players (versus)",
      "Games 3, 7, 11 and 15 are for two players (co-operative)",
      "Games 4, 8, 12 and 16 are for four players (co-operative)",
     }},
    {"M19",
     {
      "Games 1 and 2 are for one player only",
      "Games 3 and 4 are for two players (alternatively)",
     }},
    {"M20",
     {
      "Please Refer to the user's manual to get infos about game modes.",
     }},
    {"M22",
     {
      "Games 1-4 and 9-12 are for two players (versus)",
      "Games 5-8 and 13-16 are for one player vs CPU",
     }},
    {"M44",
     {
      "Games 1 to 4 are for one player only",
      "Game 5 is for two players (one moves the block, the other rotates it)",
     }},
};

TEST(Catalogue, EveryEntryAsListed)
{
    ASSERT_EQ(std::size(kEntries), std::size_t(GameCount));
    const TGameData& g = Catalogue();
    for (const Expected& e : kEntries) {
        SCOPED_TRACE(e.index);
        const TGameInfo& info = g[e.index];
        EXPECT_EQ(info.Name, e.name);
        EXPECT_EQ(info.CRC, e.crc);
        EXPECT_EQ(info.RomSize, e.romSize);
        EXPECT_EQ(info.Players, e.players);
        EXPECT_EQ(info.Year, e.year);
        EXPECT_EQ(info.Catalogue, e.catalogue);
        EXPECT_EQ(info.Modes, e.modes);
        EXPECT_EQ(info.ModeInfo, kModeSets.at(e.modeSet));
        EXPECT_EQ(info.ScreenShot, e.screenShot);
    }
}

TEST(Catalogue, NamesAndChecksumsAreDistinct)
{
    const TGameData& g = Catalogue();
    std::set<std::string> names;
    std::set<std::uint32_t> crcs;
    for (int i = 1; i <= GameCount; ++i) {
        EXPECT_FALSE(g[i].Name.empty()) << i;
        EXPECT_NE(g[i].CRC, 0u) << i;
        names.insert(g[i].Name);
        crcs.insert(g[i].CRC);
    }
    EXPECT_EQ(names.size(), std::size_t(GameCount));
    EXPECT_EQ(crcs.size(), std::size_t(GameCount));
}

// A file made to carry an entry's checksum is found at that entry, through
// the same route the scan takes.
TEST(Catalogue, FilesWithCatalogueChecksumsAreIdentified)
{
    const TGameData& g = Catalogue();
    zel::test::TempDir dir;
    for (const Expected& e : kEntries) {
        const std::string path = dir.file("rom" + std::to_string(e.index) + ".bin");
        zel::test::WriteFileWithCRC(path, std::stoul(e.romSize) * 1024, e.crc, e.index);
        std::uint32_t crc = 0;
        ASSERT_TRUE(zel::FileCRC32(path, crc)) << path;
        EXPECT_EQ(FindGameByCRC(g, crc), e.index) << e.name;
        EXPECT_EQ(FindGameByName(g, e.name), e.index) << e.name;
    }
}

TEST(Catalogue, LookupsMatchExactly)
{
    const TGameData& g = Catalogue();
    EXPECT_EQ(FindGameByCRC(g, 0x098D1CBBu), 24);
    EXPECT_EQ(FindGameByCRC(g, 0x98D1CBB0u), 0);
    EXPECT_EQ(FindGameByCRC(g, 0u), 0);  // the empty file's checksum
    EXPECT_EQ(FindGameByCRC(g, 0xCBF43926u), 0);

    EXPECT_EQ(FindGameByName(g, "Soccer"), 17);
    for (const char* miss : {"soccer", "SOCCER", "Soccer ", " Soccer", "Socce", "", "Air/Sea attack"})
        EXPECT_EQ(FindGameByName(g, miss), 0) << '"' << miss << '"';

    // Before the fill every checksum is 0: looking up 0 still finds nothing.
    const TGameData empty{};
    EXPECT_EQ(FindGameByCRC(empty, 0u), 0);
}

// Values taken over from an earlier entry equal its values.
TEST(Catalogue, CopiedValuesEqualTheirSource)
{
    using Field = std::string TGameInfo::*;
    const Field players = &TGameInfo::Players, year = &TGameInfo::Year, catalogue = &TGameInfo::Catalogue,
                modes = &TGameInfo::Modes, description = &TGameInfo::Description,
                romSize = &TGameInfo::RomSize, screenShot = &TGameInfo::ScreenShot;
    struct Copy {
        int to, from;
        std::vector<Field> fields;
        int modeLines;
    };
    const Copy copies[] = {
        {21, 20, {players, year, catalogue, modes, description, screenShot}, 1},
        {23, 22, {players, year, catalogue, modes, description}, 2},
        {24, 22, {players, year, catalogue, modes, description}, 2},
        {25, 22, {players, modes, description}, 2},
        {26, 22, {players, modes, description}, 2},
        {26, 25, {catalogue}, 0},
        {29, 12, {players, year, catalogue, modes, description}, 2},
        {30, 15, {players, year, catalogue, modes, description}, 2},
        {41, 10, {romSize, players, catalogue, modes, description}, 2},
        {42, 15, {romSize, players, catalogue, modes, description}, 2},
        {43, 22, {romSize, players, catalogue, modes, description}, 2},
    };
    const TGameData& g = Catalogue();
    for (const Copy& c : copies) {
        SCOPED_TRACE(std::to_string(c.to) + " from " + std::to_string(c.from));
        for (Field f : c.fields)
            EXPECT_EQ(g[c.to].*f, g[c.from].*f);
        for (int line = 0; line < c.modeLines; ++line)
            EXPECT_EQ(g[c.to].ModeInfo[line], g[c.from].ModeInfo[line]);
    }
    EXPECT_EQ(g[26].Catalogue, "Y-1620");
    EXPECT_EQ(g[41].RomSize, "8KB");
    EXPECT_EQ(g[43].Catalogue, "8004");
}

bool PrintableAscii(const std::string& s)
{
    for (unsigned char c : s)
        if (c < 0x20 || c > 0x7E)
            return false;
    return true;
}

TEST(Catalogue, TextsArePrintableAsciiAndModeLinesHaveNoGaps)
{
    const TGameData& g = Catalogue();
    for (int i = 1; i <= GameCount; ++i) {
        const TGameInfo& e = g[i];
        for (const std::string* s : {&e.Name, &e.RomSize, &e.Players, &e.Year, &e.Catalogue, &e.Description,
                                     &e.Modes, &e.ScreenShot})
            EXPECT_TRUE(PrintableAscii(*s)) << i << ": " << *s;
        bool ended = false;
        for (const std::string& line : e.ModeInfo) {
            EXPECT_TRUE(PrintableAscii(line)) << i << ": " << line;
            EXPECT_FALSE(ended && !line.empty()) << i << ": used mode line after an empty one";
            ended = ended || line.empty();
        }
    }
    EXPECT_EQ(std::count_if(g[14].ModeInfo.begin(), g[14].ModeInfo.end(), [](auto& l) { return !l.empty(); }), 6);
    for (int i : {20, 21})
        EXPECT_EQ(std::count_if(g[i].ModeInfo.begin(), g[i].ModeInfo.end(), [](auto& l) { return !l.empty(); }), 1);
}

// Full stops that end a sentence; an initial such as "T." does not.
int Sentences(const std::string& s)
{
    int n = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '.' || (i + 1 < s.size() && s[i + 1] != ' '))
            continue;
        std::size_t start = i;
        while (start > 0 && s[start - 1] != ' ')
            --start;
        n += i - start >= 2;
    }
    return n;
}

TEST(Catalogue, Descriptions)
{
    const std::string manual = "Please refer to the user's manual.";
    const std::string tank =
        "Each player uses joystick to move his tank: left or right rotate; up or down move forward or backwards. "
        "Press fire button to shoot, start button to switch tank or any other keys to lay mine.";
    const std::string tennis =
        "Move joystick to control your player. Press any fire button to serve ball. Player replies automatically "
        "as he gets near ball.";
    const std::map<int, std::string> fixed = {
        {1, "Move joystick up and down to control your periscope gunsight. Move joystick left or right to evade "
            "enemy bombs and depth charges. Line up enemy craft in your gunsights, then press any fire button to "
            "shoot."},
        {2, "Press the serve area in the pinball grid. The ball will be released. Control the flippers with "
            "buttons on the appropriate handset."},
        {4, manual}, {5, manual}, {6, manual}, {14, manual}, {31, manual},
        {11, "n/a"},
        {20, tank}, {21, tank},
        {22, tennis}, {23, tennis}, {24, tennis}, {25, tennis}, {26, tennis}, {43, tennis},
        {27, "German demo/prototype cartridge with writable EEPROM."},
        {28, "German demo/prototype cartridge with writable EEPROM. English translation by Olek and Brennick"},
        {32, "Speed hack by Gordon P. Stave, as documented on his 'Wizzdom' newsletter."},
    };
    // Entries sharing one text; every other entry has its own.
    const std::vector<std::set<int>> groups = {
        {4, 5, 6, 14, 31}, {10, 36, 41}, {12, 29}, {15, 30, 42}, {16, 40}, {20, 21}, {22, 23, 24, 25, 26, 43}};
    auto group = [&](int i) {
        for (std::size_t k = 0; k < groups.size(); ++k)
            if (groups[k].count(i))
                return int(k);
        return -1 - i;
    };

    const TGameData& g = Catalogue();
    for (int i = 1; i <= GameCount; ++i) {
        const std::string& d = g[i].Description;
        if (auto it = fixed.find(i); it != fixed.end()) {
            EXPECT_EQ(d, it->second) << i;
        } else {
            // Our own wording: one to three sentences of a modest length.
            EXPECT_GE(d.size(), 50u) << i << ": " << d;
            EXPECT_LE(d.size(), 225u) << i << ": " << d;
            EXPECT_EQ(d.back(), '.') << i << ": " << d;
            EXPECT_LE(Sentences(d), 3) << i << ": " << d;
        }
        for (int j = i + 1; j <= GameCount; ++j)
            EXPECT_EQ(d == g[j].Description, group(i) == group(j)) << i << " and " << j;
    }
}

TEST(Catalogue, ThirtySixScreenshotsInFirstUseOrder)
{
    std::vector<std::string> expected;
    for (const Expected& e : kEntries)
        if (std::find(expected.begin(), expected.end(), e.screenShot) == expected.end())
            expected.push_back(e.screenShot);
    ASSERT_EQ(expected.size(), 36u);

    const TGameData& g = Catalogue();
    EXPECT_EQ(zel::ScreenShotIds(g), expected);

    // Which entries share a picture.
    const std::vector<std::set<int>> shared = {
        {20, 21}, {22, 23}, {25, 26}, {12, 29}, {33, 34}, {10, 36, 41}, {15, 30, 42}};
    for (int i = 1; i <= GameCount; ++i)
        for (int j = i + 1; j <= GameCount; ++j) {
            bool together = false;
            for (const auto& s : shared)
                together = together || (s.count(i) && s.count(j));
            EXPECT_EQ(g[i].ScreenShot == g[j].ScreenShot, together) << i << " and " << j;
        }
}

// The fill sets every field, whatever the array held before.
TEST(Catalogue, RefillOverwritesEverything)
{
    TGameData dirty;
    for (auto& e : dirty) {
        e.Name = e.RomSize = e.Players = e.Year = e.Catalogue = e.Description = e.Modes = e.ScreenShot = "junk";
        e.ModeInfo.fill("junk");
        e.CRC = 0xFFFFFFFFu;
    }
    zel::InitGameData(dirty);
    const TGameData& fresh = Catalogue();
    for (int i = 1; i <= GameCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(dirty[i].Name, fresh[i].Name);
        EXPECT_EQ(dirty[i].RomSize, fresh[i].RomSize);
        EXPECT_EQ(dirty[i].Players, fresh[i].Players);
        EXPECT_EQ(dirty[i].Year, fresh[i].Year);
        EXPECT_EQ(dirty[i].Catalogue, fresh[i].Catalogue);
        EXPECT_EQ(dirty[i].Description, fresh[i].Description);
        EXPECT_EQ(dirty[i].Modes, fresh[i].Modes);
        EXPECT_EQ(dirty[i].ModeInfo, fresh[i].ModeInfo);
        EXPECT_EQ(dirty[i].CRC, fresh[i].CRC);
        EXPECT_EQ(dirty[i].ScreenShot, fresh[i].ScreenShot);
    }
}

}  // namespace
