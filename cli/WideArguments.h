// Windows only: zelvani-scan's arguments from the UTF-16 command line.
#pragma once

#include <string>
#include <vector>

namespace zel::scan {

// argv[1..] in UTF-8, the text the core takes on Windows (a lone surrogate,
// which no file name in UTF-8 holds, as U+FFFD).
std::vector<std::string> Utf8Arguments(int argc, wchar_t** argv);

}  // namespace zel::scan
