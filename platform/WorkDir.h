#pragma once

#include <string>

namespace zel::platform {

std::string CurrentDirectory();
// 0 on success, else the errno value.
int ChangeDirectory(const std::string& path);

// The full name of `path` as this system resolves it, for a name that is
// used again after the folder it is relative to may have changed: POSIX
// puts the working directory before a relative name; Windows resolves every
// form it accepts (GetFullPathNameW: "C:emu" against drive C's current
// folder, "\emu" on the current drive) and takes verbatim "\\?\" names as
// they are.
std::string FullPathName(const std::string& path);

// `name` inside `folder`: nothing put between them when folder is empty or
// ends in a separator, else '/' (Windows: '\' after a verbatim folder, and
// nothing after a bare "C:", drive C's current folder).
std::string JoinPath(const std::string& folder, const std::string& name);

}  // namespace zel::platform
