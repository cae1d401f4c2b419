// Windows only: standard output in binary mode, so zelvani-scan writes the
// same bytes as on Linux (no "\n" -> "\r\n"). Done while the program is
// initialised, before main, so main itself stays the same on every system.
#include <cstdio>
#include <fcntl.h>
#include <io.h>

namespace {

[[maybe_unused]] const int kStdoutMode = _setmode(_fileno(stdout), _O_BINARY);

}  // namespace
