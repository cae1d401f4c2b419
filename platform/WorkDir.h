#pragma once

#include <string>

namespace zel::platform {

std::string CurrentDirectory();
// 0 on success, else the errno value.
int ChangeDirectory(const std::string& path);

}  // namespace zel::platform
