/*
 * Three independent string helpers that ready text for an error box; each builds its result from
 * its arguments and keeps no state.
 */
#include "ErrorText.h"

#include <algorithm>
#include <cctype>

namespace zel {

std::string WithFullStop(const std::string& message)
{
    if (message.empty())
        return message;
    const auto last = static_cast<unsigned char>(message.back());
    // Compared as unsigned, so a message ending in a UTF-8 byte of 0x80 or more also gains its
    // stop; as a negative char it would sort before ".".
    return last > static_cast<unsigned char>('.') ? message + "." : message;
}

std::string FilledInserts(std::string_view message, std::string_view first)
{
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    std::string out;
    for (std::size_t i = 0; i < message.size(); ++i) {
        // A "%" at the end, or before anything but 1 to 9 ("%0", "%%"), is copied as it stands.
        if (message[i] != '%' || i + 1 >= message.size() || message[i + 1] < '1' || message[i + 1] > '9') {
            out += message[i];
            continue;
        }
        std::size_t end = i + 2;
        if (end < message.size() && digit(message[end]))
            ++end;  // inserts run from %1 to %99
        // "%12" moves end to i + 3, so it is dropped whole instead of becoming `first` and "2".
        const bool isFirst = end == i + 2 && message[i + 1] == '1';
        if (end < message.size() && message[end] == '!') {
            const std::size_t close = message.find('!', end + 1);
            if (close != std::string_view::npos)
                end = close + 1;
        }
        if (isFirst)
            out += first;
        i = end - 1;
    }
    return out;
}

std::vector<std::string> ShownLines(std::string_view output, const std::function<bool(std::string_view)>& noise)
{
    std::vector<std::string> lines;
    while (!output.empty()) {
        const std::size_t end = std::min(output.find('\n'), output.size());
        std::string_view line = output.substr(0, end);
        output.remove_prefix(std::min(end + 1, output.size()));
        // This also takes the CR of a CRLF ending.
        while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back())))
            line.remove_suffix(1);
        if (!line.empty() && !noise(line))
            lines.emplace_back(line);
    }
    return lines;
}

}  // namespace zel
