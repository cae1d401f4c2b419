#pragma once

namespace zel::platform {

// Standard output takes bytes as they are: no "\n" -> "\r\n" translation on
// Windows, so a program's output is the same on every platform.
void UseBinaryStdout();

}  // namespace zel::platform
