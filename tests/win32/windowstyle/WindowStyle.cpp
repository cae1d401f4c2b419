// Checks the frame Windows really gave a visible top-level window, found by
// its exact caption: `window-style.exe <caption> main|dialog`. Exit 0 when the
// frame is right, 1 (with the styles found) when not, 2 when no such window
// shows within a few seconds.
//   main:   fixed border, system menu, minimise and close; no maximise.
//   dialog: fixed dialog frame with a close box only.
#include <windows.h>

#include <cstdio>
#include <cwchar>

namespace {

struct Search {
    const wchar_t* caption;
    HWND found = nullptr;
};

BOOL CALLBACK Visit(HWND window, LPARAM param)
{
    auto* search = reinterpret_cast<Search*>(param);
    wchar_t text[512];
    if (!IsWindowVisible(window) || GetWindowTextW(window, text, 512) <= 0)
        return TRUE;
    if (std::wcscmp(text, search->caption) != 0)
        return TRUE;
    search->found = window;
    return FALSE;
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc != 3 || (std::wcscmp(argv[2], L"main") != 0 && std::wcscmp(argv[2], L"dialog") != 0)) {
        std::fprintf(stderr, "usage: window-style <caption> main|dialog\n");
        return 2;
    }
    Search search{argv[1]};
    for (int i = 0; i < 50 && !search.found; ++i) {
        EnumWindows(Visit, reinterpret_cast<LPARAM>(&search));
        if (!search.found)
            Sleep(100);
    }
    if (!search.found) {
        std::fprintf(stderr, "no visible window with that caption\n");
        return 2;
    }
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(search.found, GWL_STYLE));
    const auto exStyle = static_cast<DWORD>(GetWindowLongPtrW(search.found, GWL_EXSTYLE));
    const bool main = std::wcscmp(argv[2], L"main") == 0;
    const DWORD wanted = WS_CAPTION | WS_SYSMENU | (main ? WS_MINIMIZEBOX : 0);
    const DWORD unwanted = WS_THICKFRAME | WS_MAXIMIZEBOX | (main ? 0 : WS_MINIMIZEBOX);
    std::printf("style=0x%08lx exstyle=0x%08lx\n", static_cast<unsigned long>(style),
                static_cast<unsigned long>(exStyle));
    const DWORD missing = wanted & ~style;
    const DWORD extra = style & unwanted;
    if (missing || extra) {
        std::fprintf(stderr, "wrong frame: missing 0x%08lx, unwanted 0x%08lx\n", static_cast<unsigned long>(missing),
                     static_cast<unsigned long>(extra));
        return 1;
    }
    return 0;
}
