/*
 * Fills the game array from a built-in catalogue and looks entries up in it by checksum or name.
 * The table is written as constant rows in which a re-release states little more than what
 * differs, and compile-time checks prove that every text left out has an earlier entry to come
 * from. InitGameData walks the rows in index order, turning them into full records, and must run
 * before the lookups. Indexes count from 1; slot 0 stays blank so that 0 can mean not found.
 */
#include "Unit2Data.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

namespace zel {

namespace {

// Used lines first; the rest stay null and are filled as empty text.
using ModeLines = std::array<const char*, 6>;

// Mode-line sets, named after the first entry that uses them. Some lines pad
// a one-digit game number with a second blank so the columns line up.
constexpr ModeLines M1 = {
    "Games 1 to 8 are for one player only",
    "Games 9 and 10 are for two players (co-operative)",
};
// The 32 games fall into four groups that repeat every four numbers: the remainder of (game - 1) /
// 4 picks the line. Game 14 leaves 1, so it is on the second line, for two players.
constexpr ModeLines M2 = {
    "Games 1, 5,  9, 13, 17, 21, 25 and 29 are for one player only",
    "Games 2, 6, 10, 14, 18, 22, 26 and 30 are for two players (alternatively)",
    "Games 3, 7, 11, 15, 19, 23, 27 and 31 are for three players (alternatively)",
    "Games 4, 8, 12, 16, 20, 24, 28 and 32 are for four players (alternatively)",
};
// Two lines cover the eight games of entry 3; the four slots left over are null and come out as
// empty text.
constexpr ModeLines M3 = {
    "Games 1 to 4 are for one player only",
    "Games 5 to 8 are for two players (alternatively)",
};
// Numbered like M2 but grouped differently: the third line here is two players against each other,
// not three in turn, so the two tables cannot be merged.
constexpr ModeLines M8 = {
    "Games 1, 5,  9, 13, 17, 21, 25 and 29 are for one player only",
    "Games 2, 6, 10, 14, 18, 22, 26 and 30 are for two players (co-operative)",
    "Games 3, 7, 11, 15, 19, 23, 27 and 31 are for two players (versus)",
    "Games 4, 8, 12, 16, 20, 24, 28 and 32 are for four players (co-operative)",
};
// Odd games are for one player, even ones for two. Entries 10, 13, 15 and 36 point here, and 30,
// 41 and 42 get these lines by copying, so an edit shows in seven entries.
constexpr ModeLines M10 = {
    "Games 1, 3, 5 and 7 are for one player only",
    "Games 2, 4, 6 and 8 are for two players (alternatively)",
};
constexpr ModeLines M12 = {
    "Games 1 to 6 are for one player only",
    "Games 7 and 8 are for two players (alternatively)",
};
// Describes keys instead of games and uses all six slots. A further line needs a longer ModeLines,
// and the game record's ModeInfo must be able to hold it.
constexpr ModeLines M14 = {
    "Keys 1 to 5: clear, music, learn, record, play",
    "Keys 9 to -: violin, flute, piano, cello",
    "Keys CNT'L and Q: rhythm and tempo",
    "Keys W to RET'N: march, waltz, beat, tango, swing, rock 1, rock 2, beguine, bossanova, samba",
    "Keys left to right arrows: notes C# to G#",
    "Keys SHIFT to SPACE: notes C to G",
};
// Alternating blocks of four, eight games of each kind and 16 in total. Entries 16 and 40, two
// releases of one game, share it.
constexpr ModeLines M16 = {
    "Games 1 to 4 and 9 to 12 are for one player only",
    "Games 5 to 8 and 13 to 16 are for two players (alternatively)",
};
constexpr ModeLines M17 = {
    "Game 1 is for one player versus CPU (slow)",
    "Game 2 is for one player versus CPU (fast)",
    "Game 3 is for two players (versus mode, slow)",
    "Game 4 is for two players (versus mode, fast)",
};
// The four-step numbering of M2, ending at 16 games: game 11 leaves 2 after (11 - 1) / 4 and so
// falls on the third line.
constexpr ModeLines M18 = {
    "Games 1, 5,  9 and 13 are for one player only",
    "Games 2, 6, 10 and 14 are for two players (versus)",
    "Games 3, 7, 11 and 15 are for two players (co-operative)",
    "Games 4, 8, 12 and 16 are for four players (co-operative)",
};
constexpr ModeLines M19 = {
    "Games 1 and 2 are for one player only",
    "Games 3 and 4 are for two players (alternatively)",
};
// Points to the manual instead of dividing up the 15 games of entry 20; entry 21 copies this line.
constexpr ModeLines M20 = {
    "Please Refer to the user's manual to get infos about game modes.",
};
// Blocks of four as in M16, but the two-player games come first. Entries 23, 24, 25 and 43 copy
// these lines from entry 22, and 26 gets them through 25.
constexpr ModeLines M22 = {
    "Games 1-4 and 9-12 are for two players (versus)",
    "Games 5-8 and 13-16 are for one player vs CPU",
};
constexpr ModeLines M44 = {
    "Games 1 to 4 are for one player only",
    "Game 5 is for two players (one moves the block, the other rotates it)",
};
// Used when an entry without a source gives no ModeInfo, as entry 4 does. All six pointers are
// null, so filling from it clears the lines.
constexpr ModeLines NoModeLines = {};

// Shared by entries 4, 5, 6, 14 and 31; changing it changes all five.
constexpr const char* ManualDescription = "Please refer to the user's manual.";
// Used by entries 10 and 36, and reaches 41 through its source, entry 10.
constexpr const char* DeepSeaDescription =
    "Move your diver with the joystick to explore the sea bed and gather the treasure. Watch out for the "
    "creatures of the deep and press any fire button to fend them off.";
// One text for entries 16 and 40, neither of which names the other as its source.
constexpr const char* PoliceJumpDescription =
    "Move the policeman with the joystick and press any fire button to jump. Chase the crook and leap over "
    "the obstacles in your way before he gets away.";

// One catalogue entry as written below. A field left out (null) is copied
// from entry `From`, filled before it: re-releases take over the details of
// the release they come from.
struct CatalogueRow {
    // Needed in each row, as it is assigned without a fallback: a copy does not inherit its
    // source's name.
    const char* Name = nullptr;
    // Zero means not given and is refused by RowsComplete. It is not copied either, since it is
    // what tells one release from another when a file is looked up.
    std::uint32_t CRC = 0;
    // Counted from 1 like the numbers above the rows; 0 means no source. Naming an entry that is
    // itself a copy works, because that one is complete by the time it is read.
    int From = 0;
    // Null is the mark for copying: entry 41 gives no size and takes 8KB from entry 10, entry 43
    // takes 6KB from 22. An empty literal would count as given and stay empty.
    const char* RomSize = nullptr;
    const char* Players = nullptr;
    const char* Year = nullptr;
    const char* Catalogue = nullptr;
    const char* Modes = nullptr;
    // A pointer, so that several rows can share one set. Null has two results: with a source the
    // lines are copied, without one they are cleared.
    const ModeLines* ModeInfo = nullptr;
    const char* ScreenShot = nullptr;
    const char* Description = nullptr;
};

// Entries 1 to 45 in index order.
constexpr CatalogueRow kCatalogue[] = {
    // 1
    {.Name = "Air/Sea Attack", .CRC = 0x81A9257Du, .RomSize = "4KB", .Players = "1 or 2", .Year = "1981",
     .Catalogue = "8008", .Modes = "10", .ModeInfo = &M1, .ScreenShot = "AirSea",
     .Description = "Move joystick up and down to control your periscope gunsight. Move joystick left or right to "
                    "evade enemy bombs and depth charges. Line up enemy craft in your gunsights, then press any "
                    "fire button to shoot."},
    // 2
    {.Name = "Astro Pinball", .CRC = 0xD03C0603u, .RomSize = "8KB", .Players = "1 to 4", .Year = "1982",
     .Catalogue = "8014", .Modes = "32", .ModeInfo = &M2, .ScreenShot = "AstroPib",
     .Description = "Press the serve area in the pinball grid. The ball will be released. Control the flippers "
                    "with buttons on the appropriate handset."},
    // 3
    {.Name = "Auto Chase", .CRC = 0xBD091EE0u, .RomSize = "8KB", .Players = "1 or 2", .Year = "1981",
     .Catalogue = "8006", .Modes = "8", .ModeInfo = &M3, .ScreenShot = "AutoCh",
     .Description = "Use the joystick to drive your car through the maze of streets and pick up everything on the "
                    "road. Keep clear of the cars that chase you; a crash costs a car."},
    // 4
    {.Name = "Basic CreatiVision 1982 R1", .CRC = 0x4AEE923Eu, .RomSize = "12KB", .Players = "n/a",
     .Year = "1982", .Catalogue = "8011", .Modes = "n/a", .ScreenShot = "Basic82a",
     .Description = ManualDescription},
    // 5
    {.Name = "Basic CreatiVision 1983", .CRC = 0x10409A1Du, .RomSize = "12KB", .Players = "n/a", .Year = "1983",
     .Catalogue = "8011", .Modes = "n/a", .ScreenShot = "Basic83", .Description = ManualDescription},
    // 6
    {.Name = "Basic VTL 1983", .CRC = 0xB8DF3B18u, .RomSize = "12KB", .Players = "n/a", .Year = "1983",
     .Catalogue = "Y-2605", .Modes = "n/a", .ScreenShot = "BasicVTL",
     .Description = ManualDescription},
    // 7
    {.Name = "Chopper Rescue", .CRC = 0xAFB482AEu, .RomSize = "18KB", .Players = "1 only", .Year = "1983",
     .Catalogue = "8021", .Modes = "1", .ScreenShot = "Chopper",
     .Description = "Fly your helicopter with the joystick and land close to the people waiting for help to pick "
                    "them up. Bring them back to base and press any fire button to shoot at whatever attacks you."},
    // 8
    {.Name = "Crazy Chicky", .CRC = 0xB1B5BFE5u, .RomSize = "4KB", .Players = "1 to 4", .Year = "1981",
     .Catalogue = "8001", .Modes = "32", .ModeInfo = &M8, .ScreenShot = "CrazyC",
     .Description = "Guide the chick around the maze with the joystick and eat all the food along the paths. Stay "
                    "away from the creatures on your trail until the maze is cleared."},
    // 9
    {.Name = "Crazy Pucker/Cr. Moonie/Cr. Chewy", .CRC = 0xC673BE37u, .RomSize = "4KB", .Players = "1 to 4",
     .Year = "1981", .Catalogue = "8001", .Modes = "32", .ModeInfo = &M8, .ScreenShot = "CrazyP",
     .Description = "The maze game of Crazy Chicky under its other titles. Steer your hero with the joystick, eat "
                    "everything in the maze and dodge the chasers."},
    // 10
    {.Name = "Deep Sea Adventure (8KB version)", .CRC = 0x2E0DDD86u, .RomSize = "8KB", .Players = "1 or 2",
     .Year = "1982", .Catalogue = "8013", .Modes = "8", .ModeInfo = &M10, .ScreenShot = "DeepSea",
     .Description = DeepSeaDescription},
    // 11
    {.Name = "Ha.P. Monitor", .CRC = 0x15D07B96u, .RomSize = "4KB", .Players = "n/a", .Year = "?",
     .Catalogue = "n/a", .Modes = "n/a", .ScreenShot = "Hapmon", .Description = "n/a"},
    // 12
    {.Name = "Locomotive (12KB version)", .CRC = 0x3618B415u, .RomSize = "12KB", .Players = "1 or 2",
     .Year = "1983", .Catalogue = "8020", .Modes = "8", .ModeInfo = &M12, .ScreenShot = "Locomot",
     .Description = "Use the joystick to set the points and steer your train along the tracks. Collect the load at "
                    "each station and avoid running into the other trains on the line."},
    // 13
    {.Name = "Mouse Puzzle", .CRC = 0xE954C46Bu, .RomSize = "8KB", .Players = "1 or 2", .Year = "1982",
     .Catalogue = "8015", .Modes = "8", .ModeInfo = &M10, .ScreenShot = "MouseP",
     .Description = "Slide the pieces of the maze with the joystick to open a way for the mouse to the cheese. "
                    "Keep the mouse out of the cats' reach while you rearrange the puzzle."},
    // 14
    {.Name = "Music Maker", .CRC = 0xF8383D33u, .RomSize = "12KB", .Players = "n/a", .Year = "1983",
     .Catalogue = "8016", .Modes = "n/a", .ModeInfo = &M14, .ScreenShot = "MusicMak",
     .Description = ManualDescription},
    // 15
    {.Name = "Planet Defender (8KB version)", .CRC = 0x4457C7B3u, .RomSize = "8KB", .Players = "1 or 2",
     .Year = "1981", .Catalogue = "8005", .Modes = "8", .ModeInfo = &M10, .ScreenShot = "PlanetD",
     .Description = "Move your ship with the joystick to defend the planet against wave after wave of attackers. "
                    "Press any fire button to shoot and avoid the enemy fire."},
    // 16
    {.Name = "Police Jump (R2, later)", .CRC = 0xDB3D50B2u, .RomSize = "8KB", .Players = "1 or 2",
     .Year = "1982", .Catalogue = "8009", .Modes = "16", .ModeInfo = &M16, .ScreenShot = "PoliceJ2",
     .Description = PoliceJumpDescription},
    // 17
    {.Name = "Soccer", .CRC = 0x90A7438Du, .RomSize = "12KB", .Players = "1 or 2", .Year = "1983",
     .Catalogue = "8017", .Modes = "4", .ModeInfo = &M17, .ScreenShot = "Soccer",
     .Description = "Move joystick to run with the player nearest the ball. Press any fire button to pass or shoot "
                    "at goal. The side with more goals at the final whistle wins."},
    // 18
    {.Name = "Sonic Invader", .CRC = 0x767A1F38u, .RomSize = "4KB", .Players = "1 to 4", .Year = "1981",
     .Catalogue = "8003", .Modes = "16", .ModeInfo = &M18, .ScreenShot = "SonicInv",
     .Description = "Move your cannon left or right with the joystick and press any fire button to shoot. Destroy "
                    "the invaders before they reach the ground."},
    // 19
    {.Name = "Stone Age", .CRC = 0x74365E94u, .RomSize = "8KB", .Players = "1 or 2", .Year = "1983",
     .Catalogue = "?", .Modes = "4", .ModeInfo = &M19, .ScreenShot = "StoneAge",
     .Description = "Guide your caveman through the prehistoric land with the joystick. Press any fire button to "
                    "act and keep away from the dangers of the stone age."},
    // 20
    {.Name = "Tank Attack (6KB version)", .CRC = 0x7E99FB44u, .RomSize = "6KB", .Players = "2 only",
     .Year = "1981", .Catalogue = "8002", .Modes = "15", .ModeInfo = &M20, .ScreenShot = "TankAtk",
     .Description = "Each player uses joystick to move his tank: left or right rotate; up or down move forward or "
                    "backwards. Press fire button to shoot, start button to switch tank or any other keys to lay "
                    "mine."},
    // 21
    {.Name = "Tank Attack (8KB version)", .CRC = 0x2621FFCAu, .From = 20, .RomSize = "8KB"},
    // 22
    {.Name = "Tennis (Wimbledon, 6KB version)", .CRC = 0x1C5EA624u, .RomSize = "6KB", .Players = "1 or 2",
     .Year = "1981", .Catalogue = "8004", .Modes = "16", .ModeInfo = &M22, .ScreenShot = "Tennis",
     .Description = "Move joystick to control your player. Press any fire button to serve ball. Player replies "
                    "automatically as he gets near ball."},
    // 23
    {.Name = "Tennis (Wimbledon, 8KB version)", .CRC = 0x8BED8745u, .From = 22, .RomSize = "8KB",
     .ScreenShot = "Tennis"},
    // 24
    {.Name = "Tennis (Coca Cola, 8KB version)", .CRC = 0x098D1CBBu, .From = 22, .RomSize = "8KB",
     .ScreenShot = "TennisCS"},
    // 25
    {.Name = "Tennis (Dick Smith R2, later, 6KB version)", .CRC = 0x2E65CFA9u, .From = 22, .RomSize = "6KB",
     .Year = "1982", .Catalogue = "Y-1620", .ScreenShot = "TennisDS2"},
    // 26: the play details of 25 are those of 22.
    {.Name = "Tennis (Dick Smith R2, later, 8KB version)", .CRC = 0xC914C092u, .From = 25, .RomSize = "8KB",
     .Year = "1982", .ScreenShot = "TennisDS2"},
    // 27
    {.Name = "Werben ++++ Informieren", .CRC = 0xB0F298E6u, .RomSize = "10KB", .Players = "n/a", .Year = "1983",
     .Catalogue = "n/a", .Modes = "n/a", .ScreenShot = "Werben",
     .Description = "German demo/prototype cartridge with writable EEPROM."},
    // 28
    {.Name = "Werben ++++ Informieren (English)", .CRC = 0xC2BA6A99u, .RomSize = "10KB", .Players = "n/a",
     .Year = "2007", .Catalogue = "n/a", .Modes = "n/a", .ScreenShot = "WerbenE",
     .Description = "German demo/prototype cartridge with writable EEPROM. English translation by Olek and "
                    "Brennick"},
    // 29
    {.Name = "Locomotive (10KB version)", .CRC = 0x81B552EFu, .From = 12, .RomSize = "10KB",
     .ScreenShot = "Locomot"},
    // 30
    {.Name = "Planet Defender (6KB version)", .CRC = 0xB8CB39F7u, .From = 15, .RomSize = "6KB",
     .ScreenShot = "PlanetD"},
    // 31
    {.Name = "Basic CreatiVision 1982 R2", .CRC = 0x1849EFD0u, .RomSize = "12KB", .Players = "n/a",
     .Year = "1982", .Catalogue = "8011", .Modes = "n/a", .ScreenShot = "Basic82b",
     .Description = ManualDescription},
    // 32
    {.Name = "Basic CreatiVision 1983 (speed hack)", .CRC = 0x8258EE6Cu, .RomSize = "12KB", .Players = "n/a",
     .Year = "n/a", .Catalogue = "n/a", .Modes = "n/a", .ScreenShot = "Basic83h",
     .Description = "Speed hack by Gordon P. Stave, as documented on his 'Wizzdom' newsletter."},
    // 33
    {.Name = "Titanic Frogger Demo 1.0 (by T. Harnisk)", .CRC = 0xD93C71F9u, .RomSize = "16KB", .Players = "n/a",
     .Year = "2007", .Catalogue = "n/a", .Modes = "n/a", .ScreenShot = "Titfrdm1",
     .Description = "First demo of Titanic Frogger, a hobbyist game in the spirit of Frogger written by T. Harnisk "
                    "for the CreatiVision in 2007."},
    // 34
    {.Name = "Titanic Frogger Demo 1.1 (by T. Harnisk)", .CRC = 0x2DB08A50u, .RomSize = "16KB", .Players = "n/a",
     .Year = "2007", .Catalogue = "n/a", .Modes = "n/a", .ScreenShot = "Titfrdm1",
     .Description = "Version 1.1 of T. Harnisk's Titanic Frogger demo, a later revision of his 2007 hobbyist game "
                    "in the spirit of Frogger."},
    // 35
    {.Name = "Christmas Demo 1.0 (by T. Harnisk)", .CRC = 0x52E6C616u, .RomSize = "16KB", .Players = "n/a",
     .Year = "2007", .Catalogue = "n/a", .Modes = "n/a", .ScreenShot = "Xmasdem1",
     .Description = "A seasonal greetings demo that T. Harnisk wrote for the CreatiVision in 2007."},
    // 36
    {.Name = "Deep Sea Adventure (6KB version)", .CRC = 0x28A30E3Au, .RomSize = "6KB", .Players = "1 or 2",
     .Year = "1982", .Catalogue = "8013", .Modes = "8", .ModeInfo = &M10, .ScreenShot = "DeepSea",
     .Description = DeepSeaDescription},
    // 37
    {.Name = "Diagnostic A (video)", .CRC = 0x9E584CE2u, .RomSize = "4KB", .Players = "n/a", .Year = "?",
     .Catalogue = "n/a", .Modes = "n/a", .ScreenShot = "DiagA",
     .Description = "Diagnostic cartridge image that puts test patterns on the screen to check the console's video "
                    "output."},
    // 38
    {.Name = "Diagnostic B (keyboard)", .CRC = 0x4D92FF4Eu, .RomSize = "4KB", .Players = "n/a", .Year = "?",
     .Catalogue = "n/a", .Modes = "n/a", .ScreenShot = "DiagB",
     .Description = "Diagnostic cartridge image for checking the console's keyboard and hand controllers: the keys "
                    "pressed are shown on the screen."},
    // 39
    {.Name = "Diagnostic demo 1.0 (by T. Harnisk)", .CRC = 0xADB11067u, .RomSize = "16KB", .Players = "n/a",
     .Year = "2009", .Catalogue = "n/a", .Modes = "n/a", .ScreenShot = "DiagDemo",
     .Description = "A hobbyist test program by T. Harnisk from 2009 that puts parts of the console's hardware "
                    "through their paces."},
    // 40
    {.Name = "Police Jump (R1, earlier)", .CRC = 0x173FF42Cu, .RomSize = "8KB", .Players = "1 or 2",
     .Year = "1982", .Catalogue = "8009", .Modes = "16", .ModeInfo = &M16, .ScreenShot = "PoliceJ1",
     .Description = PoliceJumpDescription},
    // 41
    {.Name = "Deep Sea Adventure (8KB version, fixed)", .CRC = 0x10E2A93Fu, .From = 10, .Year = "1982",
     .ScreenShot = "DeepSea"},
    // 42
    {.Name = "Planet Defender (8KB version, fixed)", .CRC = 0xF42C5C62u, .From = 15, .Year = "1981",
     .ScreenShot = "PlanetD"},
    // 43
    {.Name = "Tennis (Dick Smith R1, earlier, 6KB version)", .CRC = 0x28774D6Bu, .From = 22, .Year = "1982",
     .ScreenShot = "TennisDS1"},
    // 44
    {.Name = "Blocks 1.0 (by R. Fandrel)", .CRC = 0xFEB5CD07u, .RomSize = "8KB", .Players = "1 or 2",
     .Year = "2014", .Catalogue = "n/a", .Modes = "5", .ModeInfo = &M44, .ScreenShot = "Blocksv1",
     .Description = "A falling-block puzzle by R. Fandrel from 2014. Move the falling blocks with the joystick, "
                    "turn them with a fire button and fill whole rows to clear them."},
    // 45
    {.Name = "Escape 1.0 (by R. Fandrel)", .CRC = 0xEC039F2Au, .RomSize = "12KB", .Players = "1", .Year = "2016",
     .Catalogue = "n/a", .Modes = "1", .ScreenShot = "Escapev1",
     .Description = "A hobbyist game by R. Fandrel from 2016. Guide your character with the joystick and find the "
                    "way out of each room to make your escape."},
};
// InitGameData reads kCatalogue[i - 1] for i up to GameCount. A row too few would send it past the
// end of the table, and one too many would not be loaded.
static_assert(std::size(kCatalogue) == GameCount);

// Every entry names its own game and checksum; one without a source gives
// every text, and a source is always an earlier entry.
constexpr bool RowsComplete()
{
    for (std::size_t i = 0; i < std::size(kCatalogue); ++i) {
        const CatalogueRow& r = kCatalogue[i];
        // Row i holds entry i + 1, so a source of at most i is an earlier entry. For entry 21, at
        // i = 20, source 20 passes and 21, the entry itself, fails. This order is what makes a
        // single pass in InitGameData enough.
        if (!r.Name || r.CRC == 0 || r.From < 0 || static_cast<std::size_t>(r.From) > i)
            return false;
        // ModeInfo is not demanded: entry 7, for one, has no mode lines, and InitGameData clears
        // them. Any other text missing here would silently come out empty.
        if (r.From == 0
            && !(r.RomSize && r.Players && r.Year && r.Catalogue && r.Modes && r.ScreenShot && r.Description))
            return false;
    }
    return true;
}
// Evaluated while compiling, so a row that breaks the rules stops the build.
static_assert(RowsComplete());

// The null test also keeps std::string from being built from a null pointer, which is undefined.
std::string Text(const char* own, const std::string& copied)
{
    return own ? std::string(own) : copied;
}

}  // namespace

// Overwrites every field a row can set, so filling an array again gives the same result as the
// first time. gameData needs GameCount + 1 slots: the blank one at 0 and the entries from 1 on.
void InitGameData(TGameData& gameData)
{
    // The finders return 0 for no match, so indexing with that result reaches a blank record.
    gameData[0] = TGameInfo{};
    for (int i = 1; i <= GameCount; ++i) {
        const CatalogueRow& r = kCatalogue[i - 1];
        // Copies come from the entry as just filled, never from what an
        // earlier fill left in the array.
        static const TGameInfo none;
        // Entry 26 shows the chain. It gives no Catalogue and takes "Y-1620" from entry 25, which
        // had put that in place of entry 22's "8004". It gives no Modes either and takes "16",
        // which 25 had copied from 22 one pass earlier. A row without a source refers to none,
        // whose texts go unused because RowsComplete has made sure that the row gives its own.
        const TGameInfo& source = r.From ? gameData[static_cast<std::size_t>(r.From)] : none;
        TGameInfo& g = gameData[static_cast<std::size_t>(i)];
        g.Name = r.Name;
        g.CRC = r.CRC;
        g.RomSize = Text(r.RomSize, source.RomSize);
        g.Players = Text(r.Players, source.Players);
        g.Year = Text(r.Year, source.Year);
        g.Catalogue = Text(r.Catalogue, source.Catalogue);
        g.Modes = Text(r.Modes, source.Modes);
        g.Description = Text(r.Description, source.Description);
        g.ScreenShot = Text(r.ScreenShot, source.ScreenShot);
        // A row's own lines win. A row with neither lines nor source also comes here, so that
        // lines left by an earlier fill of the array do not remain.
        if (r.ModeInfo || !r.From) {
            const ModeLines& lines = r.ModeInfo ? *r.ModeInfo : NoModeLines;
            // Runs over all six slots, not just the used ones: for entry 1, slots 0 and 1 get text
            // and 2 to 5 are emptied. The inner test keeps null pointers away from the assignment.
            for (std::size_t k = 0; k < lines.size(); ++k)
                g.ModeInfo[k] = lines[k] ? lines[k] : "";
        } else {
            // Takes all the lines at once; the source went through this same loop before. Entry 21
            // gets its one line from entry 20 this way.
            g.ModeInfo = source.ModeInfo;
        }
    }
}

// Searches in index order and stops at the first match, so if two entries shared a checksum, the
// lower index would win.
int FindGameByCRC(const TGameData& gameData, std::uint32_t crc)
{
    // Zero identifies no entry, as RowsComplete bars it from the table. Without this test, an
    // array not filled yet could give a match at entry 1.
    if (crc == 0)
        return 0;
    for (int i = 1; i <= GameCount; ++i)
        if (gameData[i].CRC == crc)
            return i;
    return 0;
}

// Compares names exactly, letter case and blanks included: "soccer" does not find entry 17. An
// empty name finds nothing in a filled array, since each row has a name.
int FindGameByName(const TGameData& gameData, const std::string& name)
{
    for (int i = 1; i <= GameCount; ++i)
        if (gameData[i].Name == name)
            return i;
    return 0;
}

// Collects the identifiers in order of first use. The 45 entries give 36 of them: entries 10, 36
// and 41, for example, all carry DeepSea, which is listed once, at entry 10's turn.
std::vector<std::string> ScreenShotIds(const TGameData& gameData)
{
    std::vector<std::string> ids;
    for (int i = 1; i <= GameCount; ++i) {
        const std::string& id = gameData[i].ScreenShot;
        // Looks through the whole list for each entry, which is little work at this length and
        // keeps the order that a sorted set would lose. Empty identifiers, as in an array not
        // filled yet, are left out.
        if (!id.empty() && std::find(ids.begin(), ids.end(), id) == ids.end())
            ids.push_back(id);
    }
    return ids;
}

}  // namespace zel
