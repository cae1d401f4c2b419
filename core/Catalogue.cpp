/*
 * Builds the table of 45 known ROM images during compilation and answers lookups in it by checksum
 * or exact name. The table is written as compact rows in which a re-release may leave out whatever
 * it shares with an earlier row. RowsComplete first proves that the rows can be resolved. Resolve
 * then walks them once in order, fills the gaps from entries it has already finished and numbers
 * each entry by its position. The result is constant data held by a single Catalogue, which
 * BuiltInCatalogue hands out by reference. Both finders scan the entries in order, so the position
 * of a row decides its number, what it may copy from and which match wins.
 */
#include "Catalogue.h"

#include <algorithm>
#include <iterator>

namespace zel {

namespace {

// Used lines first; the rest stay null and are resolved as empty text.
using ModeLines = std::array<const char*, 6>;

// Mode-line sets, numbered after the first entry that uses them. Some lines pad
// a one-digit game number with a second blank so the columns line up.
constexpr ModeLines kModeLines1 = {
    "Games 1 to 8 are for one player only",
    "Games 9 and 10 are for two players (co-operative)",
};
// The games run in a cycle of four, so the remainder of the game number divided by 4 gives the
// mode: game 7 leaves 3 and is for three players, game 32 leaves 0 and is for four. Keep the total
// of 32 in step with the modes text of entry 2, which is a separate string.
constexpr ModeLines kModeLines2 = {
    "Games 1, 5,  9, 13, 17, 21, 25 and 29 are for one player only",
    "Games 2, 6, 10, 14, 18, 22, 26 and 30 are for two players (alternatively)",
    "Games 3, 7, 11, 15, 19, 23, 27 and 31 are for three players (alternatively)",
    "Games 4, 8, 12, 16, 20, 24, 28 and 32 are for four players (alternatively)",
};
// Splits eight games into two halves. kModeLines10 and kModeLines12 also cover eight games but
// divide them differently, so a modes text of "8" is not enough to choose the set.
constexpr ModeLines kModeLines3 = {
    "Games 1 to 4 are for one player only",
    "Games 5 to 8 are for two players (alternatively)",
};
// Has the same cycle of four as kModeLines2, but the steps mean other things: game 7 is versus for
// two players here and alternating for three players there. Entries 8 and 9 share this set, so an
// edit changes both.
constexpr ModeLines kModeLines8 = {
    "Games 1, 5,  9, 13, 17, 21, 25 and 29 are for one player only",
    "Games 2, 6, 10, 14, 18, 22, 26 and 30 are for two players (co-operative)",
    "Games 3, 7, 11, 15, 19, 23, 27 and 31 are for two players (versus)",
    "Games 4, 8, 12, 16, 20, 24, 28 and 32 are for four players (co-operative)",
};
// Odd games are for one player and even games for two. Entries 10, 13, 15 and 36 point here, and
// 30, 41 and 42 receive the lines by copying, so a change of wording reaches seven entries.
constexpr ModeLines kModeLines10 = {
    "Games 1, 3, 5 and 7 are for one player only",
    "Games 2, 4, 6 and 8 are for two players (alternatively)",
};
// Entry 12 uses this set directly and entry 29 through its source. Six plus two games make up the
// "8" in the modes text.
constexpr ModeLines kModeLines12 = {
    "Games 1 to 6 are for one player only",
    "Games 7 and 8 are for two players (alternatively)",
};
// Describes keyboard keys instead of games, since the entry using it has "n/a" as its modes. It is
// the one set that fills all six slots, so a longer text needs a larger ModeLines array. The
// receiving array in CatalogueEntry is indexed by the same count in Resolve and has to grow with
// it.
constexpr ModeLines kModeLines14 = {
    "Keys 1 to 5: clear, music, learn, record, play",
    "Keys 9 to -: violin, flute, piano, cello",
    "Keys CNT'L and Q: rhythm and tempo",
    "Keys W to RET'N: march, waltz, beat, tango, swing, rock 1, rock 2, beguine, bossanova, samba",
    "Keys left to right arrows: notes C# to G#",
    "Keys SHIFT to SPACE: notes C to G",
};
// The pattern repeats after eight games: 1 to 4 and 9 to 12 are single player, the other eight are
// for two. Entries 16 and 40, the two releases of the same game, both point here.
constexpr ModeLines kModeLines16 = {
    "Games 1 to 4 and 9 to 12 are for one player only",
    "Games 5 to 8 and 13 to 16 are for two players (alternatively)",
};
// One line for each game, because player count and speed both change within four games. The "4" in
// the modes text of entry 17 matches these lines.
constexpr ModeLines kModeLines17 = {
    "Game 1 is for one player versus CPU (slow)",
    "Game 2 is for one player versus CPU (fast)",
    "Game 3 is for two players (versus mode, slow)",
    "Game 4 is for two players (versus mode, fast)",
};
// Another cycle of four, over 16 games: game 11 leaves 3 when divided by 4 and so is co-operative
// for two. The doubled blank before 9 in the first line keeps it above the 10 of the next.
constexpr ModeLines kModeLines18 = {
    "Games 1, 5,  9 and 13 are for one player only",
    "Games 2, 6, 10 and 14 are for two players (versus)",
    "Games 3, 7, 11 and 15 are for two players (co-operative)",
    "Games 4, 8, 12 and 16 are for four players (co-operative)",
};
constexpr ModeLines kModeLines19 = {
    "Games 1 and 2 are for one player only",
    "Games 3 and 4 are for two players (alternatively)",
};
// A single line that fills one slot; the other five become empty text. It still counts as a set of
// its own, so entry 21 inherits this line from entry 20.
constexpr ModeLines kModeLines20 = {
    "Please Refer to the user's manual to get infos about game modes.",
};
// Written once for entry 22 and copied by 23, 24, 25 and 43 directly and by 26 through 25. Here
// the two-player games come first, the reverse of kModeLines16, although both sets cover 16 games.
constexpr ModeLines kModeLines22 = {
    "Games 1-4 and 9-12 are for two players (versus)",
    "Games 5-8 and 13-16 are for one player vs CPU",
};
// Four single-player games and one shared game add up to the "5" in the modes text of entry 44.
constexpr ModeLines kModeLines44 = {
    "Games 1 to 4 are for one player only",
    "Game 5 is for two players (one moves the block, the other rotates it)",
};
// Every pointer is null, so resolving this set gives six empty lines. Resolve uses it for a row
// that has neither a set nor a source. A re-release that must not inherit its source's lines can
// point here, because leaving modeLines null would copy them.
constexpr ModeLines kNoModeLines = {};

// Shared by entries 4, 5, 6, 14 and 31, which have no play instructions of their own.
constexpr const char* kManualDescription = "Please refer to the user's manual.";
// Entries 10 and 36 name this text themselves, and entry 41 gets it by copying from 10.
constexpr const char* kDeepSeaDescription =
    "Move your diver with the joystick to explore the sea bed and gather the treasure. Watch out for the "
    "creatures of the deep and press any fire button to fend them off.";
// Entries 16 and 40 are both complete rows without a source, so this constant is what keeps their
// descriptions the same.
constexpr const char* kPoliceJumpDescription =
    "Move the policeman with the joystick and press any fire button to jump. Chase the crook and leap over "
    "the obstacles in your way before he gets away.";

// One catalogue entry as written below. A field left out (null) is copied
// from entry `from`, written before it: re-releases take over the details of
// the release they come from.
struct CatalogueRow {
    // Required even in a row with a source, since a name is not copied. The rows use designated
    // initialisers, which C++ accepts only in declaration order, so reordering these fields breaks
    // the table below.
    const char* name = nullptr;
    // Never copied either: each image has its own checksum. Zero means it was left out, and
    // RowsComplete then stops the build.
    std::uint32_t crc = 0;
    // The number of the source entry counted from 1, not an array index; 0 means there is no
    // source. Inserting or removing a row in the middle shifts the later numbers, so every
    // reference to a shifted entry has to be adjusted. Appending at the end leaves them alone.
    int from = 0;
    // From here on null means "copy from the source". Text such as "n/a" or "?" is an ordinary
    // value: it is kept and shown as written, and it satisfies RowsComplete.
    const char* romSize = nullptr;
    const char* players = nullptr;
    const char* year = nullptr;
    const char* catalogueNumber = nullptr;
    // Text and not a number, because programs without game modes carry "n/a". It is not derived
    // from modeLines, so change the two together.
    const char* modes = nullptr;
    // A pointer, so that null (nothing stated) differs from a set whose lines are all empty. It is
    // the one optional field that a row without a source may also omit, as entry 7 does.
    const ModeLines* modeLines = nullptr;
    // Several entries may carry the same id, as 33 and 34 do; ScreenshotIds merges them.
    const char* screenshot = nullptr;
    const char* description = nullptr;
};

// Entries 1 to 45 in order.
constexpr CatalogueRow kRows[] = {
    // 1
    {.name = "Air/Sea Attack", .crc = 0x81A9257Du, .romSize = "4KB", .players = "1 or 2", .year = "1981",
     .catalogueNumber = "8008", .modes = "10", .modeLines = &kModeLines1, .screenshot = "AirSea",
     .description = "Move joystick up and down to control your periscope gunsight. Move joystick left or right to "
                    "evade enemy bombs and depth charges. Line up enemy craft in your gunsights, then press any "
                    "fire button to shoot."},
    // 2
    {.name = "Astro Pinball", .crc = 0xD03C0603u, .romSize = "8KB", .players = "1 to 4", .year = "1982",
     .catalogueNumber = "8014", .modes = "32", .modeLines = &kModeLines2, .screenshot = "AstroPib",
     .description = "Press the serve area in the pinball grid. The ball will be released. Control the flippers "
                    "with buttons on the appropriate handset."},
    // 3
    {.name = "Auto Chase", .crc = 0xBD091EE0u, .romSize = "8KB", .players = "1 or 2", .year = "1981",
     .catalogueNumber = "8006", .modes = "8", .modeLines = &kModeLines3, .screenshot = "AutoCh",
     .description = "Use the joystick to drive your car through the maze of streets and pick up everything on the "
                    "road. Keep clear of the cars that chase you; a crash costs a car."},
    // 4
    {.name = "Basic CreatiVision 1982 R1", .crc = 0x4AEE923Eu, .romSize = "12KB", .players = "n/a",
     .year = "1982", .catalogueNumber = "8011", .modes = "n/a", .screenshot = "Basic82a",
     .description = kManualDescription},
    // 5
    {.name = "Basic CreatiVision 1983", .crc = 0x10409A1Du, .romSize = "12KB", .players = "n/a", .year = "1983",
     .catalogueNumber = "8011", .modes = "n/a", .screenshot = "Basic83", .description = kManualDescription},
    // 6
    {.name = "Basic VTL 1983", .crc = 0xB8DF3B18u, .romSize = "12KB", .players = "n/a", .year = "1983",
     .catalogueNumber = "Y-2605", .modes = "n/a", .screenshot = "BasicVTL",
     .description = kManualDescription},
    // 7
    {.name = "Chopper Rescue", .crc = 0xAFB482AEu, .romSize = "18KB", .players = "1 only", .year = "1983",
     .catalogueNumber = "8021", .modes = "1", .screenshot = "Chopper",
     .description = "Fly your helicopter with the joystick and land close to the people waiting for help to pick "
                    "them up. Bring them back to base and press any fire button to shoot at whatever attacks you."},
    // 8
    {.name = "Crazy Chicky", .crc = 0xB1B5BFE5u, .romSize = "4KB", .players = "1 to 4", .year = "1981",
     .catalogueNumber = "8001", .modes = "32", .modeLines = &kModeLines8, .screenshot = "CrazyC",
     .description = "Guide the chick around the maze with the joystick and eat all the food along the paths. Stay "
                    "away from the creatures on your trail until the maze is cleared."},
    // 9
    {.name = "Crazy Pucker/Cr. Moonie/Cr. Chewy", .crc = 0xC673BE37u, .romSize = "4KB", .players = "1 to 4",
     .year = "1981", .catalogueNumber = "8001", .modes = "32", .modeLines = &kModeLines8, .screenshot = "CrazyP",
     .description = "The maze game of Crazy Chicky under its other titles. Steer your hero with the joystick, eat "
                    "everything in the maze and dodge the chasers."},
    // 10
    {.name = "Deep Sea Adventure (8KB version)", .crc = 0x2E0DDD86u, .romSize = "8KB", .players = "1 or 2",
     .year = "1982", .catalogueNumber = "8013", .modes = "8", .modeLines = &kModeLines10, .screenshot = "DeepSea",
     .description = kDeepSeaDescription},
    // 11
    {.name = "Ha.P. Monitor", .crc = 0x15D07B96u, .romSize = "4KB", .players = "n/a", .year = "?",
     .catalogueNumber = "n/a", .modes = "n/a", .screenshot = "Hapmon", .description = "n/a"},
    // 12
    {.name = "Locomotive (12KB version)", .crc = 0x3618B415u, .romSize = "12KB", .players = "1 or 2",
     .year = "1983", .catalogueNumber = "8020", .modes = "8", .modeLines = &kModeLines12, .screenshot = "Locomot",
     .description = "Use the joystick to set the points and steer your train along the tracks. Collect the load at "
                    "each station and avoid running into the other trains on the line."},
    // 13
    {.name = "Mouse Puzzle", .crc = 0xE954C46Bu, .romSize = "8KB", .players = "1 or 2", .year = "1982",
     .catalogueNumber = "8015", .modes = "8", .modeLines = &kModeLines10, .screenshot = "MouseP",
     .description = "Slide the pieces of the maze with the joystick to open a way for the mouse to the cheese. "
                    "Keep the mouse out of the cats' reach while you rearrange the puzzle."},
    // 14
    {.name = "Music Maker", .crc = 0xF8383D33u, .romSize = "12KB", .players = "n/a", .year = "1983",
     .catalogueNumber = "8016", .modes = "n/a", .modeLines = &kModeLines14, .screenshot = "MusicMak",
     .description = kManualDescription},
    // 15
    {.name = "Planet Defender (8KB version)", .crc = 0x4457C7B3u, .romSize = "8KB", .players = "1 or 2",
     .year = "1981", .catalogueNumber = "8005", .modes = "8", .modeLines = &kModeLines10, .screenshot = "PlanetD",
     .description = "Move your ship with the joystick to defend the planet against wave after wave of attackers. "
                    "Press any fire button to shoot and avoid the enemy fire."},
    // 16
    {.name = "Police Jump (R2, later)", .crc = 0xDB3D50B2u, .romSize = "8KB", .players = "1 or 2",
     .year = "1982", .catalogueNumber = "8009", .modes = "16", .modeLines = &kModeLines16, .screenshot = "PoliceJ2",
     .description = kPoliceJumpDescription},
    // 17
    {.name = "Soccer", .crc = 0x90A7438Du, .romSize = "12KB", .players = "1 or 2", .year = "1983",
     .catalogueNumber = "8017", .modes = "4", .modeLines = &kModeLines17, .screenshot = "Soccer",
     .description = "Move joystick to run with the player nearest the ball. Press any fire button to pass or shoot "
                    "at goal. The side with more goals at the final whistle wins."},
    // 18
    {.name = "Sonic Invader", .crc = 0x767A1F38u, .romSize = "4KB", .players = "1 to 4", .year = "1981",
     .catalogueNumber = "8003", .modes = "16", .modeLines = &kModeLines18, .screenshot = "SonicInv",
     .description = "Move your cannon left or right with the joystick and press any fire button to shoot. Destroy "
                    "the invaders before they reach the ground."},
    // 19
    {.name = "Stone Age", .crc = 0x74365E94u, .romSize = "8KB", .players = "1 or 2", .year = "1983",
     .catalogueNumber = "?", .modes = "4", .modeLines = &kModeLines19, .screenshot = "StoneAge",
     .description = "Guide your caveman through the prehistoric land with the joystick. Press any fire button to "
                    "act and keep away from the dangers of the stone age."},
    // 20
    {.name = "Tank Attack (6KB version)", .crc = 0x7E99FB44u, .romSize = "6KB", .players = "2 only",
     .year = "1981", .catalogueNumber = "8002", .modes = "15", .modeLines = &kModeLines20, .screenshot = "TankAtk",
     .description = "Each player uses joystick to move his tank: left or right rotate; up or down move forward or "
                    "backwards. Press fire button to shoot, start button to switch tank or any other keys to lay "
                    "mine."},
    // 21
    {.name = "Tank Attack (8KB version)", .crc = 0x2621FFCAu, .from = 20, .romSize = "8KB"},
    // 22
    {.name = "Tennis (Wimbledon, 6KB version)", .crc = 0x1C5EA624u, .romSize = "6KB", .players = "1 or 2",
     .year = "1981", .catalogueNumber = "8004", .modes = "16", .modeLines = &kModeLines22, .screenshot = "Tennis",
     .description = "Move joystick to control your player. Press any fire button to serve ball. Player replies "
                    "automatically as he gets near ball."},
    // 23
    {.name = "Tennis (Wimbledon, 8KB version)", .crc = 0x8BED8745u, .from = 22, .romSize = "8KB",
     .screenshot = "Tennis"},
    // 24
    {.name = "Tennis (Coca Cola, 8KB version)", .crc = 0x098D1CBBu, .from = 22, .romSize = "8KB",
     .screenshot = "TennisCS"},
    // 25
    {.name = "Tennis (Dick Smith R2, later, 6KB version)", .crc = 0x2E65CFA9u, .from = 22, .romSize = "6KB",
     .year = "1982", .catalogueNumber = "Y-1620", .screenshot = "TennisDS2"},
    // 26: the play details of 25 are those of 22.
    {.name = "Tennis (Dick Smith R2, later, 8KB version)", .crc = 0xC914C092u, .from = 25, .romSize = "8KB",
     .year = "1982", .screenshot = "TennisDS2"},
    // 27
    {.name = "Werben ++++ Informieren", .crc = 0xB0F298E6u, .romSize = "10KB", .players = "n/a", .year = "1983",
     .catalogueNumber = "n/a", .modes = "n/a", .screenshot = "Werben",
     .description = "German demo/prototype cartridge with writable EEPROM."},
    // 28
    {.name = "Werben ++++ Informieren (English)", .crc = 0xC2BA6A99u, .romSize = "10KB", .players = "n/a",
     .year = "2007", .catalogueNumber = "n/a", .modes = "n/a", .screenshot = "WerbenE",
     .description = "German demo/prototype cartridge with writable EEPROM. English translation by Olek and "
                    "Brennick"},
    // 29
    {.name = "Locomotive (10KB version)", .crc = 0x81B552EFu, .from = 12, .romSize = "10KB",
     .screenshot = "Locomot"},
    // 30
    {.name = "Planet Defender (6KB version)", .crc = 0xB8CB39F7u, .from = 15, .romSize = "6KB",
     .screenshot = "PlanetD"},
    // 31
    {.name = "Basic CreatiVision 1982 R2", .crc = 0x1849EFD0u, .romSize = "12KB", .players = "n/a",
     .year = "1982", .catalogueNumber = "8011", .modes = "n/a", .screenshot = "Basic82b",
     .description = kManualDescription},
    // 32
    {.name = "Basic CreatiVision 1983 (speed hack)", .crc = 0x8258EE6Cu, .romSize = "12KB", .players = "n/a",
     .year = "n/a", .catalogueNumber = "n/a", .modes = "n/a", .screenshot = "Basic83h",
     .description = "Speed hack by Gordon P. Stave, as documented on his 'Wizzdom' newsletter."},
    // 33
    {.name = "Titanic Frogger Demo 1.0 (by T. Harnisk)", .crc = 0xD93C71F9u, .romSize = "16KB", .players = "n/a",
     .year = "2007", .catalogueNumber = "n/a", .modes = "n/a", .screenshot = "Titfrdm1",
     .description = "First demo of Titanic Frogger, a hobbyist game in the spirit of Frogger written by T. Harnisk "
                    "for the CreatiVision in 2007."},
    // 34
    {.name = "Titanic Frogger Demo 1.1 (by T. Harnisk)", .crc = 0x2DB08A50u, .romSize = "16KB", .players = "n/a",
     .year = "2007", .catalogueNumber = "n/a", .modes = "n/a", .screenshot = "Titfrdm1",
     .description = "Version 1.1 of T. Harnisk's Titanic Frogger demo, a later revision of his 2007 hobbyist game "
                    "in the spirit of Frogger."},
    // 35
    {.name = "Christmas Demo 1.0 (by T. Harnisk)", .crc = 0x52E6C616u, .romSize = "16KB", .players = "n/a",
     .year = "2007", .catalogueNumber = "n/a", .modes = "n/a", .screenshot = "Xmasdem1",
     .description = "A seasonal greetings demo that T. Harnisk wrote for the CreatiVision in 2007."},
    // 36
    {.name = "Deep Sea Adventure (6KB version)", .crc = 0x28A30E3Au, .romSize = "6KB", .players = "1 or 2",
     .year = "1982", .catalogueNumber = "8013", .modes = "8", .modeLines = &kModeLines10, .screenshot = "DeepSea",
     .description = kDeepSeaDescription},
    // 37
    {.name = "Diagnostic A (video)", .crc = 0x9E584CE2u, .romSize = "4KB", .players = "n/a", .year = "?",
     .catalogueNumber = "n/a", .modes = "n/a", .screenshot = "DiagA",
     .description = "Diagnostic cartridge image that puts test patterns on the screen to check the console's video "
                    "output."},
    // 38
    {.name = "Diagnostic B (keyboard)", .crc = 0x4D92FF4Eu, .romSize = "4KB", .players = "n/a", .year = "?",
     .catalogueNumber = "n/a", .modes = "n/a", .screenshot = "DiagB",
     .description = "Diagnostic cartridge image for checking the console's keyboard and hand controllers: the keys "
                    "pressed are shown on the screen."},
    // 39
    {.name = "Diagnostic demo 1.0 (by T. Harnisk)", .crc = 0xADB11067u, .romSize = "16KB", .players = "n/a",
     .year = "2009", .catalogueNumber = "n/a", .modes = "n/a", .screenshot = "DiagDemo",
     .description = "A hobbyist test program by T. Harnisk from 2009 that puts parts of the console's hardware "
                    "through their paces."},
    // 40
    {.name = "Police Jump (R1, earlier)", .crc = 0x173FF42Cu, .romSize = "8KB", .players = "1 or 2",
     .year = "1982", .catalogueNumber = "8009", .modes = "16", .modeLines = &kModeLines16, .screenshot = "PoliceJ1",
     .description = kPoliceJumpDescription},
    // 41
    {.name = "Deep Sea Adventure (8KB version, fixed)", .crc = 0x10E2A93Fu, .from = 10, .year = "1982",
     .screenshot = "DeepSea"},
    // 42
    {.name = "Planet Defender (8KB version, fixed)", .crc = 0xF42C5C62u, .from = 15, .year = "1981",
     .screenshot = "PlanetD"},
    // 43
    {.name = "Tennis (Dick Smith R1, earlier, 6KB version)", .crc = 0x28774D6Bu, .from = 22, .year = "1982",
     .screenshot = "TennisDS1"},
    // 44
    {.name = "Blocks 1.0 (by R. Fandrel)", .crc = 0xFEB5CD07u, .romSize = "8KB", .players = "1 or 2",
     .year = "2014", .catalogueNumber = "n/a", .modes = "5", .modeLines = &kModeLines44, .screenshot = "Blocksv1",
     .description = "A falling-block puzzle by R. Fandrel from 2014. Move the falling blocks with the joystick, "
                    "turn them with a fire button and fill whole rows to clear them."},
    // 45
    {.name = "Escape 1.0 (by R. Fandrel)", .crc = 0xEC039F2Au, .romSize = "12KB", .players = "1", .year = "2016",
     .catalogueNumber = "n/a", .modes = "1", .screenshot = "Escapev1",
     .description = "A hobbyist game by R. Fandrel from 2016. Guide your character with the joystick and find the "
                    "way out of each room to make your escape."},
};

// Every entry names its own game and checksum; one without a source gives
// every text, and a source is always an earlier entry.
constexpr bool RowsComplete()
{
    // Runs during compilation, so a broken row stops the build and costs nothing at run time.
    for (std::size_t i = 0; i < std::size(kRows); ++i) {
        const CatalogueRow& r = kRows[i];
        // Row i holds entry i + 1, so a source number of at most i is an earlier entry. Entry 21
        // sits at i = 20 and may name 20; naming 21 would be itself and is refused. The sign is
        // tested before the cast, which would turn a negative number into a huge one.
        if (!r.name || r.crc == 0 || r.from < 0 || static_cast<std::size_t>(r.from) > i)
            return false;
        // A row without a source has nowhere to copy from, so each text must be present. modeLines
        // is missing from the list on purpose, as null there resolves to empty lines.
        if (r.from == 0
            && !(r.romSize && r.players && r.year && r.catalogueNumber && r.modes && r.screenshot && r.description))
            return false;
    }
    return true;
}
// Resolve relies on this check: a source placed later in the table would still be blank when it is
// copied, and the gaps would stay empty without any error.
static_assert(RowsComplete());

// Only a null pointer selects the copy. An empty string literal counts as the row's own value and
// would blank the field.
constexpr std::string_view OwnOrCopied(const char* own, std::string_view copied)
{
    return own ? std::string_view(own) : copied;
}

// The rows with every copied field filled in, at compile time. A copy comes
// from its source as already resolved, so a chain of re-releases works.
template <std::size_t N>
constexpr std::array<CatalogueEntry, N> Resolve(const CatalogueRow (&rows)[N])
{
    // Starts with every entry blank and fills them from front to back. That order is what makes it
    // possible to read sources out of the same array that is being written.
    std::array<CatalogueEntry, N> entries{};
    for (std::size_t i = 0; i < N; ++i) {
        const CatalogueRow& r = rows[i];
        // The source number counts from 1, hence the minus one. Entry 26 names 25, which by then
        // already holds the players "1 or 2" taken from 22. Its catalogue number becomes "Y-1620",
        // set by 25, and not the "8004" of 22: the nearest release in the chain wins.
        const CatalogueEntry source = r.from ? entries[static_cast<std::size_t>(r.from - 1)] : CatalogueEntry{};
        CatalogueEntry& e = entries[i];
        // Taken from the position, so the numbers run from 1 without gaps; the number comments
        // beside the rows have no effect on it.
        e.number = static_cast<int>(i + 1);
        e.name = r.name;
        e.crc = r.crc;
        // Each optional text is decided separately. Entry 43 gives its own year and screenshot but
        // takes size, players, catalogue number, modes and description from 22.
        e.romSize = OwnOrCopied(r.romSize, source.romSize);
        e.players = OwnOrCopied(r.players, source.players);
        e.year = OwnOrCopied(r.year, source.year);
        e.catalogueNumber = OwnOrCopied(r.catalogueNumber, source.catalogueNumber);
        e.modes = OwnOrCopied(r.modes, source.modes);
        e.screenshot = OwnOrCopied(r.screenshot, source.screenshot);
        e.description = OwnOrCopied(r.description, source.description);
        // The lines are replaced or copied as a whole set, never merged line by line. The first
        // branch also serves a row with neither set nor source, which ends up with six empty
        // lines.
        if (r.modeLines || !r.from) {
            const ModeLines& lines = r.modeLines ? *r.modeLines : kNoModeLines;
            // Unused slots are null, and a string_view must not be built from a null pointer, so
            // each slot is tested and an empty view is stored instead.
            for (std::size_t k = 0; k < lines.size(); ++k)
                e.modeLines[k] = lines[k] ? std::string_view(lines[k]) : std::string_view();
        } else {
            e.modeLines = source.modeLines;
        }
    }
    return entries;
}

// Being constexpr, this forces the whole resolution into the compiler. The views point into string
// literals, which last for the whole run, so the texts need no owner.
constexpr std::array<CatalogueEntry, std::size(kRows)> kEntries = Resolve(kRows);
// A deliberate tripwire: adding or dropping a row fails to compile until this count is changed
// too.
static_assert(kEntries.size() == 45);

// Constant data with no start-up code, so it is ready even for code that runs before main.
constexpr Catalogue kBuiltIn{kEntries};

}  // namespace

// Returns the first entry with this checksum, or null if none has it. The pointer leads into the
// catalogue's entries, so the caller must not free it.
const CatalogueEntry* Catalogue::FindByCrc(std::uint32_t crc) const
{
    // Zero marks a missing checksum in the rows, so it is treated as "no match" instead of being
    // compared with the entries.
    if (crc == 0)
        return nullptr;
    for (const CatalogueEntry& e : entries_)
        if (e.crc == crc)
            return &e;
    return nullptr;
}

// Compares the complete name, including case and any version suffix. "Soccer" finds entry 17,
// while "Tennis" alone finds nothing because each tennis entry has more text after it. With equal
// names the earlier entry would win, and null means no match.
const CatalogueEntry* Catalogue::FindByName(std::string_view name) const
{
    for (const CatalogueEntry& e : entries_)
        if (e.name == name)
            return &e;
    return nullptr;
}

// Gives each id once, in the order of its first appearance. In the built-in table nine entries
// repeat an earlier id, so 45 entries give 36 ids; "DeepSea", for instance, comes from entry 10
// and is skipped at 36 and 41. The returned views refer to the entries' text and do not own it.
std::vector<std::string_view> Catalogue::ScreenshotIds() const
{
    std::vector<std::string_view> ids;
    for (const CatalogueEntry& e : entries_) {
        // Searching the ids gathered so far keeps their order without sorting or a second
        // container. The cost grows with the square of the number of ids, which is small for a
        // table of this size.
        if (!e.screenshot.empty() && std::find(ids.begin(), ids.end(), e.screenshot) == ids.end())
            ids.push_back(e.screenshot);
    }
    return ids;
}

// Every call returns the same constant object, which lives as long as the program. Nothing is
// built on first use, so there is no initialisation for threads to race on.
const Catalogue& BuiltInCatalogue()
{
    return kBuiltIn;
}

}  // namespace zel
