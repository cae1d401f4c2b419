/*
 * Turns the command line into an Options value, and supplies the two texts the program prints
 * about its own usage. ParseOptions walks the arguments once from left to right. Help or a mistake
 * returns at once with a fresh Options, so nothing parsed earlier leaks into it. Checks that
 * depend on the whole line wait until the loop is done. Errors travel as plain text in
 * Options::error, and UsageErrorLine later wraps that text for printing.
 */
#include "ScanOptions.h"

#include "core/PathForm.h"

#include <utility>

namespace zel::scan {

namespace {

constexpr std::string_view kHelp =
    "Usage: zelvani-scan [--format table|tsv|json] [--catalogue] [FOLDER]\n"
    "\n"
    "Lists the ROM images (*.bin) of FOLDER exactly as Zelvani UI's scan does: each\n"
    "file identified by its CRC-32 against the built-in catalogue, in the program's\n"
    "order (unidentified files first, then by game name, then by file name without\n"
    "regard to case). Never writes a file.\n"
    "\n"
    "  FOLDER            the ROM folder; default ROMS/ (relative to the current\n"
    "                    directory). A missing trailing '/' is added (on\n"
    "                    Windows none after '\\', and '\\' after a \\\\?\\ folder);\n"
    "                    an empty FOLDER means the current directory.\n"
    "  --format FMT      table (default), tsv or json; also --format=FMT\n"
    "  --catalogue       print the 45 catalogue entries instead of a folder\n"
    "  --help            this text\n"
    "  --                end of options (for a FOLDER that begins with '-')\n"
    "\n"
    "Columns: Name, Size, Players, Filename, CRC (8 upper-case hex digits; empty,\n"
    "or null in json, when the file could not be read). Unidentified files have\n"
    "empty Name, Size and Players.\n"
    "\n"
    "tsv: a header line, then one line per row, fields separated by a tab. Inside a\n"
    "field a backslash is written \\\\, a tab \\t, a line feed \\n and a carriage\n"
    "return \\r; every other byte is written as it is (file names are raw bytes).\n"
    "json: an array of objects with the keys name, size, players, filename, crc;\n"
    "bytes that are not valid UTF-8 are replaced by U+FFFD.\n"
    "table: aligned columns for reading; control characters are escaped as in tsv\n"
    "(others as \\xHH) and invalid UTF-8 shows as U+FFFD.\n"
    "\n"
    "Exit status: 0 on success (also for an empty or missing folder), 1 when the\n"
    "output cannot be written, 2 on a usage error.\n";

// Matches the exact lower-case words only. On false, format keeps its former value.
bool ParseFormat(std::string_view value, Format& format)
{
    if (value == "table")
        format = Format::Table;
    else if (value == "tsv")
        format = Format::Tsv;
    else if (value == "json")
        format = Format::Json;
    else
        return false;
    return true;
}

Options Mistake(std::string message)
{
    Options options;
    options.action = Action::UsageError;
    options.error = std::move(message);
    return options;
}

Options UnknownFormat(std::string_view value)
{
    return Mistake("unknown format '" + std::string(value) + "': use table, tsv or json");
}

}  // namespace

Options ParseOptions(const std::vector<std::string>& args)
{
    Options options;
    bool catalogue = false;
    bool haveFolder = false;
    bool optionsEnded = false;

    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        // The size test lets an empty argument and a lone "-" through as a FOLDER. After "--" even
        // "--help" is taken as one.
        if (!optionsEnded && arg.size() > 1 && arg[0] == '-') {
            if (arg == "--") {
                optionsEnded = true;
            } else if (arg == "--help" || arg == "-h") {
                Options help;
                help.action = Action::Help;
                return help;
            } else if (arg == "--catalogue") {
                catalogue = true;
            } else if (arg == "--format") {
                if (i + 1 >= args.size())
                    return Mistake("--format needs a value: table, tsv or json");
                // The increment consumes the value, so args[i] in the error below is already the
                // value and not "--format". The next argument is taken whatever it looks like:
                // "--format --help" reports the unknown format '--help'. A repeated --format
                // overrides the one before.
                if (!ParseFormat(args[++i], options.format))
                    return UnknownFormat(args[i]);
            } else if (arg.substr(0, 9) == "--format=") {
                // "--format=" with nothing after it yields an empty value, which is refused as
                // unknown format ''.
                if (!ParseFormat(arg.substr(9), options.format))
                    return UnknownFormat(arg.substr(9));
            } else {
                return Mistake("unknown option '" + std::string(arg) + "'");
            }
            continue;
        }
        if (haveFolder)
            return Mistake("more than one FOLDER given");
        // A separate flag is needed because options.folder starts as "ROMS/" and a given FOLDER
        // may be empty, so the text cannot tell whether one was given.
        haveFolder = true;
        options.folder = arg;
    }
    // Tested after the loop so that the conflict is found in either order of the two arguments.
    if (catalogue && haveFolder)
        return Mistake("--catalogue takes no FOLDER");
    if (catalogue)
        options.action = Action::Catalogue;
    options.folder = FolderAsPrefix(options.folder);
    return options;
}

std::string UsageErrorLine(const std::string& message)
{
    // The message can quote an argument verbatim, so it is escaped here: a line feed inside it
    // comes out as a backslash and an n.
    return "zelvani-scan: " + TsvField(message) + " (try --help)\n";
}

std::string_view HelpText()
{
    return kHelp;
}

}  // namespace zel::scan
