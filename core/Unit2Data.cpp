#include "Unit2Data.h"

#include <algorithm>

namespace zel {

namespace {

// Mode-line sets, named after the first entry that uses them. Some lines pad
// a one-digit game number with a second blank so the columns line up.
const std::array<std::string, 6> M1 = {
    "Games 1 to 8 are for one player only",
    "Games 9 and 10 are for two players (co-operative)",
};
const std::array<std::string, 6> M2 = {
    "Games 1, 5,  9, 13, 17, 21, 25 and 29 are for one player only",
    "Games 2, 6, 10, 14, 18, 22, 26 and 30 are for two players (alternatively)",
    "Games 3, 7, 11, 15, 19, 23, 27 and 31 are for three players (alternatively)",
    "Games 4, 8, 12, 16, 20, 24, 28 and 32 are for four players (alternatively)",
};
const std::array<std::string, 6> M3 = {
    "Games 1 to 4 are for one player only",
    "Games 5 to 8 are for two players (alternatively)",
};
const std::array<std::string, 6> M8 = {
    "Games 1, 5,  9, 13, 17, 21, 25 and 29 are for one player only",
    "Games 2, 6, 10, 14, 18, 22, 26 and 30 are for two players (co-operative)",
    "Games 3, 7, 11, 15, 19, 23, 27 and 31 are for two players (versus)",
    "Games 4, 8, 12, 16, 20, 24, 28 and 32 are for four players (co-operative)",
};
const std::array<std::string, 6> M10 = {
    "Games 1, 3, 5 and 7 are for one player only",
    "Games 2, 4, 6 and 8 are for two players (alternatively)",
};
const std::array<std::string, 6> M12 = {
    "Games 1 to 6 are for one player only",
    "Games 7 and 8 are for two players (alternatively)",
};
const std::array<std::string, 6> M14 = {
    "Keys 1 to 5: clear, music, learn, record, play",
    "Keys 9 to -: violin, flute, piano, cello",
    "Keys CNT'L and Q: rhythm and tempo",
    "Keys W to RET'N: march, waltz, beat, tango, swing, rock 1, rock 2, beguine, bossanova, samba",
    "Keys left to right arrows: notes C# to G#",
    "Keys SHIFT to SPACE: notes C to G",
};
const std::array<std::string, 6> M16 = {
    "Games 1 to 4 and 9 to 12 are for one player only",
    "Games 5 to 8 and 13 to 16 are for two players (alternatively)",
};
const std::array<std::string, 6> M17 = {
    "Game 1 is for one player versus CPU (slow)",
    "Game 2 is for one player versus CPU (fast)",
    "Game 3 is for two players (versus mode, slow)",
    "Game 4 is for two players (versus mode, fast)",
};
const std::array<std::string, 6> M18 = {
    "Games 1, 5,  9 and 13 are for one player only",
    "Games 2, 6, 10 and 14 are for two players (versus)",
    "Games 3, 7, 11 and 15 are for two players (co-operative)",
    "Games 4, 8, 12 and 16 are for four players (co-operative)",
};
const std::array<std::string, 6> M19 = {
    "Games 1 and 2 are for one player only",
    "Games 3 and 4 are for two players (alternatively)",
};
const std::array<std::string, 6> M20 = {
    "Please Refer to the user's manual to get infos about game modes.",
};
const std::array<std::string, 6> M22 = {
    "Games 1-4 and 9-12 are for two players (versus)",
    "Games 5-8 and 13-16 are for one player vs CPU",
};
const std::array<std::string, 6> M44 = {
    "Games 1 to 4 are for one player only",
    "Game 5 is for two players (one moves the block, the other rotates it)",
};
const std::array<std::string, 6> NoModeLines = {};

const char* const ManualDescription = "Please refer to the user's manual.";
const char* const DeepSeaDescription =
    "Move your diver with the joystick to explore the sea bed and gather the treasure. Watch out for the "
    "creatures of the deep and press any fire button to fend them off.";
const char* const PoliceJumpDescription =
    "Move the policeman with the joystick and press any fire button to jump. Chase the crook and leap over "
    "the obstacles in your way before he gets away.";

void Set(TGameInfo& g, const char* name, std::uint32_t crc, const char* romSize, const char* players,
         const char* year, const char* catalogue, const char* modes, const std::array<std::string, 6>& modeLines,
         const char* screenShot, const char* description)
{
    g.Name = name;
    g.CRC = crc;
    g.RomSize = romSize;
    g.Players = players;
    g.Year = year;
    g.Catalogue = catalogue;
    g.Modes = modes;
    g.ModeInfo = modeLines;
    g.ScreenShot = screenShot;
    g.Description = description;
}

// Re-releases of a game carry over the play details of the first release.
void CopyPlayDetails(TGameInfo& to, const TGameInfo& from)
{
    to.Players = from.Players;
    to.Modes = from.Modes;
    to.Description = from.Description;
    to.ModeInfo[0] = from.ModeInfo[0];
    to.ModeInfo[1] = from.ModeInfo[1];
}

}  // namespace

void InitGameData(TGameData& gameData)
{
    auto& g = gameData;
    g[0] = TGameInfo{};

    Set(g[1], "Air/Sea Attack", 0x81A9257Du, "4KB", "1 or 2", "1981", "8008", "10", M1, "Im_ScreenShotAirSea",
        "Move joystick up and down to control your periscope gunsight. Move joystick left or right to evade enemy "
        "bombs and depth charges. Line up enemy craft in your gunsights, then press any fire button to shoot.");
    Set(g[2], "Astro Pinball", 0xD03C0603u, "8KB", "1 to 4", "1982", "8014", "32", M2, "Im_ScreenshotAstroPib",
        "Press the serve area in the pinball grid. The ball will be released. Control the flippers with buttons on "
        "the appropriate handset.");
    Set(g[3], "Auto Chase", 0xBD091EE0u, "8KB", "1 or 2", "1981", "8006", "8", M3, "Im_ScreenShotAutoCh",
        "Use the joystick to drive your car through the maze of streets and pick up everything on the road. Keep "
        "clear of the cars that chase you; a crash costs a car.");
    Set(g[4], "Basic CreatiVision 1982 R1", 0x4AEE923Eu, "12KB", "n/a", "1982", "8011", "n/a", NoModeLines,
        "Im_ScreenshotBasic82a", ManualDescription);
    Set(g[5], "Basic CreatiVision 1983", 0x10409A1Du, "12KB", "n/a", "1983", "8011", "n/a", NoModeLines,
        "Im_ScreenshotBasic83", ManualDescription);
    Set(g[6], "Basic VTL 1983", 0xB8DF3B18u, "12KB", "n/a", "1983", "Y-2605", "n/a", NoModeLines,
        "Im_ScreenShotBasicVTL", ManualDescription);
    Set(g[7], "Chopper Rescue", 0xAFB482AEu, "18KB", "1 only", "1983", "8021", "1", NoModeLines,
        "Im_ScreenShotChopper",
        "Fly your helicopter with the joystick and land close to the people waiting for help to pick them up. "
        "Bring them back to base and press any fire button to shoot at whatever attacks you.");
    Set(g[8], "Crazy Chicky", 0xB1B5BFE5u, "4KB", "1 to 4", "1981", "8001", "32", M8, "Im_ScreenShotCrazyC",
        "Guide the chick around the maze with the joystick and eat all the food along the paths. Stay away from "
        "the creatures on your trail until the maze is cleared.");
    Set(g[9], "Crazy Pucker/Cr. Moonie/Cr. Chewy", 0xC673BE37u, "4KB", "1 to 4", "1981", "8001", "32", M8,
        "Im_ScreenShotCrazyP",
        "The maze game of Crazy Chicky under its other titles. Steer your hero with the joystick, eat everything "
        "in the maze and dodge the chasers.");
    Set(g[10], "Deep Sea Adventure (8KB version)", 0x2E0DDD86u, "8KB", "1 or 2", "1982", "8013", "8", M10,
        "Im_ScreenShotDeepSea", DeepSeaDescription);
    Set(g[11], "Ha.P. Monitor", 0x15D07B96u, "4KB", "n/a", "?", "n/a", "n/a", NoModeLines, "Im_ScreenShotHapmon",
        "n/a");
    Set(g[12], "Locomotive (12KB version)", 0x3618B415u, "12KB", "1 or 2", "1983", "8020", "8", M12,
        "Im_ScreenShotLocomot",
        "Use the joystick to set the points and steer your train along the tracks. Collect the load at each "
        "station and avoid running into the other trains on the line.");
    Set(g[13], "Mouse Puzzle", 0xE954C46Bu, "8KB", "1 or 2", "1982", "8015", "8", M10, "Im_ScreenShotMouseP",
        "Slide the pieces of the maze with the joystick to open a way for the mouse to the cheese. Keep the "
        "mouse out of the cats' reach while you rearrange the puzzle.");
    Set(g[14], "Music Maker", 0xF8383D33u, "12KB", "n/a", "1983", "8016", "n/a", M14, "Im_ScreenShotMusicMak",
        ManualDescription);
    Set(g[15], "Planet Defender (8KB version)", 0x4457C7B3u, "8KB", "1 or 2", "1981", "8005", "8", M10,
        "Im_ScreenShotPlanetD",
        "Move your ship with the joystick to defend the planet against wave after wave of attackers. Press any "
        "fire button to shoot and avoid the enemy fire.");
    Set(g[16], "Police Jump (R2, later)", 0xDB3D50B2u, "8KB", "1 or 2", "1982", "8009", "16", M16,
        "Im_ScreenShotPoliceJ2", PoliceJumpDescription);
    Set(g[17], "Soccer", 0x90A7438Du, "12KB", "1 or 2", "1983", "8017", "4", M17, "Im_ScreenShotSoccer",
        "Move joystick to run with the player nearest the ball. Press any fire button to pass or shoot at goal. "
        "The side with more goals at the final whistle wins.");
    Set(g[18], "Sonic Invader", 0x767A1F38u, "4KB", "1 to 4", "1981", "8003", "16", M18, "Im_ScreenShotSonicInv",
        "Move your cannon left or right with the joystick and press any fire button to shoot. Destroy the "
        "invaders before they reach the ground.");
    Set(g[19], "Stone Age", 0x74365E94u, "8KB", "1 or 2", "1983", "?", "4", M19, "Im_ScreenShotStoneAge",
        "Guide your caveman through the prehistoric land with the joystick. Press any fire button to act and keep "
        "away from the dangers of the stone age.");
    Set(g[20], "Tank Attack (6KB version)", 0x7E99FB44u, "6KB", "2 only", "1981", "8002", "15", M20,
        "Im_ScreenShotTankAtk",
        "Each player uses joystick to move his tank: left or right rotate; up or down move forward or backwards. "
        "Press fire button to shoot, start button to switch tank or any other keys to lay mine.");

    g[21].Name = "Tank Attack (8KB version)";
    g[21].CRC = 0x2621FFCAu;
    g[21].RomSize = "8KB";
    g[21].Players = g[20].Players;
    g[21].Year = g[20].Year;
    g[21].Catalogue = g[20].Catalogue;
    g[21].Modes = g[20].Modes;
    g[21].Description = g[20].Description;
    g[21].ModeInfo = NoModeLines;
    g[21].ModeInfo[0] = g[20].ModeInfo[0];
    g[21].ScreenShot = g[20].ScreenShot;

    Set(g[22], "Tennis (Wimbledon, 6KB version)", 0x1C5EA624u, "6KB", "1 or 2", "1981", "8004", "16", M22,
        "Im_ScreenShotTennis",
        "Move joystick to control your player. Press any fire button to serve ball. Player replies automatically "
        "as he gets near ball.");

    // Other releases of Tennis.
    auto tennis = [&g](int i, const char* name, std::uint32_t crc, const char* romSize, const char* screenShot) {
        g[i].Name = name;
        g[i].CRC = crc;
        g[i].RomSize = romSize;
        g[i].ModeInfo = NoModeLines;
        CopyPlayDetails(g[i], g[22]);
        g[i].ScreenShot = screenShot;
    };
    tennis(23, "Tennis (Wimbledon, 8KB version)", 0x8BED8745u, "8KB", "Im_ScreenShotTennis");
    g[23].Year = g[22].Year;
    g[23].Catalogue = g[22].Catalogue;
    tennis(24, "Tennis (Coca Cola, 8KB version)", 0x098D1CBBu, "8KB", "Im_ScreenShotTennisCS");
    g[24].Year = g[22].Year;
    g[24].Catalogue = g[22].Catalogue;
    tennis(25, "Tennis (Dick Smith R2, later, 6KB version)", 0x2E65CFA9u, "6KB", "Im_ScreenShotTennisDS2");
    g[25].Year = "1982";
    g[25].Catalogue = "Y-1620";
    tennis(26, "Tennis (Dick Smith R2, later, 8KB version)", 0xC914C092u, "8KB", "Im_ScreenShotTennisDS2");
    g[26].Year = "1982";
    g[26].Catalogue = g[25].Catalogue;

    Set(g[27], "Werben ++++ Informieren", 0xB0F298E6u, "10KB", "n/a", "1983", "n/a", "n/a", NoModeLines,
        "Im_ScreenShotWerben", "German demo/prototype cartridge with writable EEPROM.");
    Set(g[28], "Werben ++++ Informieren (English)", 0xC2BA6A99u, "10KB", "n/a", "2007", "n/a", "n/a", NoModeLines,
        "Im_ScreenShotWerbenE",
        "German demo/prototype cartridge with writable EEPROM. English translation by Olek and Brennick");

    // Smaller or fixed releases of earlier entries.
    auto rerelease = [&g](int i, int from, const char* name, std::uint32_t crc, const char* romSize,
                          const char* screenShot) {
        g[i].Name = name;
        g[i].CRC = crc;
        g[i].RomSize = romSize;
        g[i].ModeInfo = NoModeLines;
        CopyPlayDetails(g[i], g[from]);
        g[i].Year = g[from].Year;
        g[i].Catalogue = g[from].Catalogue;
        g[i].ScreenShot = screenShot;
    };
    rerelease(29, 12, "Locomotive (10KB version)", 0x81B552EFu, "10KB", "Im_ScreenShotLocomot");
    rerelease(30, 15, "Planet Defender (6KB version)", 0xB8CB39F7u, "6KB", "Im_ScreenShotPlanetD");

    Set(g[31], "Basic CreatiVision 1982 R2", 0x1849EFD0u, "12KB", "n/a", "1982", "8011", "n/a", NoModeLines,
        "Im_ScreenShotBasic82b", ManualDescription);
    Set(g[32], "Basic CreatiVision 1983 (speed hack)", 0x8258EE6Cu, "12KB", "n/a", "n/a", "n/a", "n/a",
        NoModeLines, "Im_ScreenShotBasic83h",
        "Speed hack by Gordon P. Stave, as documented on his 'Wizzdom' newsletter.");
    Set(g[33], "Titanic Frogger Demo 1.0 (by T. Harnisk)", 0xD93C71F9u, "16KB", "n/a", "2007", "n/a", "n/a",
        NoModeLines, "Im_ScreenShotTitfrdm1",
        "First demo of Titanic Frogger, a hobbyist game in the spirit of Frogger written by T. Harnisk for the "
        "CreatiVision in 2007.");
    Set(g[34], "Titanic Frogger Demo 1.1 (by T. Harnisk)", 0x2DB08A50u, "16KB", "n/a", "2007", "n/a", "n/a",
        NoModeLines, "Im_ScreenShotTitfrdm1",
        "Version 1.1 of T. Harnisk's Titanic Frogger demo, a later revision of his 2007 hobbyist game in the "
        "spirit of Frogger.");
    Set(g[35], "Christmas Demo 1.0 (by T. Harnisk)", 0x52E6C616u, "16KB", "n/a", "2007", "n/a", "n/a",
        NoModeLines, "Im_ScreenShotXmasdem1",
        "A seasonal greetings demo that T. Harnisk wrote for the CreatiVision in 2007.");
    Set(g[36], "Deep Sea Adventure (6KB version)", 0x28A30E3Au, "6KB", "1 or 2", "1982", "8013", "8", M10,
        "Im_ScreenShotDeepSea", DeepSeaDescription);
    Set(g[37], "Diagnostic A (video)", 0x9E584CE2u, "4KB", "n/a", "?", "n/a", "n/a", NoModeLines,
        "Im_ScreenShotDiagA",
        "Diagnostic cartridge image that puts test patterns on the screen to check the console's video output.");
    Set(g[38], "Diagnostic B (keyboard)", 0x4D92FF4Eu, "4KB", "n/a", "?", "n/a", "n/a", NoModeLines,
        "Im_ScreenShotDiagB",
        "Diagnostic cartridge image for checking the console's keyboard and hand controllers: the keys pressed "
        "are shown on the screen.");
    Set(g[39], "Diagnostic demo 1.0 (by T. Harnisk)", 0xADB11067u, "16KB", "n/a", "2009", "n/a", "n/a",
        NoModeLines, "Im_ScreenShotDiagDemo",
        "A hobbyist test program by T. Harnisk from 2009 that puts parts of the console's hardware through their "
        "paces.");
    Set(g[40], "Police Jump (R1, earlier)", 0x173FF42Cu, "8KB", "1 or 2", "1982", "8009", "16", M16,
        "Im_ScreenShotPoliceJ1", PoliceJumpDescription);

    // Fixed releases keep the year of their own; the rest comes from the original.
    auto fixedRelease = [&g](int i, int from, const char* name, std::uint32_t crc, const char* year,
                             const char* screenShot) {
        g[i].Name = name;
        g[i].CRC = crc;
        g[i].RomSize = g[from].RomSize;
        g[i].ModeInfo = NoModeLines;
        CopyPlayDetails(g[i], g[from]);
        g[i].Year = year;
        g[i].Catalogue = g[from].Catalogue;
        g[i].ScreenShot = screenShot;
    };
    fixedRelease(41, 10, "Deep Sea Adventure (8KB version, fixed)", 0x10E2A93Fu, "1982", "Im_ScreenShotDeepSea");
    fixedRelease(42, 15, "Planet Defender (8KB version, fixed)", 0xF42C5C62u, "1981", "Im_ScreenShotPlanetD");
    fixedRelease(43, 22, "Tennis (Dick Smith R1, earlier, 6KB version)", 0x28774D6Bu, "1982",
                 "Im_ScreenShotTennisDS1");

    Set(g[44], "Blocks 1.0 (by R. Fandrel)", 0xFEB5CD07u, "8KB", "1 or 2", "2014", "n/a", "5", M44,
        "Im_ScreenShotBlocksv1",
        "A falling-block puzzle by R. Fandrel from 2014. Move the falling blocks with the joystick, turn them "
        "with a fire button and fill whole rows to clear them.");
    Set(g[45], "Escape 1.0 (by R. Fandrel)", 0xEC039F2Au, "12KB", "1", "2016", "n/a", "1", NoModeLines,
        "Im_ScreenShotEscapev1",
        "A hobbyist game by R. Fandrel from 2016. Guide your character with the joystick and find the way out of "
        "each room to make your escape.");
}

int FindGameByCRC(const TGameData& gameData, std::uint32_t crc)
{
    if (crc == 0)
        return 0;
    for (int i = 1; i <= GameCount; ++i)
        if (gameData[i].CRC == crc)
            return i;
    return 0;
}

int FindGameByName(const TGameData& gameData, const std::string& name)
{
    for (int i = 1; i <= GameCount; ++i)
        if (gameData[i].Name == name)
            return i;
    return 0;
}

std::vector<std::string> ScreenShotIds(const TGameData& gameData)
{
    std::vector<std::string> ids;
    for (int i = 1; i <= GameCount; ++i) {
        const std::string& id = gameData[i].ScreenShot;
        if (!id.empty() && std::find(ids.begin(), ids.end(), id) == ids.end())
            ids.push_back(id);
    }
    return ids;
}

}  // namespace zel
