// The command line a Windows program receives.
#pragma once

#include <string>
#include <vector>

namespace zel {

// The Windows form of the command line: exeName, then per parameter one
// blank and the parameter, in double quotes when it contains a blank, a tab
// or a double quote, escaped so that CommandLineToArgvW gives it back whole
// and unchanged. POSIX starts use an argument vector instead.
std::string WindowsCommandLine(const std::string& exeName, const std::vector<std::string>& params);

}  // namespace zel
