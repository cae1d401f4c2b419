/*
 * Switches the C runtime's stdout descriptor to untranslated binary mode.
 */
#include "Console.h"

#include <cstdio>
#include <fcntl.h>
#include <io.h>

namespace zel::platform {

void UseBinaryStdout()
{
    _setmode(_fileno(stdout), _O_BINARY);
}

}  // namespace zel::platform
