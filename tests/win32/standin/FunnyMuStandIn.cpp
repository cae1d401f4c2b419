// A stand-in for the emulator in the Windows tests: writes what it was given
// (command line, its words as CommandLineToArgvW splits them, working folder,
// show-window value) as UTF-8 lines to the file that ZELVANI_STANDIN_RECORD
// names, then ends. Like the emulator it is an 8-bit program: where
// ZELVANI_STANDIN_ROMS names a folder, it opens its first argument there as
// its ANSI argv gives it, and records the first line of that file.
#include <cstdio>
#include <string>
#include <windows.h>
#include <shellapi.h>

#include "StandInText.h"

namespace {

using standin::Utf8;

// The file an 8-bit program opens by that name: its first line, or why not.
std::string OpenedBy(const char* name)
{
    char folder[MAX_PATH * 2];
    const DWORD n = GetEnvironmentVariableA("ZELVANI_STANDIN_ROMS", folder, sizeof folder);
    if (n == 0 || n >= sizeof folder)
        return {};
    const std::string path = std::string(folder) + "\\" + name;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return "opened=(none)\n";
    char line[128] = {};
    const std::size_t got = std::fread(line, 1, sizeof line - 1, f);
    std::fclose(f);
    std::string text(line, got);
    return "opened=" + text.substr(0, text.find('\n')) + "\n";
}

}  // namespace

int main(int ansiArgc, char** ansiArgv)
{
    wchar_t record[MAX_PATH * 4];
    if (!GetEnvironmentVariableW(L"ZELVANI_STANDIN_RECORD", record, MAX_PATH * 4))
        return 2;

    std::string text = "cmdline=" + Utf8(GetCommandLineW()) + "\n";
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    text += "argc=" + std::to_string(argc) + "\n";
    for (int i = 1; argv && i < argc; ++i)
        text += "arg" + std::to_string(i) + "=" + Utf8(argv[i]) + "\n";
    LocalFree(argv);
    if (ansiArgc > 1)
        text += OpenedBy(ansiArgv[1]);
    wchar_t cwd[MAX_PATH * 4];
    text += "cwd=" + (GetCurrentDirectoryW(MAX_PATH * 4, cwd) ? Utf8(cwd) : std::string()) + "\n";
    STARTUPINFOW si{};
    si.cb = sizeof si;
    GetStartupInfoW(&si);
    text += "show=" + ((si.dwFlags & STARTF_USESHOWWINDOW) ? std::to_string(si.wShowWindow) : std::string("none")) + "\n";

    // Written under another name and renamed, so a reader never sees half.
    const std::wstring part = std::wstring(record) + L".part";
    const HANDLE h = CreateFileW(part.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return 3;
    DWORD wrote = 0;
    const bool ok = WriteFile(h, text.data(), static_cast<DWORD>(text.size()), &wrote, nullptr);
    CloseHandle(h);
    return ok && MoveFileExW(part.c_str(), record, MOVEFILE_REPLACE_EXISTING) ? 0 : 4;
}
