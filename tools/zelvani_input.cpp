// zelvani-input: presses keys and clicks the mouse on the X display
// ($DISPLAY) through the XTest extension, as a user would; for the
// end-to-end test.
// Usage: zelvani-input STEP...
//   KEYSYM          press and release a key (X keysym names: Down, Return, Escape, F1)
//   click=X,Y       left click at screen position X,Y
//   dclick=X,Y      left double-click there
// libX11 and libXtst are loaded at run time, so building needs no X headers.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <thread>

namespace {

using Display = void;
using XOpenDisplayFn = Display* (*)(const char*);
using XCloseDisplayFn = int (*)(Display*);
using XSyncFn = int (*)(Display*, int);
using XStringToKeysymFn = unsigned long (*)(const char*);
using XKeysymToKeycodeFn = unsigned char (*)(Display*, unsigned long);
using XTestFakeKeyEventFn = int (*)(Display*, unsigned int, int, unsigned long);
using XTestFakeButtonEventFn = int (*)(Display*, unsigned int, int, unsigned long);
using XTestFakeMotionEventFn = int (*)(Display*, int, int, int, unsigned long);

template <class F>
F Load(void* lib, const char* name)
{
    return lib ? reinterpret_cast<F>(dlsym(lib, name)) : nullptr;
}

void Pause(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: zelvani-input KEYSYM|click=X,Y|dclick=X,Y...\n");
        return 2;
    }
    void* x11 = dlopen("libX11.so.6", RTLD_NOW);
    void* xtst = dlopen("libXtst.so.6", RTLD_NOW);
    const auto openDisplay = Load<XOpenDisplayFn>(x11, "XOpenDisplay");
    const auto closeDisplay = Load<XCloseDisplayFn>(x11, "XCloseDisplay");
    const auto sync = Load<XSyncFn>(x11, "XSync");
    const auto toKeysym = Load<XStringToKeysymFn>(x11, "XStringToKeysym");
    const auto toKeycode = Load<XKeysymToKeycodeFn>(x11, "XKeysymToKeycode");
    const auto fakeKey = Load<XTestFakeKeyEventFn>(xtst, "XTestFakeKeyEvent");
    const auto fakeButton = Load<XTestFakeButtonEventFn>(xtst, "XTestFakeButtonEvent");
    const auto fakeMotion = Load<XTestFakeMotionEventFn>(xtst, "XTestFakeMotionEvent");
    if (!openDisplay || !closeDisplay || !sync || !toKeysym || !toKeycode || !fakeKey || !fakeButton || !fakeMotion) {
        std::fprintf(stderr, "zelvani-input: libX11.so.6 or libXtst.so.6 not usable\n");
        return 1;
    }
    Display* display = openDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "zelvani-input: cannot open the display\n");
        return 1;
    }
    int result = 0;
    for (int i = 1; i < argc && result == 0; ++i) {
        int x = 0, y = 0;
        const bool click = std::sscanf(argv[i], "click=%d,%d", &x, &y) == 2;
        const bool dclick = !click && std::sscanf(argv[i], "dclick=%d,%d", &x, &y) == 2;
        if (click || dclick) {
            fakeMotion(display, -1, x, y, 0);
            sync(display, 0);
            Pause(50);
            for (int n = 0; n < (dclick ? 2 : 1); ++n) {
                fakeButton(display, 1, 1, 0);
                fakeButton(display, 1, 0, 0);
                sync(display, 0);
                Pause(dclick ? 60 : 0);
            }
        } else if (std::strchr(argv[i], '=')) {
            std::fprintf(stderr, "zelvani-input: bad step %s\n", argv[i]);
            result = 2;
        } else {
            const unsigned long keysym = toKeysym(argv[i]);
            const unsigned char keycode = keysym ? toKeycode(display, keysym) : 0;
            if (!keycode) {
                std::fprintf(stderr, "zelvani-input: unknown key %s\n", argv[i]);
                result = 2;
                break;
            }
            fakeKey(display, keycode, 1, 0);
            fakeKey(display, keycode, 0, 0);
            sync(display, 0);
        }
        Pause(200);
    }
    closeDisplay(display);
    return result;
}
