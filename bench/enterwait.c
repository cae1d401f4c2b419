/* Enter to the emulator's window: gives the keyboard to a running program's
   window (by its title), presses Enter through XTest and reports how long it
   takes until a top-level window whose title begins with GAME_PREFIX is
   mapped; then holds Escape in that window until it goes away. Output, one
   line: "<milliseconds from Enter to the map> <width>x<height>".

   usage: enterwait FRONT_TITLE GAME_PREFIX TIMEOUT_MS */
#define _GNU_SOURCE
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

static double NowMs(void)
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

static int TitleIs(Display* d, Window w, const char* title, int prefix)
{
    char* name = NULL;
    int same = 0;
    if (XFetchName(d, w, &name) && name) {
        same = prefix ? strncmp(name, title, strlen(title)) == 0 : strcmp(name, title) == 0;
        XFree(name);
    }
    return same;
}

static Window Find(Display* d, Window w, const char* title)
{
    if (TitleIs(d, w, title, 0))
        return w;
    Window root, parent, *children = NULL;
    unsigned n = 0;
    Window found = 0;
    if (XQueryTree(d, w, &root, &parent, &children, &n)) {
        for (unsigned i = 0; i < n && !found; ++i)
            found = Find(d, children[i], title);
        if (children)
            XFree(children);
    }
    return found;
}

static void Key(Display* d, KeySym sym, unsigned holdMs)
{
    const KeyCode code = XKeysymToKeycode(d, sym);
    XTestFakeKeyEvent(d, code, True, 0);
    XFlush(d);
    usleep(holdMs * 1000u);
    XTestFakeKeyEvent(d, code, False, 0);
    XFlush(d);
}

/* Waits for an event of `type` on a window whose title matches (or, with
   `which`, on that window); returns it, or 0 after timeoutMs. */
static Window Await(Display* d, int type, const char* prefix, Window which, double timeoutMs, XWindowAttributes* attr)
{
    const double t0 = NowMs();
    for (;;) {
        while (XPending(d)) {
            XEvent ev;
            XNextEvent(d, &ev);
            if (ev.type != type)
                continue;
            const Window w = type == MapNotify ? ev.xmap.window : ev.xdestroywindow.window;
            if ((which && w == which) || (!which && TitleIs(d, w, prefix, 1))) {
                if (attr)
                    XGetWindowAttributes(d, w, attr);
                return w;
            }
        }
        const double left = timeoutMs - (NowMs() - t0);
        if (left <= 0)
            return 0;
        struct pollfd p = {ConnectionNumber(d), POLLIN, 0};
        poll(&p, 1, left < 20 ? (int)left + 1 : 20);
    }
}

int main(int argc, char** argv)
{
    if (argc != 4) {
        fprintf(stderr, "usage: enterwait FRONT_TITLE GAME_PREFIX TIMEOUT_MS\n");
        return 2;
    }
    const char* front = argv[1];
    const char* game = argv[2];
    const double timeoutMs = atof(argv[3]);
    Display* d = XOpenDisplay(NULL);
    if (!d) {
        fprintf(stderr, "enterwait: cannot open the display\n");
        return 1;
    }
    const Window frontWindow = Find(d, DefaultRootWindow(d), front);
    if (!frontWindow) {
        fprintf(stderr, "enterwait: no window \"%s\"\n", front);
        return 1;
    }
    XSelectInput(d, DefaultRootWindow(d), SubstructureNotifyMask);
    XSetInputFocus(d, frontWindow, RevertToParent, CurrentTime);
    XSync(d, False);
    usleep(200000);

    const double t0 = NowMs();
    Key(d, XK_Return, 0);
    XWindowAttributes attr = {0};
    const Window gameWindow = Await(d, MapNotify, game, 0, timeoutMs, &attr);
    const double shownMs = NowMs() - t0;
    if (!gameWindow) {
        fprintf(stderr, "enterwait: no window \"%s...\" within %.0f ms\n", game, timeoutMs);
        return 1;
    }
    /* The emulator reads its keys once a frame: let it settle, then hold Escape. */
    usleep(500000);
    XSetInputFocus(d, gameWindow, RevertToParent, CurrentTime);
    XSync(d, False);
    Key(d, XK_Escape, 300);
    if (!Await(d, DestroyNotify, game, gameWindow, 10000, NULL)) {
        fprintf(stderr, "enterwait: Escape did not end \"%s...\"\n", game);
        return 1;
    }
    printf("%.1f %dx%d\n", shownMs, attr.width, attr.height);
    XCloseDisplay(d);
    return 0;
}
