#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zel {

// An error box ends its message with a full stop, unless the message already
// ends in a character that sorts at or before "." in byte order (".", "!",
// a closing quote and the like already close a sentence); empty stays empty.
std::string WithFullStop(const std::string& message);

// The lines of another program's output worth showing in a box: each cut
// of the blanks at its end; empty lines and those `noise` names left out.
std::vector<std::string> ShownLines(std::string_view output, const std::function<bool(std::string_view)>& noise);

}  // namespace zel
