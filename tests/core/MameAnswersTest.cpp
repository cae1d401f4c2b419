// What MAME's answers say (-listxml, -romident, -showconfig, its hash
// files), where a BIOS goes, and the how-to-play note: the pure half of
// installing a BIOS and starting play with MAME. The texts fed in are MAME
// 0.251's own output, trimmed.
#include "core/CRC.h"
#include "core/Catalogue.h"
#include "core/MameAnswers.h"
#include "core/MameBios.h"
#include "core/MamePlay.h"
#include "core/XmlScan.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#ifdef ZELVANI_HAVE_ZLIB
#include <zlib.h>
#endif

namespace zel {
namespace {

// CalcCRC32 is given the start value and leaves the final inversion to its caller, so both belong
// here. With them the result is the usual CRC-32, the form zlib works with and the form written in
// MAME's lists. Without the closing XOR no expected value in these tests would match.
std::uint32_t Crc(const std::string& bytes)
{
    return CalcCRC32(0xFFFFFFFFu, bytes.data(), bytes.size()) ^ 0xFFFFFFFFu;
}

TEST(CombineCRC32, EqualsTheChecksumOfTheJoinedBytes)
{
    // The fixed seed gives the same 20000 bytes in every run, so a failing split can be repeated.
    std::mt19937 rng(30);
    std::string bytes(20000, '\0');
    for (char& c : bytes)
        c = static_cast<char>(rng());
    // The splits at 0 and at the full size leave one side empty, where joining must change
    // nothing. 1, 7 and 19999 leave odd lengths; 2048 and 4096 are powers of two. The second part
    // is then 20000, 19999, 19993, 17952, 15904, 1 or 0 bytes long.
    for (const std::size_t split : {std::size_t{0}, std::size_t{1}, std::size_t{7}, std::size_t{2048},
                                    std::size_t{4096}, std::size_t{19999}, bytes.size()}) {
        const std::string a = bytes.substr(0, split);
        const std::string b = bytes.substr(split);
        // The length handed over is that of the second part. The first part's checksum has to be
        // moved past that many bytes before the two can be joined, while the first part's own
        // length does not matter.
        EXPECT_EQ(CombineCRC32(Crc(a), Crc(b), b.size()), Crc(bytes)) << split;
#ifdef ZELVANI_HAVE_ZLIB
        // zlib serves as a second opinion where it is built in: the check above would not notice a
        // mistake shared by Crc and CombineCRC32. zlib takes the length as a signed offset type,
        // hence the cast.
        EXPECT_EQ(CombineCRC32(Crc(a), Crc(b), b.size()),
                  crc32_combine(Crc(a), Crc(b), static_cast<z_off_t>(b.size())))
            << split;
#endif
    }
    // Three chips, in offset order.
    const std::string c1 = bytes.substr(0, 4096), c2 = bytes.substr(4096, 4096), c3 = bytes.substr(8192, 4096);
    // Chips are joined from left to right. The inner call covers 8192 bytes, yet the outer one
    // still passes 4096, because it needs the length of the piece being added and not the length
    // so far.
    EXPECT_EQ(CombineCRC32(CombineCRC32(Crc(c1), Crc(c2), 4096), Crc(c3), 4096), Crc(c1 + c2 + c3));
}

TEST(XmlScan, TagsAttributesAndTextPastCommentsAndDoctype)
{
    // The traps are in the prologue. The DOCTYPE holds declarations with their own angle brackets,
    // so stopping at its first ">" would leave the scanner in the middle of it, and the comment
    // contains a machine tag that must not be seen.
    const std::string xml = "<?xml version=\"1.0\"?>\n<!DOCTYPE mame [\n<!ELEMENT mame (machine+)>\n"
                            "\t<!ATTLIST mame build CDATA #IMPLIED>\n]>\n<!-- <machine name=\"hidden\"> -->\n"
                            "<mame><machine name='a&amp;b' x = \"&lt;&#65;&#x42;&gt;\"><description>Air &amp; "
                            "Sea</description><rom name=\"r\"/></machine></mame>";
    XmlScanner scanner(xml);
    XmlTag tag;
    std::vector<std::string> seen;
    while (scanner.Next(tag)) {
        // Each tag is written down in a short form: a slash in front for a closing tag, a slash
        // behind for one that closes itself. "rom/" therefore stands once in the expected list,
        // with no "/rom" after it.
        seen.push_back((tag.closing ? "/" : "") + tag.name + (tag.selfClosing ? "/" : ""));
        // The first attribute is in single quotes and the second has blanks around its equals
        // sign. The value of x decodes piece by piece: &lt; is "<", &#65; is "A", &#x42; is "B"
        // and &gt; is ">", together "<AB>".
        if (tag.name == "machine" && !tag.closing) {
            EXPECT_EQ(tag.Attribute("name"), "a&b");
            EXPECT_EQ(tag.Attribute("x"), "<AB>");
            EXPECT_FALSE(tag.HasAttribute("y"));
        }
        if (tag.name == "description" && !tag.closing) {
            // Text() is asked for right after the opening tag, while the scanner stands at the
            // start of the content. It must leave the closing tag for the next call of Next, since
            // "/description" is expected in the list below.
            EXPECT_EQ(scanner.Text(), "Air & Sea");
        }
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"mame", "machine", "description", "/description", "rom/", "/machine",
                                               "/mame"}));
    // What cannot be decoded stays as it was written: an entity with an unknown name, the
    // character number zero, a lone ampersand, and a surrogate number, which is no character by
    // itself.
    EXPECT_EQ(DecodeXmlText("&unknown; &#0; & &#xD800;"), "&unknown; &#0; & &#xD800;");
    // Numbers above 127 come out as UTF-8, so E9 hex becomes the two bytes C3 A9.
    EXPECT_EQ(DecodeXmlText("&#xe9;"), "\xc3\xa9");
}

