/*
 * Builds the command lines that start a game or check the BIOS in MAME, and turns MAME's exit code
 * and output into messages for the user. The settings drive both sides: the folder passed as
 * -rompath is also the one the messages name. WithFullFolders is a separate step that makes the
 * program and the BIOS folder independent of the current folder. Running MAME is left to the
 * caller, who hands back the exit code and the text.
 */
#include "MameCommand.h"

#include "ErrorText.h"
#include "MamePlay.h"
#include "platform/WinPath.h"
#include "platform/WorkDir.h"

#include <cctype>
#include <string_view>

namespace zel {

// Quotes may open and close anywhere in a word and are dropped: -rompath "my roms" gives two
// words, and "" gives an empty one. An open quote runs to the end of the text. A backslash is an
// ordinary character, so Windows paths need no doubling.
std::vector<std::string> SplitOptions(const std::string& text)
{
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    bool quoted = false;
    for (const char c : text) {
        if (c == '"') {
            quoted = !quoted;
            inWord = true;
        } else if (!quoted && (c == ' ' || c == '\t' || c == '\r' || c == '\n')) {
            if (inWord)
                words.push_back(std::move(word));
            // Needed after the move, which leaves word with no promised content.
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord)
        words.push_back(std::move(word));
    return words;
}

std::string CartridgePath(const std::string& romFolder, const std::string& file)
{
    // A full name means the same file whatever folder MAME is started in.
    return platform::FullPathName(platform::JoinPath(romFolder, file));
}

std::vector<std::string> MameArguments(const MameSettings& settings, const std::string& cartridgePath,
                                       const CatalogueEntry* cartridge)
{
    std::vector<std::string> args{settings.system, "-cart", cartridgePath};
    if (!settings.biosFolder.empty()) {
        args.push_back("-rompath");
        args.push_back(settings.biosFolder);
    }
    args.push_back(settings.window ? "-window" : "-nowindow");
    if (!settings.sound) {
        args.push_back("-sound");
        args.push_back("none");
    }
    args.push_back("-skip_gameinfo");
    // The CreatiVision has a keyboard: without -ui_active MAME's own keys
    // (Escape to end) would go to the console. That is what BASIC and
    // Music Maker want; Scroll Lock gives MAME its keys back.
    if (!TakesKeyboard(cartridge))
        args.push_back("-ui_active");
    // The user's options come last, so that they can overrule those set above; SearchedBiosFolder
    // counts on this order for -rompath.
    for (std::string& option : SplitOptions(settings.options))
        args.push_back(std::move(option));
    return args;
}

// Only the folder setting is checked. A -rompath among the user's options plays no part here,
// which fits Where, as it names the same setting.
std::vector<std::string> BiosCheckArguments(const MameSettings& settings)
{
    std::vector<std::string> args{"-verifyroms", settings.system};
    if (!settings.biosFolder.empty()) {
        args.push_back("-rompath");
        args.push_back(settings.biosFolder);
    }
    return args;
}

bool SplitsRomPath(const std::string& folder)
{
    // MAME splits its rompath at ';', so a folder with one in its name would be read as two.
    return folder.find(';') != std::string::npos;
}

namespace {

// A name that means the same place from every folder; it stays as written.
bool IsFullName(const std::string& path)
{
#ifdef _WIN32
    // Of the Windows forms only these stand on their own; the others lean on the current drive or
    // folder and must be completed.
    const platform::WinPathKind kind = platform::WinPathKindOf(path);
    return kind == platform::WinPathKind::DriveAbsolute || kind == platform::WinPathKind::Unc
        || kind == platform::WinPathKind::Verbatim || kind == platform::WinPathKind::Device;
#else
    return !path.empty() && path.front() == '/';
#endif
}

std::string FullName(const std::string& path)
{
    // An empty path has to stay empty: for the BIOS folder it means that no -rompath is passed.
    return path.empty() || IsFullName(path) ? path : platform::FullPathName(path);
}

}  // namespace

MameSettings WithFullFolders(MameSettings settings)
{
    // A bare name such as "mame" is left for the search path; made full, it would point into the
    // current folder. "./mame" is completed.
    if (!IsBareProgramName(settings.program))
        settings.program = FullName(settings.program);
    settings.biosFolder = FullName(settings.biosFolder);
    return settings;
}

// Finds the folder in force when the options carry their own. With "/bios" set and "-rp /other" in
// the options the answer is "/other"; of several, the last counts.
std::string SearchedBiosFolder(const MameSettings& settings)
{
    std::string folder = settings.biosFolder;
    const std::vector<std::string> options = SplitOptions(settings.options);
    // Stops one short of the end, as the option needs a value after it.
    for (std::size_t i = 0; i + 1 < options.size(); ++i) {
        if (options[i] == "-rompath" || options[i] == "-rp")
            folder = options[i + 1];
    }
    return folder;
}

namespace {

// What MAME prints on a desktop with no sound device or runtime folder,
// whatever the game does.
bool IsNoise(std::string_view line)
{
    return line.substr(0, 9) == "ALSA lib " || line.substr(0, 22) == "error: XDG_RUNTIME_DIR";
}

std::vector<std::string> MameLines(const std::string& output)
{
    return ShownLines(output, IsNoise);
}

// The separator a folder's name already uses, else the system's own.
char SeparatorOf(const std::string& folder)
{
    // The last separator decides, so a Windows folder written with '/' keeps that style in the
    // messages.
    const std::size_t last = folder.find_last_of("/\\");
    if (last != std::string::npos)
        return folder[last];
#ifdef _WIN32
    return '\\';
#else
    return '/';
#endif
}

// `name` below `folder`, joined as the folder's name is written.
std::string Below(const std::string& folder, const std::string& name)
{
    // An empty folder gives the bare name; a separator put before it would make it a path from the
    // root.
    if (folder.empty() || folder.back() == '/' || folder.back() == '\\')
        return folder + name;
    return folder + SeparatorOf(folder) + name;
}

std::string Joined(const std::vector<std::string>& lines, std::size_t most)
{
    std::string text;
    for (std::size_t i = 0; i < lines.size() && i < most; ++i) {
        if (i > 0)
            text += '\n';
        text += lines[i];
    }
    // The dots appear only if lines were left out, so a text of exactly `most` lines has none.
    if (lines.size() > most)
        text += "\n...";
    return text;
}

// "<file> NOT FOUND (tried in <folder> <folder>...)": the file and the
// folders of the rompath MAME looked in.
bool ParseNotFound(const std::string& line, std::string& file, std::vector<std::string>& folders)
{
    // From "a.rom NOT FOUND (tried in fnvision crvision)" come the file "a.rom" and two folders. A
    // line without the bracketed part still counts, with no folders. On false neither output has
    // been changed.
    const std::string marker = " NOT FOUND";
    const std::size_t at = line.find(marker);
    if (at == std::string::npos || at == 0)
        return false;
    file = line.substr(0, at);
    folders.clear();
    const std::string tried = "(tried in ";
    const std::size_t open = line.find(tried, at);
    // The last ')' of the line is taken as the end of the list.
    const std::size_t close = line.rfind(')');
    if (open != std::string::npos && close != std::string::npos && close > open) {
        for (std::string& folder : SplitOptions(line.substr(open + tried.size(), close - open - tried.size())))
            folders.push_back(std::move(folder));
    }
    return true;
}

// Where a BIOS file of `system` belongs: in a folder named after the system
// (or its parent), or in a zip of that name.
std::string Places(const std::string& biosFolder, const std::string& file, const std::vector<std::string>& folders)
{
    // With no folder known, a placeholder stands in. For "/bios", "a.rom" and the folder
    // "crvision" the text is "/bios/crvision/a.rom or /bios/crvision.zip".
    const std::string base = biosFolder.empty() ? std::string("<folder>") : biosFolder;
    const char separator = SeparatorOf(base);
    std::string text;
    for (std::size_t i = 0; i < folders.size(); ++i) {
        if (i > 0)
            text += ", or ";
        text += Below(base, folders[i] + separator + file) + " or " + Below(base, folders[i] + ".zip");
    }
    return text;
}

std::string Where(const MameSettings& settings)
{
    return settings.biosFolder.empty() ? std::string("in MAME's own ROM folders") : "in \"" + settings.biosFolder + "\"";
}

bool Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// Gives the end of a sentence that MameFailedText begins, so the texts start in lower case and
// have no full stop.
std::string Meaning(int exitCode, const std::string& output, const MameSettings& settings)
{
    // MAME takes -cart only for a system with a cartridge slot.
    if (exitCode == 6 && Contains(output, "unknown option: -cart"))
        return "the system \"" + settings.system + "\" has no cartridge slot (choose a CreatiVision machine in "
               "Configure > Configure MAME)";
    switch (exitCode) {
    case 1: return "it failed its own validity checks";
    case 2: return "files the machine needs are missing";
    case 3: return "it met a fatal error";
    case 4: return "the cartridge or another device could not be loaded";
    case 5: return "it does not know the system \"" + settings.system + "\"";
    case 6: return "it did not accept an option (see \"More options\" in Configure > Configure MAME)";
    default: return "it ended with exit code " + std::to_string(exitCode);
    }
}

}  // namespace

// Puts together up to three parts: what went wrong, MAME's own words, and where missing files
// belong. The exit code is read only if MAME did not crash, since it tells nothing after a crash.
std::string MameFailedText(int exitCode, bool crashed, const std::string& output, const MameSettings& settings)
{
    const std::vector<std::string> lines = MameLines(output);
    std::string text = "MAME could not run the game: ";
    text += crashed ? std::string("it ended abnormally") : Meaning(exitCode, output, settings);
    if (!lines.empty())
        text += ".\n\nMAME said:\n" + Joined(lines, 12);
    // Only code 2 reports missing files, so only then are the output lines searched for their
    // names.
    if (!crashed && exitCode == 2) {
        // More options may name the folder MAME searched instead.
        const std::string searched = SearchedBiosFolder(settings);
        std::string places;
        for (const std::string& line : lines) {
            std::string file;
            std::vector<std::string> folders;
            if (!ParseNotFound(line, file, folders))
                continue;
            // MAME did not say where it looked, so the system's own folder is suggested.
            if (folders.empty())
                folders.push_back(settings.system);
            // Appended in two steps: GCC 12 warns falsely (-Wrestrict) on
            // a literal + a temporary string.
            places += '\n';
            places += Places(searched, file, folders);
        }
        // Stays empty when no line could be read as a missing file; the advice is then left out.
        if (!places.empty()) {
            text += "\n\nMAME looked for them ";
            text += searched.empty()
                        ? std::string("in its own ROM folders (the rompath of its mame.ini), as")
                        : std::string("as");
            text += places;
            text += "\nPut the BIOS there, or choose its folder in Configure > Configure MAME";
        }
    }
    return text;
}

namespace {

// MAME's verdict on a set: "romset <name> is good", or for a clone
// "romset <name> [<parent>] is good".
bool SaysRomset(const std::string& output, const std::string& system, const std::string& verdict)
{
    // The blank at the end keeps a system from matching a longer name that begins with it.
    const std::string set = "romset " + system + " ";
    for (std::size_t at = output.find(set); at != std::string::npos; at = output.find(set, at + 1)) {
        std::size_t rest = at + set.size();
        if (rest < output.size() && output[rest] == '[') {
            const std::size_t close = output.find("] ", rest);
            // The bracket must close on the same line; otherwise it would be borrowed from a later
            // set's line. The search then goes on with the next mention.
            if (close == std::string::npos || output.find('\n', rest) < close)
                continue;
            rest = close + 2;
        }
        // The 3 is the length of "is ". Only the start of the verdict is compared, so more text
        // may follow it.
        if (output.compare(rest, verdict.size() + 3, "is " + verdict) == 0)
            return true;
    }
    return false;
}

}  // namespace

RomsetState RomsetStateOf(const std::string& output, const std::string& system)
{
    // "best available" counts as found: it is MAME's word for a set that lacks only what has no
    // good dump.
    if (SaysRomset(output, system, "good") || SaysRomset(output, system, "best available"))
        return RomsetState::Found;
    if (SaysRomset(output, system, "bad"))
        return RomsetState::Wrong;
    // Here MAME writes the name in quotes, so SaysRomset would not see it.
    if (Contains(output, "romset \"" + system + "\" not found"))
        return RomsetState::Missing;
    return RomsetState::Unknown;
}

// The verdict in the output goes before the exit code. Code 5 is asked ahead of Missing, so that
// an unknown system is not reported as a missing BIOS. If neither helps, the message shows the
// code and MAME's first line.
std::string BiosCheckText(int exitCode, const std::string& output, const MameSettings& settings)
{
    const RomsetState state = RomsetStateOf(output, settings.system);
    if (state == RomsetState::Found)
        return "MAME finds the BIOS for " + settings.system + " " + Where(settings) + ".";
    if (state == RomsetState::Wrong)
        return "MAME finds a BIOS for " + settings.system + " " + Where(settings) + ", but not the right one.";
    if (exitCode == 5)
        return "MAME does not know the system \"" + settings.system + "\".";
    if (state == RomsetState::Missing)
        return "MAME does not find the BIOS for " + settings.system + " " + Where(settings) + ".";
    const std::vector<std::string> lines = MameLines(output);
    return "MAME's check ended with exit code " + std::to_string(exitCode) + (lines.empty() ? "." : ": " + lines.front());
}

// For a clone that has its files from its parent: output must come from a check that covers the
// parent, whose verdict is read in place of the clone's. An empty result means the parent was
// missing or not mentioned, and the caller needs another text.
std::string CloneBiosCheckText(const std::string& output, const MameSettings& settings, const std::string& parent)
{
    const std::string as = " (as " + parent + "'s)";
    const RomsetState state = RomsetStateOf(output, parent);
    if (state == RomsetState::Found)
        return "MAME finds the BIOS for " + settings.system + " " + Where(settings) + as + ": it runs "
             + settings.system + ", although its check of " + settings.system + " says \"not found\".";
    if (state == RomsetState::Wrong)
        return "MAME finds a BIOS for " + settings.system + " " + Where(settings) + as + ", but not the right one.";
    return {};
}

bool IsBareProgramName(const std::string& program)
{
    // The colon counts as well, so "C:mame.exe" is a path and not a name to search for.
    return program.find_first_of("/\\:") == std::string::npos;
}

std::string MameMissingText(const std::string& program)
{
#ifdef _WIN32
    const char* searched = "not on the search path";
    const char* howToGet = "mame.exe, from mamedev.org";
#else
    const char* searched = "neither on the search path nor in /usr/games or /usr/local/games";
    const char* howToGet = "on Debian: apt-get install mame";
#endif
    // The reason depends on how the program was given: a bare name was searched for, while a path
    // was tried as it stands.
    return "MAME was not found: \"" + program + "\" is "
         + (IsBareProgramName(program) ? searched : "not a program file that can be run") + ". Install MAME ("
         + howToGet + "), or choose its program in Configure > Configure MAME";
}

std::string MameFoundText(const std::string& program)
{
    return "MAME is installed (\"" + program + "\"): Configure > Configure MAME can choose it to start the games.";
}

std::string MameNotStartedText(const std::string& program, const std::string& reason)
{
    return "MAME (\"" + program + "\") could not be started: " + reason;
}

}  // namespace zel
