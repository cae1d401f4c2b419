#pragma once

#include <string>

namespace zel::platform {

// Full name of the running executable.
std::string ExecutablePath();

}  // namespace zel::platform
