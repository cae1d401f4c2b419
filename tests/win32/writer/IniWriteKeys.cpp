// One of two running copies writing one settings file: waits until its
// standard input ends, so that both start together, then writes COUNT keys
// PREFIX0 .. PREFIX<COUNT-1> into SECTION of FILE, each holding its number.
// Usage: ini-write-keys FILE SECTION PREFIX COUNT
#include <cstdio>
#include <exception>
#include <string>
#include <windows.h>
#include <shellapi.h>

#include "core/Ini.h"
#include "platform/WinText.h"

int main()
{
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (!argv || argc != 5) {
        std::fprintf(stderr, "usage: ini-write-keys FILE SECTION PREFIX COUNT\n");
        return 2;
    }
    using zel::platform::win::Narrow;
    const std::string file = Narrow(argv[1]), section = Narrow(argv[2]), prefix = Narrow(argv[3]);
    const int count = _wtoi(argv[4]);
    char byte;
    DWORD got;
    while (ReadFile(GetStdHandle(STD_INPUT_HANDLE), &byte, 1, &got, nullptr) && got > 0) {
    }
    try {
        for (int i = 0; i < count; ++i)
            zel::IniWriteInteger(file, section, prefix + std::to_string(i), i);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
