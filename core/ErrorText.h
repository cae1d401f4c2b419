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

// A system message fetched with its inserts left in ("Bad EXE format for
// %1.", "%1 is not a valid Win32 application."): "%1" becomes `first`, and
// any other insert ("%2", also with a "!format!"), which nothing here can
// fill, goes, so no placeholder is ever shown.
std::string FilledInserts(std::string_view message, std::string_view first);

// The lines of another program's output worth showing in a box: each cut
// of the blanks at its end; empty lines and those `noise` names left out.
std::vector<std::string> ShownLines(std::string_view output, const std::function<bool(std::string_view)>& noise);

}  // namespace zel
