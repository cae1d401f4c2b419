#pragma once

#include <string>

namespace zel {

// An error box ends its message with a full stop, unless the message already
// ends in a character that sorts at or before "." in byte order (".", "!",
// a closing quote and the like already close a sentence); empty stays empty.
std::string WithFullStop(const std::string& message);

}  // namespace zel
