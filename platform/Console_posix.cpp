#include "Console.h"

namespace zel::platform {

void UseBinaryStdout()
{
}

}  // namespace zel::platform
