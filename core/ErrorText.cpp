#include "ErrorText.h"

#include <algorithm>
#include <cctype>

namespace zel {

std::string WithFullStop(const std::string& message)
{
    if (message.empty())
        return message;
    const auto last = static_cast<unsigned char>(message.back());
    return last > static_cast<unsigned char>('.') ? message + "." : message;
}

std::vector<std::string> ShownLines(std::string_view output, const std::function<bool(std::string_view)>& noise)
{
    std::vector<std::string> lines;
    while (!output.empty()) {
        const std::size_t end = std::min(output.find('\n'), output.size());
        std::string_view line = output.substr(0, end);
        output.remove_prefix(std::min(end + 1, output.size()));
        while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back())))
            line.remove_suffix(1);
        if (!line.empty() && !noise(line))
            lines.emplace_back(line);
    }
    return lines;
}

}  // namespace zel
