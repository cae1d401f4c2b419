// zelvani-input: presses keys and clicks the mouse on the X display
// ($DISPLAY) through the XTest extension, as a user would; for the
// end-to-end test.
// Usage: zelvani-input STEP...
//   KEYSYM          press and release a key (X keysym names: Down, Return, Escape, F1)
//   KEYSYM+KEYSYM   keys held together, pressed in order, released in reverse (Alt_L+h)
//   click=X,Y       left click at screen position X,Y
//   dclick=X,Y      left double-click there
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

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
    Display* display = XOpenDisplay(nullptr);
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
            XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
            XSync(display, False);
            Pause(50);
            for (int n = 0; n < (dclick ? 2 : 1); ++n) {
                XTestFakeButtonEvent(display, 1, True, CurrentTime);
                XTestFakeButtonEvent(display, 1, False, CurrentTime);
                XSync(display, False);
                Pause(dclick ? 60 : 0);
            }
        } else if (std::strchr(argv[i], '=')) {
            std::fprintf(stderr, "zelvani-input: bad step %s\n", argv[i]);
            result = 2;
        } else {
            std::vector<KeyCode> held;
            std::string step = argv[i];
            for (std::size_t start = 0; start <= step.size();) {
                const std::size_t end = std::min(step.find('+', start), step.size());
                const std::string name = step.substr(start, end - start);
                const KeySym keysym = XStringToKeysym(name.c_str());
                const KeyCode keycode = keysym ? XKeysymToKeycode(display, keysym) : 0;
                if (!keycode) {
                    std::fprintf(stderr, "zelvani-input: unknown key %s\n", name.c_str());
                    result = 2;
                    break;
                }
                held.push_back(keycode);
                start = end + 1;
            }
            if (result != 0)
                break;
            for (const KeyCode k : held) {
                XTestFakeKeyEvent(display, k, True, CurrentTime);
                XSync(display, False);
                Pause(20);
            }
            for (auto k = held.rbegin(); k != held.rend(); ++k)
                XTestFakeKeyEvent(display, *k, False, CurrentTime);
            XSync(display, False);
        }
        Pause(200);
    }
    XCloseDisplay(display);
    return result;
}
