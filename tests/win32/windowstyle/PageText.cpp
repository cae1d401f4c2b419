// What a visible top-level window, found by the start of its caption, shows:
//   page-text.exe <caption>             each visible child's class and text,
//                                       one per line: "<class>\t<text>" (line
//                                       breaks in a text written as \n)
//   page-text.exe <caption> click <id>  presses the child button with that
//                                       control id (an installer's Next is 1)
// Exit 0 when done, 2 when no such window shows within a few seconds.
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

namespace {

struct Search {
    const wchar_t* caption;
    HWND found = nullptr;
};

BOOL CALLBACK VisitTop(HWND window, LPARAM param)
{
    auto* search = reinterpret_cast<Search*>(param);
    wchar_t text[512];
    if (!IsWindowVisible(window) || GetWindowTextW(window, text, 512) <= 0)
        return TRUE;
    if (std::wcsncmp(text, search->caption, std::wcslen(search->caption)) != 0)
        return TRUE;
    search->found = window;
    return FALSE;
}

std::string Utf8(const std::wstring& text)
{
    if (text.empty())
        return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                         nullptr, nullptr);
    std::string out(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size, nullptr,
                        nullptr);
    return out;
}

// WM_GETTEXT rather than GetWindowText: it reads another process's controls,
// a rich edit's whole text among them.
std::wstring TextOf(HWND window)
{
    const LRESULT length = SendMessageW(window, WM_GETTEXTLENGTH, 0, 0);
    std::vector<wchar_t> text(static_cast<size_t>(length) + 1, L'\0');
    SendMessageW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
    return text.data();
}

BOOL CALLBACK PrintChild(HWND window, LPARAM)
{
    if (!IsWindowVisible(window))
        return TRUE;
    wchar_t kind[128];
    GetClassNameW(window, kind, 128);
    std::string line = Utf8(kind) + "\t";
    for (char c : Utf8(TextOf(window))) {
        if (c == '\r')
            continue;
        if (c == '\n')
            line += "\\n";
        else
            line += c;
    }
    std::printf("%s\n", line.c_str());
    return TRUE;
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    const bool click = argc == 4 && std::wcscmp(argv[2], L"click") == 0;
    if (argc != 2 && !click) {
        std::fprintf(stderr, "usage: page-text <caption> [click <control id>]\n");
        return 2;
    }
    Search search{argv[1]};
    for (int i = 0; i < 50 && !search.found; ++i) {
        EnumWindows(VisitTop, reinterpret_cast<LPARAM>(&search));
        if (!search.found)
            Sleep(100);
    }
    if (!search.found) {
        std::fprintf(stderr, "no visible window with that caption\n");
        return 2;
    }
    if (click) {
        const HWND button = GetDlgItem(search.found, static_cast<int>(std::wcstol(argv[3], nullptr, 10)));
        if (!button) {
            std::fprintf(stderr, "no control with that id\n");
            return 2;
        }
        PostMessageW(button, BM_CLICK, 0, 0);
        return 0;
    }
    EnumChildWindows(search.found, PrintChild, 0);
    return 0;
}