// -listxml wizzard: the machine, then the devices it uses as machines of their own.
const std::string kWizzardXml = R"xml(<?xml version="1.0"?>
<!DOCTYPE mame [
<!ELEMENT mame (machine+)>
	<!ATTLIST machine cloneof CDATA #IMPLIED>
]>

<mame build="0.251 (unknown)" debug="no" mameconfig="10">
	<machine name="wizzard" sourcefile="vtech/crvision.cpp" cloneof="crvision" romof="crvision">
		<description>Wizzard (Oceania)</description>
		<year>1982</year>
		<rom name="crvision.u20" merge="crvision.u20" size="2048" crc="c3c590c6" sha1="5ac620c529e4965efb5560fe824854a44c983757" region="u2" offset="0"/>
		<device_ref name="crvision_cart_slot"/>
		<input players="2">
			<control type="keyboard" player="1" buttons="44"/>
		</input>
		<port tag=":NMI">
		</port>
		<softwarelist tag="cart_list" name="crvision" status="original"/>
	</machine>
	<machine name="ap2000" sourcefile="devices/bus/centronics/epson_lx810l.cpp" isdevice="yes" runnable="no">
		<description>Epson ActionPrinter 2000</description>
		<rom name="ap2k.ic3c" size="32768" crc="ee7294b7" sha1="219ffa6ff661ce95d5772c9fc1967093718f04e9" region="maincpu" offset="0"/>
	</machine>
</mame>
)xml";

// Builds a machine directly, so that the tests of sets and BIOS files do not depend on
// ParseMachine. The texts are taken by value and moved in. The software lists stay empty, as none
// of the tests using these machines looks at them.
MameMachine Machine(std::string name, std::string cloneOf, std::vector<MameRom> roms, std::string description = "")
{
    MameMachine machine;
    machine.name = std::move(name);
    machine.cloneOf = std::move(cloneOf);
    machine.roms = std::move(roms);
    machine.description = std::move(description);
    return machine;
}

// Each ROM is given as name, merge name, size and checksum, followed by a flag. The empty merge
// name says that the ROM belongs to this machine; kWizzard repeats the same ROM with the merge
// name filled in, which is what ties it to the parent.
const MameMachine kCrvision = Machine("crvision", "", {{"crvision.u20", "", 2048, 0xc3c590c6u, true}}, "CreatiVision");
const MameMachine kWizzard =
    Machine("wizzard", "crvision", {{"crvision.u20", "crvision.u20", 2048, 0xc3c590c6u, true}}, "Wizzard (Oceania)");
