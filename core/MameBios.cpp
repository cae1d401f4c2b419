/*
 * Decides whether a file the user picked is a ROM of the chosen machine and under which name it
 * belongs in the BIOS folder, and words the messages about it. The verdict joins two parsed
 * answers of MAME: what the file is, and which ROMs the machine has. It carries either a place or
 * a refusal. No file is touched here; the caller does the copying.
 */
#include "MameBios.h"

#include "MameCommand.h"
#include "platform/AsciiCase.h"

#include <algorithm>

namespace zel {

namespace {

// MAME opens these as archives and looks inside; anything else is one ROM.
std::string ArchiveExtension(const std::string& name)
{
    // The result is the spelling in this list, so "BIOS.ZIP" gives ".zip". A name that is nothing
    // but the extension is not an archive.
    for (const char* extension : {".zip", ".7z"}) {
        const std::size_t n = std::char_traits<char>::length(extension);
        if (name.size() > n && EqualNoCase(name.substr(name.size() - n), extension))
            return extension;
    }
    return {};
}

// The pointer leads into machine.roms and holds only while that list is unchanged. Names must
// agree in case.
const MameRom* RomNamed(const MameMachine& machine, const std::string& name)
{
    for (const MameRom& rom : machine.roms)
        if (rom.name == name)
            return &rom;
    return nullptr;
}

bool IsListedSystem(const std::string& machine)
{
    return std::any_of(kMameSystems.begin(), kMameSystems.end(),
                       [&](const MameSystem& system) { return machine == system.driver; });
}

std::string MachineName(const MameMachine& machine)
{
    return machine.description.empty() ? machine.name : machine.name + " (" + machine.description + ")";
}

// "funboot.rom of fnvision (FunVision), ..." for the first few things MAME
// knows the file as.
std::string KnownAs(const std::vector<RomIdentFile>& identified, bool& anotherSystem)
{
    constexpr std::size_t kShown = 3;
    std::vector<std::string> seen;
    std::size_t total = 0;
    for (const RomIdentFile& file : identified) {
        for (const RomIdentMatch& match : file.matches) {
            const std::string text = match.romName + " of " + match.machine
                                   + (match.description.empty() ? std::string() : " (" + match.description + ")");
            // The same ROM may turn up in several members of an archive; a text already listed is
            // not repeated.
            if (std::find(seen.begin(), seen.end(), text) != seen.end())
                continue;
            // Done before the limit below, so a match that is not shown can still set the flag.
            anotherSystem = anotherSystem || IsListedSystem(match.machine);
            ++total;
            if (seen.size() < kShown)
                seen.push_back(text);
        }
    }
    std::string known;
    for (std::size_t i = 0; i < seen.size(); ++i) {
        // "and" comes before the last item only if nothing is left out: three items read "A, B and
        // C", five read "A, B, C and 2 more".
        if (i > 0)
            known += i + 1 == seen.size() && total == seen.size() ? " and " : ", ";
        known += seen[i];
    }
    if (total > seen.size())
        known += " and " + std::to_string(total - seen.size()) + " more";
    return known;
}

}  // namespace

std::string BiosPlace::RelativeName() const
{
    return archiveExtension.empty() ? set + "/" + fileName : set + archiveExtension;
}

// One match is enough to accept: a ROM that MAME gives to this very machine and that is in the
// machine's own list. Matches for other machines are ignored then, and serve only to explain a
// refusal.
BiosVerdict JudgeBiosFile(const std::string& chosenName, const std::vector<RomIdentFile>& identified,
                          const MameMachine& machine)
{
    const std::string archive = ArchiveExtension(chosenName);
    BiosVerdict verdict;
    bool allShared = true;
    const MameRom* first = nullptr;
    for (const RomIdentFile& file : identified) {
        for (const RomIdentMatch& match : file.matches) {
            const MameRom* rom = match.machine == machine.name ? RomNamed(machine, match.romName) : nullptr;
            if (!rom)
                continue;
            if (!first)
                first = rom;
            // Stays true only while each accepted ROM belongs to the parent's set, which also
            // means there is a parent. An archive with two shared ROMs is named after the parent;
            // one ROM of the clone's own among them names it after the clone.
            allShared = allShared && SetOf(machine, *rom) != machine.name;
        }
    }
    if (first) {
        BiosPlace place;
        place.romName = first->name;
        // A loose file takes the name MAME knows the ROM by, whatever the user's copy is called.
        // An archive is not renamed inside, only given its set's name.
        if (archive.empty()) {
            place.set = SetOf(machine, *first);
            place.fileName = first->name;
        } else {
            // The archive goes whole, as the set that holds all it gives.
            place.set = allShared ? machine.cloneOf : machine.name;
            place.archiveExtension = archive;
        }
        verdict.place = std::move(place);
        return verdict;
    }
    bool anotherSystem = false;
    // This call also sets anotherSystem, so it must come before the flag is read. The text is
    // empty when MAME matched nothing in the file.
    const std::string known = KnownAs(identified, anotherSystem);
    if (known.empty()) {
        verdict.refusal = "MAME does not know \"" + chosenName + "\": it is no BIOS or other ROM of any machine MAME "
                          "emulates. Nothing was copied.";
    } else {
        verdict.refusal = "MAME knows \"" + chosenName + "\" as " + known + ", not as the BIOS of "
                        + MachineName(machine) + ". Nothing was copied.";
        if (anotherSystem)
            verdict.refusal += "\nTo install another machine's BIOS, choose that system first.";
    }
    return verdict;
}

std::string BiosCopiedText(const std::string& romName, const std::string& destination)
{
    return "The BIOS (" + romName + ") was copied to \"" + destination + "\".";
}

std::string BiosInPlaceText(const std::string& destination)
{
    return "This BIOS is in place already: \"" + destination + "\" holds the same bytes. Nothing was copied.";
}

std::string BiosReplaceQuestion(const std::string& destination)
{
    return "\"" + destination + "\" is there already. Replace it with the file you chose?";
}

}  // namespace zel
