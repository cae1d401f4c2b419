#include "WindowsCommandLine.h"

namespace zel {

namespace {

// One word as the C runtime and CommandLineToArgvW split it back: quoted
// when it has a blank, a tab or a quote; inside quotes a '"' is escaped as
// \" and backslashes count only where a '"' follows them (2n backslashes
// + '"' read as n and a delimiter).
void AppendWord(std::string& line, const std::string& word)
{
    if (word.find_first_of(" \t\"") == std::string::npos) {
        line += word;
        return;
    }
    line += '"';
    std::size_t backslashes = 0;
    for (const char c : word) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        line.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
        backslashes = 0;
        line += c;
    }
    line.append(2 * backslashes, '\\');  // before the closing quote
    line += '"';
}

}  // namespace

std::string WindowsCommandLine(const std::string& exeName, const std::vector<std::string>& params)
{
    std::string line = exeName;
    for (const auto& p : params) {
        line += ' ';
        AppendWord(line, p);
    }
    return line;
}

}  // namespace zel
