// Must not compile: a program linking the core must not see the platform
// layer's headers (the layers test builds this and expects the include to
// fail).
#include "platform/FileRead.h"

int main()
{
    return 0;
}
