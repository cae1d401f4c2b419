// A stand-in for MAME in the Windows window tests: writes its words (as
// CommandLineToArgvW splits its command line), working folder and
// show-window value as UTF-8 lines to mame-record.txt beside itself; then
// writes mame-output.txt (if there) to its standard error, waits while
// mame-wait exists, and ends with the code in mame-exit.txt (0 without it),
// leaving mame-done just before.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <windows.h>
#include <shellapi.h>

#include "StandInText.h"

namespace {

using standin::Utf8;

std::wstring Beside(const wchar_t* name)
{
    wchar_t self[MAX_PATH * 4];
    const DWORD n = GetModuleFileNameW(nullptr, self, MAX_PATH * 4);
    std::wstring path(self, n);
    return path.substr(0, path.find_last_of(L"\\/") + 1) + name;
}

bool Exists(const std::wstring& path)
{
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::string ReadAll(const std::wstring& path)
{
    const HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return {};
    std::string text;
    char chunk[4096];
    DWORD got = 0;
    while (ReadFile(h, chunk, sizeof chunk, &got, nullptr) && got > 0)
        text.append(chunk, got);
    CloseHandle(h);
    return text;
}

}  // namespace

int main()
{
    std::string text;
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    for (int i = 1; argv && i < argc; ++i)
        text += "arg" + std::to_string(i) + "=" + Utf8(argv[i]) + "\n";
    LocalFree(argv);
    wchar_t cwd[MAX_PATH * 4];
    text += "cwd=" + (GetCurrentDirectoryW(MAX_PATH * 4, cwd) ? Utf8(cwd) : std::string()) + "\n";
    STARTUPINFOW si{};
    si.cb = sizeof si;
    GetStartupInfoW(&si);
    const bool minimised = (si.dwFlags & STARTF_USESHOWWINDOW)
        && (si.wShowWindow == SW_MINIMIZE || si.wShowWindow == SW_SHOWMINIMIZED || si.wShowWindow == SW_SHOWMINNOACTIVE);
    text += std::string("show=") + (minimised ? "minimised" : "normal") + "\n";

    // Written under another name and renamed, so a reader never sees half.
    const std::wstring record = Beside(L"mame-record.txt");
    const std::wstring part = record + L".part";
    const HANDLE h = CreateFileW(part.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return 100;
    DWORD wrote = 0;
    const bool ok = WriteFile(h, text.data(), static_cast<DWORD>(text.size()), &wrote, nullptr);
    CloseHandle(h);
    if (!ok || !MoveFileExW(part.c_str(), record.c_str(), MOVEFILE_REPLACE_EXISTING))
        return 101;

    const std::string output = ReadAll(Beside(L"mame-output.txt"));
    std::fwrite(output.data(), 1, output.size(), stderr);
    std::fflush(stderr);
    while (Exists(Beside(L"mame-wait")))
        Sleep(50);
    const std::string code = ReadAll(Beside(L"mame-exit.txt"));
    const HANDLE done = CreateFileW(Beside(L"mame-done").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (done != INVALID_HANDLE_VALUE)
        CloseHandle(done);
    return code.empty() ? 0 : std::atoi(code.c_str());
}