// This is a clone as well, but its ROM has no merge name. Having a parent is therefore not enough
// to send a file to the parent's set.
const MameMachine kFnvision = Machine("fnvision", "crvision", {{"funboot.rom", "", 2048, 0x05602697u, true}}, "FunVision");
// The machine with two ROMs allows a test in which a file holds just one of them.
const MameMachine kManager =
    Machine("manager", "", {{"01", "", 8192, 0x702f4cf5u, true}, {"23", "", 8192, 0x46489d88u, true}}, "Manager (Finland)");

TEST(MameListXml, TheMachineItselfNotTheDevicesAfterIt)
{
    EXPECT_EQ(ListXmlArguments("wizzard"), (std::vector<std::string>{"-listxml", "wizzard"}));
    // The machine is found by its name attribute, and the document type declarations in front of
    // it have to be skipped first.
    const std::optional<MameMachine> wizzard = ParseMachine(kWizzardXml, "wizzard");
    ASSERT_TRUE(wizzard);
    EXPECT_EQ(wizzard->description, "Wizzard (Oceania)");
    EXPECT_EQ(wizzard->cloneOf, "crvision");
    // The device that follows in the same text has a ROM too. Reading on past the end of the
    // wizzard element would give two here. The test stops if the count is wrong, since the next
    // checks index the list.
    ASSERT_EQ(wizzard->roms.size(), 1u);
    EXPECT_EQ(wizzard->roms[0].name, "crvision.u20");
    EXPECT_EQ(wizzard->roms[0].merge, "crvision.u20");
    EXPECT_EQ(wizzard->roms[0].size, 2048u);
    EXPECT_EQ(wizzard->roms[0].crc, 0xc3c590c6u);
    // The list is known by its name attribute, "crvision", and not by its tag attribute,
    // "cart_list".
    EXPECT_EQ(wizzard->softwareLists, (std::vector<std::string>{"crvision"}));
    // A device is no machine of ours; an unknown name gives nothing.
    EXPECT_EQ(ParseMachine(kWizzardXml, "ap2000")->roms[0].name, "ap2k.ic3c");
    // "crvision" does occur in the text, as the parent and as a software list, but no machine
    // element bears that name, so there is no result.
    EXPECT_FALSE(ParseMachine(kWizzardXml, "crvision"));
    // For an unknown machine MAME answers with a plain sentence instead of XML. That has to give
    // an empty result, not an error.
    EXPECT_FALSE(ParseMachine("No matching machines found for 'nosuch'\n", "nosuch"));
}

TEST(MameListXml, ASharedRomLivesInTheParentsSet)
{
    // The merge name decides. Wizzard's ROM has one, so its set is the parent, crvision.
    // Funboot.rom has none and stays in fnvision, although that is a clone of crvision too. A
    // machine without a parent is its own set.
    EXPECT_EQ(SetOf(kWizzard, kWizzard.roms[0]), "crvision");
    EXPECT_EQ(SetOf(kFnvision, kFnvision.roms[0]), "fnvision");
    EXPECT_EQ(SetOf(kCrvision, kCrvision.roms[0]), "crvision");
    // True for a clone whose ROMs are all found in its parent's set. Fnvision fails because its
    // one ROM is its own, and crvision because it has no parent to share with.
    EXPECT_TRUE(SharesAllRoms(kWizzard));
    EXPECT_FALSE(SharesAllRoms(kFnvision));
    EXPECT_FALSE(SharesAllRoms(kCrvision));
}

// MAME's -romident output: the name in a column of 20, each further match
// of the same file with the column blank.
const std::string kZerosIdent =
    "Identifying zeros.bin....\n"
    "zeros.bin            = (BAD) 12-35.u9              comg123     Cal Omega - Game 12.3 (Ticket Poker)\n"
    "                     = stunrun.200e          steeltal    Steel Talons (rev 2)\n"
    "                     = stunrun.210e          steeltal    Steel Talons (rev 2)\n"
    "                     = stunrun.200e          steeltal1   Steel Talons (rev 1)\n"
    "                     = 4-19_16_0000.u1       wantsega    Wanted (Sega)\n";

