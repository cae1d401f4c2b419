#pragma once

#include <string>

namespace zel {

// The error box's message rule: a full stop is appended when the last
// character sorts after "." in byte order; empty stays empty.
std::string WithFullStop(const std::string& message);

}  // namespace zel
