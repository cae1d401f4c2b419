// One INI write in its own process, so that a test can run it under strace
// and kill it at a chosen system call or refuse one.
// Usage: ini-write-once FILE SECTION KEY VALUE
#include "core/Ini.h"

#include <cstdio>
#include <exception>

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s FILE SECTION KEY VALUE\n", argv[0]);
        return 2;
    }
    try {
        zel::IniWriteString(argv[1], argv[2], argv[3], argv[4]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