TEST(MameRomIdent, EveryFileWithWhatMameKnowsItAs)
{
    EXPECT_EQ(RomIdentArguments("/b/x.rom"), (std::vector<std::string>{"-romident", "/b/x.rom"}));
    const std::vector<RomIdentFile> zeros = ParseRomIdent(kZerosIdent);
    // Five lines make one file: a line whose name column is blank adds its match to the file named
    // before it.
    ASSERT_EQ(zeros.size(), 1u);
    EXPECT_EQ(zeros[0].name, "zeros.bin");
    ASSERT_EQ(zeros[0].matches.size(), 5u);
    // The "(BAD)" mark becomes a flag and must not remain in the ROM's name, which the next check
    // would show.
    EXPECT_TRUE(zeros[0].matches[0].bad);
    EXPECT_EQ(zeros[0].matches[0].romName, "12-35.u9");
    EXPECT_EQ(zeros[0].matches[0].machine, "comg123");
    // The description runs to the end of the line, with its own blanks, dashes and brackets, so it
    // cannot be cut at blanks as the two columns before it can.
    EXPECT_EQ(zeros[0].matches[0].description, "Cal Omega - Game 12.3 (Ticket Poker)");
    EXPECT_FALSE(zeros[0].matches[4].bad);
    EXPECT_EQ(zeros[0].matches[4].romName, "4-19_16_0000.u1");
    EXPECT_EQ(zeros[0].matches[4].description, "Wanted (Sega)");

    struct Case {
        const char* what;
        std::string output;
        std::vector<std::pair<std::string, std::size_t>> files;  // name, matches
    };
    // Two checks after the loop pick cases by position: 3 is the zip and 5 the one with Windows
    // line ends. A case put in before them shifts those numbers. The name containing " = " shows
    // that the first equals sign is not always the separator; the one after the padded name column
    // is.
    const std::vector<Case> cases = {
        {"no match", "Identifying hello.bin....\nhello.bin            NO MATCH\n", {{"hello.bin", 0}}},
        {"a name wider than the column",
         "Identifying a_very_long_file_name_indeed.rom....\n"
         "a_very_long_file_name_indeed.rom = (BAD) 12-35.u9              comg123     Cal Omega\n"
         "                     = stunrun.200e          steeltal    Steel Talons (rev 2)\n",
         {{"a_very_long_file_name_indeed.rom", 2}}},
        {"a name with blanks and an equals sign",
         "bios = mine.rom      = crvision.u20          crvision    CreatiVision\n", {{"bios = mine.rom", 1}}},
        {"a zip's members",
         "Identifying z.zip....\n"
         "inner.rom            = crvision.u20          crvision    CreatiVision\n"
         "                     = crvision.u20          wizzard     Wizzard (Oceania)\n"
         "hello.txt            NO MATCH\n"
         "Out of 2 files, 1 matched, 1 did not match.\n",
         {{"inner.rom", 2}, {"hello.txt", 0}}},
        {"an unreadable file", "Identifying /none....\n/none: error opening file (No such file or directory)\n",
         {}},
        {"Windows line ends", "x.bin                = funboot.rom           fnvision    FunVision\r\n", {{"x.bin", 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<RomIdentFile> files = ParseRomIdent(c.output);
        // The loop below uses one index for both lists, so a difference in length has to end the
        // test here.
        ASSERT_EQ(files.size(), c.files.size());
        for (std::size_t i = 0; i < files.size(); ++i) {
            EXPECT_EQ(files[i].name, c.files[i].first);
            EXPECT_EQ(files[i].matches.size(), c.files[i].second);
        }
    }
    EXPECT_EQ(ParseRomIdent(cases[3].output)[0].matches[1].machine, "wizzard");
    // The carriage return belongs to the line end. Left in place, it would hang invisibly on the
    // description.
    EXPECT_EQ(ParseRomIdent(cases[5].output)[0].matches[0].description, "FunVision");
}

TEST(MameShowConfig, TheRomPathAsMameSplitsAndExpandsIt)
{
    const std::string config = "#\n# CORE SEARCH PATH OPTIONS\n#\nhomepath                  .\n"
                               "rompath                   $HOME/mame/roms;/usr/local/share/games/mame/roms;"
                               "/usr/share/games/mame/roms\n"
                               "hashpath                  /usr/share/games/mame/hash\n"
                               "snapname                  \"a b\"\n";
    EXPECT_EQ(ShowConfigArguments(), (std::vector<std::string>{"-showconfig"}));
    EXPECT_EQ(ShowConfigValue(config, "hashpath"), "/usr/share/games/mame/hash");
    // Quotes around a value are part of the file's notation and are taken off, while the blank
    // inside them stays.
    EXPECT_EQ(ShowConfigValue(config, "snapname"), "a b");
    // The key must match as a whole: "rom" is merely the beginning of "rompath". A key that is not
    // there gives no value, which differs from an empty one.
    EXPECT_FALSE(ShowConfigValue(config, "rom"));
    EXPECT_FALSE(ShowConfigValue(config, "artpath"));
    // Splitting leaves $HOME as it is. Replacing variables is a separate step, done by
    // ExpandMamePath on each part.
    EXPECT_EQ(SplitSearchPath(*ShowConfigValue(config, "rompath")),
              (std::vector<std::string>{"$HOME/mame/roms", "/usr/local/share/games/mame/roms",
                                        "/usr/share/games/mame/roms"}));
    // Empty parts, from a semicolon at either end or from two in a row, are dropped and do not
    // turn into empty folder names.
    EXPECT_EQ(SplitSearchPath(";a;;b;"), (std::vector<std::string>{"a", "b"}));

    const std::map<std::string, std::string> environment = {{"HOME", "/home/me"}, {"X_1", "x"}};
    // The environment is passed in as a function, so the results do not depend on the account
    // running the tests. A missing variable gives no value, which lets the expansion tell "unset"
    // from "empty".
    const auto lookup = [&](const std::string& name) -> std::optional<std::string> {
        const auto it = environment.find(name);
        return it == environment.end() ? std::nullopt : std::optional<std::string>(it->second);
    };
#ifdef _WIN32
    // In the Windows form a variable that is not set keeps its percent signs, unlike the other
    // form, where it vanishes.
    EXPECT_EQ(ExpandMamePath("%HOME%\\roms;%NONE%", lookup), "/home/me\\roms;%NONE%");
    EXPECT_EQ(ExpandMamePath("roms", lookup), "roms");
#else
    // A tilde counts only at the start of a path, so "a~/b" stays. A variable name ends at the
    // first character that is no letter, digit or underscore: "$X_1.y" is X_1 followed by ".y". An
    // unset variable leaves nothing, so "$NONE/r" becomes "/r", and a brace that is never closed
    // is kept as text.
    for (const auto& [path, expanded] : std::vector<std::pair<std::string, std::string>>{
             {"$HOME/mame/roms", "/home/me/mame/roms"},
             {"${HOME}/r", "/home/me/r"},
             {"~/roms", "/home/me/roms"},
             {"~", "/home/me"},
             {"a~/b", "a~/b"},
             {"$X_1.y", "x.y"},
             {"$NONE/r", "/r"},
             {"${HOME", "${HOME"},
             {"roms", "roms"},
         })
        EXPECT_EQ(ExpandMamePath(path, lookup), expanded) << path;
#endif
}

RomIdentFile Known(std::string name, std::vector<RomIdentMatch> matches)
{
    return {std::move(name), std::move(matches)};
}

TEST(BiosInstall, TheMachinesBiosGoesWhereMameLooksAndAnythingElseIsRefused)
{
    // A match holds the ROM's name, its machine, the machine's description and the bad mark. The
    // first two matches are what one and the same file yields, once for the parent and once for
    // its clone.
    const RomIdentMatch crvisionBios{"crvision.u20", "crvision", "CreatiVision", false};
    const RomIdentMatch wizzardBios{"crvision.u20", "wizzard", "Wizzard (Oceania)", false};
    const RomIdentMatch funBoot{"funboot.rom", "fnvision", "FunVision", false};
    const RomIdentMatch managerLow{"01", "manager", "Manager (Finland)", false};
    struct Case {
        const char* what;
        std::string chosen;
        std::vector<RomIdentFile> identified;
        MameMachine machine;
        std::string placed;  // below the BIOS folder; empty: refused
    };
    // A single file takes the ROM's name in the folder of its set, whatever it was called before.
    // An archive is kept whole and named after the set, with its ending in small letters:
    // "Mine.ZIP" for wizzard becomes "crvision.zip". One fitting ROM inside is enough, even if the
    // machine needs two.
    const std::vector<Case> cases = {
        {"CreatiVision's own", "BIOSCV.ROM", {Known("BIOSCV.ROM", {crvisionBios, wizzardBios})}, kCrvision,
         "crvision/crvision.u20"},
        {"a clone's shared BIOS, in the parent's set", "cv.bin", {Known("cv.bin", {crvisionBios, wizzardBios})},
         kWizzard, "crvision/crvision.u20"},
        {"a clone's own BIOS, in its set", "BIOS.ROM", {Known("BIOS.ROM", {funBoot})}, kFnvision,
         "fnvision/funboot.rom"},
        {"a dump MAME calls bad is still this BIOS", "x", {Known("x", {{"01", "manager", "Manager (Finland)", true}})},
         kManager, "manager/01"},
        {"a zip, as the set", "Mine.ZIP", {Known("a.rom", {crvisionBios, wizzardBios}), Known("notes.txt", {})},
         kWizzard, "crvision.zip"},
        {"a zip of a clone's own", "f.7z", {Known("f", {funBoot})}, kFnvision, "fnvision.7z"},
        {"a zip of one of two", "m.zip", {Known("01", {managerLow})}, kManager, "manager.zip"},
        {"another machine's BIOS", "BIOS.ROM", {Known("BIOS.ROM", {funBoot})}, kCrvision, ""},
        {"nothing MAME knows", "hello.bin", {Known("hello.bin", {})}, kCrvision, ""},
        {"MAME said nothing", "hello.bin", {}, kCrvision, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const BiosVerdict verdict = JudgeBiosFile(c.chosen, c.identified, c.machine);
        EXPECT_EQ(verdict.place ? verdict.place->RelativeName() : std::string(), c.placed);
        // A verdict has either a place or a refusal, never both and never neither. The loop checks
        // this for the accepted and the refused cases alike.
        EXPECT_EQ(verdict.refusal.empty(), !c.placed.empty()) << verdict.refusal;
    }
    EXPECT_EQ(JudgeBiosFile("BIOSCV.ROM", cases[0].identified, kCrvision).place->romName, "crvision.u20");

    // The file is known, only for another machine, so the refusal names what it is and adds the
    // advice to switch systems. The refusal for an unknown file, below, has no such advice.
    EXPECT_EQ(JudgeBiosFile("BIOS.ROM", {Known("BIOS.ROM", {funBoot})}, kCrvision).refusal,
              "MAME knows \"BIOS.ROM\" as funboot.rom of fnvision (FunVision), not as the BIOS of crvision "
              "(CreatiVision). Nothing was copied.\nTo install another machine's BIOS, choose that system first.");
    EXPECT_EQ(JudgeBiosFile("hello.bin", {Known("hello.bin", {})}, kCrvision).refusal,
              "MAME does not know \"hello.bin\": it is no BIOS or other ROM of any machine MAME emulates. Nothing "
              "was copied.");
    // A file of zeros is known as arcade ROMs: the first three, and how many more.
    EXPECT_EQ(JudgeBiosFile("zeros.bin", ParseRomIdent(kZerosIdent), kCrvision).refusal,
              "MAME knows \"zeros.bin\" as 12-35.u9 of comg123 (Cal Omega - Game 12.3 (Ticket Poker)), stunrun.200e "
              "of steeltal (Steel Talons (rev 2)), stunrun.210e of steeltal (Steel Talons (rev 2)) and 2 more, not "
              "as the BIOS of crvision (CreatiVision). Nothing was copied.");
}

// A hash file in MAME's form: one chip, three chips out of order, a gap, a
// chip without a checksum.
std::string SoftwareList(const std::vector<std::string>& chips)
{
    // The usage comment contains a software tag. A reader that does not skip comments would find
    // an item too many.
    std::string xml = "<?xml version=\"1.0\"?>\n<!DOCTYPE softwarelist SYSTEM \"softwarelist.dtd\">\n"
                      "<!-- USAGE: <software name=\"comment\"> -->\n<softwarelist name=\"crvision\">\n";
    for (const std::string& item : chips)
        xml += item;
    return xml + "</softwarelist>\n";
}

TEST(MameHashFile, EachCartridgeByTheChecksumOfItsWholeFile)
{
    // 12288 bytes are three chips of 4096, at offsets 0, 1000 hex and 2000 hex.
    std::mt19937 rng(4);
    std::string cart(12288, '\0');
    for (char& c : cart)
        c = static_cast<char>(rng());
    // Writes one ROM element with the true checksum of its piece of the cartridge. The offset is
    // handed over as text, so that a case can write it in hex, as a plain number or, with a null
    // pointer, not at all. Eight hex digits and the end mark fit the buffer.
    const auto chip = [&](std::size_t offset, std::size_t size, const char* offsetText) {
        char crc[16];
        std::snprintf(crc, sizeof crc, "%08x", Crc(cart.substr(offset, size)));
        return "<rom name=\"c" + std::to_string(offset) + "\" size=\"" + std::to_string(size) + "\" crc=\"" + crc
             + "\" sha1=\"0\"" + (offsetText ? std::string(" offset=\"") + offsetText + "\"" : std::string()) + "/>\n";
    };
    // The data area claims 12288 bytes in every item, including "plain" with its single chip of
    // 4096. The checksum expected for that item is the chip's own, so the claimed size must not be
    // used to pad it.
    const auto item = [](const std::string& name, const std::string& usage, const std::string& roms) {
        return "<software name=\"" + name + "\">\n<description>" + name + " &amp; co</description>\n"
             + (usage.empty() ? std::string() : "<info name=\"usage\" value=\"" + usage + "\" />\n")
             + "<part name=\"cart\" interface=\"crvision_cart\">\n<feature name=\"slot\" value=\"crv_rom12k\" />\n"
               "<dataarea name=\"rom\" size=\"12288\">\n"
             + roms + "</dataarea>\n</part>\n</software>\n";
    };
    const std::string whole = cart;
    // In "three" the chips are listed as 8192, 0, 4096 and must be sorted by offset before their
    // checksums are joined. In "gap" the first chip ends at 4096 but the next starts at 8192, so
    // the checksum of the whole cannot be worked out.
    const std::vector<SoftwareItem> items = ParseSoftwareList(SoftwareList({
        item("one", "Press F10 then R", chip(0, 12288, nullptr)),
        item("three", "Press F10 then R. If the ball goes out-of-bounds, press Right-Shift.",
             chip(8192, 4096, "0x2000") + chip(0, 4096, "0x0000") + chip(4096, 4096, "0x1000")),
        item("gap", "gap", chip(0, 4096, "0") + chip(8192, 4096, "0x2000")),
        item("nodump", "nodump", "<rom name=\"x\" size=\"12288\" status=\"nodump\" offset=\"0\"/>\n"),
        item("plain", "", chip(0, 4096, "0")),
    }));
    // Five items go in and three come out: the one with a gap and the one without a checksum are
    // left out, as no file could be compared with them.
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].name, "one");
    EXPECT_EQ(items[0].description, "one & co");
    EXPECT_EQ(items[0].crc, Crc(whole));
    EXPECT_EQ(items[1].name, "three");
    EXPECT_EQ(items[1].crc, Crc(whole));
    EXPECT_EQ(items[1].usage, "Press F10 then R. If the ball goes out-of-bounds, press Right-Shift.");
    EXPECT_EQ(items[2].name, "plain");
    EXPECT_EQ(items[2].usage, "");
    // The result points into the list that was passed, so the list has to outlive it. Items "one"
    // and "three" have the same checksum, and the first of them is returned.
    EXPECT_EQ(FindSoftware(items, Crc(whole)), &items[0]);
    // "gap" begins with this very chip, but only "plain" consists of it alone.
    EXPECT_EQ(FindSoftware(items, Crc(cart.substr(0, 4096))), &items[2]);
    EXPECT_EQ(FindSoftware(items, 0x12345678u), nullptr);
}

TEST(MamePlay, BasicAndMusicMakerTakeTheKeyboard)
{
    const Catalogue& catalogue = BuiltInCatalogue();
    std::vector<std::string> keyboard;
    for (const CatalogueEntry& entry : catalogue)
        if (TakesKeyboard(&entry))
            keyboard.emplace_back(entry.name);
    // The names are expected in the order of the catalogue, so moving an entry there changes this
    // list too.
    EXPECT_EQ(keyboard, (std::vector<std::string>{"Basic CreatiVision 1982 R1", "Basic CreatiVision 1983",
                                                   "Basic VTL 1983", "Music Maker", "Basic CreatiVision 1982 R2",
                                                   "Basic CreatiVision 1983 (speed hack)"}));
    // Null stands for a cartridge without a catalogue entry, and such a one is treated as an
    // ordinary game.
    EXPECT_FALSE(TakesKeyboard(nullptr));
}

TEST(MamePlay, TheNoteNamesTheMachinesActionKeys)
{
    // "mgrclone" can be placed only through its parent, which is why the parent is passed along
    // with the system.
    for (const auto& [system, parent, keys] : std::vector<std::tuple<std::string, std::string, std::string>>{
             {"crvision", "", "Shift and Ctrl"},
             {"wizzard", "crvision", "Shift and Ctrl"},
             {"fnvision", "crvision", "Shift and Ctrl"},
             {"lasr2001", "", "Ctrl and Alt"},
             {"manager", "", "Ctrl and Alt"},
             {"mgrclone", "manager", "Ctrl and Alt"},
         })
        EXPECT_EQ(ActionKeys(system, parent), keys) << system;

    // With no cartridge named, the note cannot know which kind it will be, so it gives both the
    // advice for games and that for keyboard cartridges. The key is left unset and comes out as
    // Scroll Lock.
    PlayNoteFacts any;
    any.system = "crvision";
    EXPECT_EQ(PlayNoteText(any),
              "Cartridges start in attract mode. To play: press F10, set the options (level, players) with the "
              "action keys, Shift and Ctrl, then press R. Escape ends the game.\n"
              "BASIC and Music Maker get every key typed, as the console's keyboard does: Scroll Lock gives MAME "
              "its keys back, and Escape then ends the game.");
    // A named cartridge without the keyboard mark gets the advice for games alone, followed by
    // MAME's own note under its name.
    PlayNoteFacts game;
    game.system = "lasr2001";
    game.cartridge = "Soccer";
    game.usage = "Press F10 then R. If the ball goes out-of-bounds, press Right-Shift.";
    EXPECT_EQ(PlayNoteText(game),
              "Cartridges start in attract mode. To play: press F10, set the options (level, players) with the "
              "action keys, Ctrl and Alt, then press R. Escape ends the game.\n"
              "MAME's note for Soccer: Press F10 then R. If the ball goes out-of-bounds, press Right-Shift.");
    // The key MAME's settings name for it.
    for (const auto& [code, name] : std::vector<std::pair<std::string, std::string>>{
             {"SCRLOCK", "Scroll Lock"}, {"INSERT", "Insert"}, {"DEL", "Delete"}, {"auto", "Scroll Lock"},
             {"", "Scroll Lock"}, {"F12", "F12"}})
        EXPECT_EQ(UiModeKeyName(code), name) << code;
    // With the keyboard mark the paragraph about F10 and R is left out, as those keys would be
    // typed into the program. The usage text is passed on unchanged, even where it speaks of other
    // machines.
    PlayNoteFacts basic;
    basic.uiModeKey = "Insert";
    basic.system = "crvision";
    basic.cartridge = "Basic CreatiVision 1983";
    basic.keyboard = true;
    basic.usage = "Not for manager or lasr2001";
    EXPECT_EQ(PlayNoteText(basic),
              "Basic CreatiVision 1983 gets every key typed, as the console's keyboard does: Insert gives MAME its "
              "keys back, and Escape then ends the game.\n"
              "MAME's note for Basic CreatiVision 1983: Not for manager or lasr2001");
}

}  // namespace
}  // namespace zel
