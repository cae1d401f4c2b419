#include "WineText.h"

#include "ErrorText.h"

#include <cctype>
#include <string_view>
#include <vector>

namespace zel {

namespace {

// Wine's debug channels write "fixme:", "err:", "warn:" or "trace:" lines,
// optionally after a hexadecimal thread number and a colon.
bool IsWineDebugLine(std::string_view line)
{
    std::size_t i = 0;
    while (i < line.size() && std::isxdigit(static_cast<unsigned char>(line[i])))
        ++i;
    if (i > 0 && i < line.size() && line[i] == ':')
        line.remove_prefix(i + 1);
    for (std::string_view channel : {"fixme:", "err:", "warn:", "trace:"}) {
        if (line.substr(0, channel.size()) == channel)
            return true;
    }
    return false;
}

// What Wine says while it makes or updates a prefix, or of a 32-bit part
// the system lacks, before it runs anything: never the reason a start failed.
bool IsWineSetUpLine(std::string_view line)
{
    const auto starts = [&](std::string_view head) { return line.substr(0, head.size()) == head; };
    return starts("wine: created the configuration directory")
        || (starts("wine: configuration in ") && line.find("has been updated") != std::string_view::npos)
        || (starts("wine: failed to open ") && line.find("\\syswow64\\") != std::string_view::npos)
        || starts("it looks like wine32 is missing") || starts("multiarch needs to be enabled first")
        || starts("execute \"dpkg --add-architecture i386");
}

std::string_view Unindented(std::string_view line)
{
    while (!line.empty() && std::isspace(static_cast<unsigned char>(line.front())))
        line.remove_prefix(1);
    return line;
}

bool IsWineNoise(std::string_view line)
{
    return IsWineDebugLine(Unindented(line)) || IsWineSetUpLine(Unindented(line));
}

// Wine's own lines, each without its indentation, its noise left out.
std::string WineMessage(const std::string& output)
{
    std::string message;
    for (const std::string& line : ShownLines(output, IsWineNoise)) {
        if (!message.empty())
            message += '\n';
        message += Unindented(line);
    }
    return message;
}

}  // namespace

std::string WineStartFailedText(const std::string& exeName, int exitStatus, const std::string& wineOutput)
{
    const std::string message = WineMessage(wineOutput);
    const std::string head = "Wine could not start \"" + exeName + "\"";
    if (message.empty())
        return head + " (exit status " + std::to_string(exitStatus) + ")";
    return head + ":\n" + message;
}

std::string WineMissingText(const std::string& exeName)
{
    return "\"" + exeName + "\" is a Windows program and Wine was not found";
}

std::string ShortNameFromWinepath(const std::string& output)
{
    // Its answer is the last line; Wine's own lines may come with it.
    const std::vector<std::string> lines = ShownLines(output, IsWineNoise);
    if (lines.empty())
        return {};
    const std::string& answer = lines.back();
    const auto sep = answer.find_last_of("/\\");
    return sep == std::string::npos ? answer : answer.substr(sep + 1);
}

bool IsTransientWineFailure(const std::string& wineOutput)
{
    return wineOutput.find("Internal error") != std::string::npos;
}

}  // namespace zel
