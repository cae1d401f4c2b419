#pragma once

#include <functional>
#include <string>

namespace zel::platform {

// Records the program's first argument and the directory it was started in,
// from which ExecutablePath finds the program where the system keeps no
// record of it. Call first thing in main.
void SetArgv0(const char* argv0);

// Full name of the running executable: the system's own record of it, else
// what the recorded first argument names. Empty when neither tells.
std::string ExecutablePath();

#ifndef _WIN32
// ExecutablePath's rule with every input given: `procPath` (the system's
// record) when there is one; else `argv0` when it holds a '/' (relative to
// `startDir` unless absolute); else the first folder of `searchPath` (':'
// separated, an empty entry meaning `startDir`) in which `isProgram` holds
// for argv0's name. Empty when none of these gives a name.
std::string ResolveExecutablePath(const std::string& procPath, const std::string& argv0,
                                  const std::string& searchPath, const std::string& startDir,
                                  const std::function<bool(const std::string&)>& isProgram);
#endif

}  // namespace zel::platform
