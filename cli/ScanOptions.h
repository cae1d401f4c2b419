// zelvani-scan's command line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ScanFormat.h"

namespace zel::scan {

enum class Action { Scan, Catalogue, Help, UsageError };

struct Options {
    Action action = Action::Scan;
    Format format = Format::Table;
    // Used as a plain prefix, as the program does, but with the separator a
    // typed folder usually lacks added (FolderAsPrefix).
    std::string folder = "ROMS/";
    std::string error;  // for UsageError
};

// `args` without the program name. Read in order: the first --help or the
// first mistake decides.
Options ParseOptions(const std::vector<std::string>& args);

// The usage error as one line for stderr, whatever bytes the offending
// argument holds.
std::string UsageErrorLine(const std::string& message);

std::string_view HelpText();

}  // namespace zel::scan
