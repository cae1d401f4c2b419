/* Start-up to the main window: starts a program on the current X display and
   reports how long it takes until a top-level window of the given title is
   mapped, then, after LINGER_MS, ends the program and reports its peak
   memory. Output, one line: "<milliseconds to map> <peak RSS in KiB> <width>x<height>",
   the last being the mapped window's size, so two programs compared are seen
   to show the same window.
   The clock starts just before fork, so exec, dynamic loading, the program's
   own start-up and everything it does before showing the window count.

   usage: winwait TITLE TIMEOUT_MS LINGER_MS PROGRAM [ARGS...]
   (a TITLE ending in '*' stands for every title that begins with the rest) */
#define _GNU_SOURCE
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double NowMs(void)
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

static int HasTitle(Display* d, Window w, const char* title)
{
    char* name = NULL;
    int same = 0;
    if (XFetchName(d, w, &name) && name) {
        /* A title ending in '*' matches every name it begins. */
        const size_t n = strlen(title);
        same = n > 0 && title[n - 1] == '*' ? strncmp(name, title, n - 1) == 0 : strcmp(name, title) == 0;
        XFree(name);
    }
    return same;
}

/* Ends the child (it is ours: we forked it) and returns its peak RSS. */
static long EndChild(pid_t pid)
{
    struct rusage ru;
    int status;
    kill(pid, SIGTERM);
    for (int i = 0; i < 500; ++i) {
        pid_t r = wait4(pid, &status, WNOHANG, &ru);
        if (r == pid)
            return ru.ru_maxrss;
        usleep(10000);
    }
    kill(pid, SIGKILL);
    if (wait4(pid, &status, 0, &ru) == pid)
        return ru.ru_maxrss;
    return -1;
}

int main(int argc, char** argv)
{
    if (argc < 5) {
        fprintf(stderr, "usage: winwait TITLE TIMEOUT_MS LINGER_MS PROGRAM [ARGS...]\n");
        return 2;
    }
    const char* title = argv[1];
    const double timeoutMs = atof(argv[2]);
    const unsigned lingerMs = (unsigned)atoi(argv[3]);

    Display* d = XOpenDisplay(NULL);
    if (!d) {
        fprintf(stderr, "winwait: cannot open the display\n");
        return 1;
    }
    XSelectInput(d, DefaultRootWindow(d), SubstructureNotifyMask);
    XSync(d, False);
    fcntl(ConnectionNumber(d), F_SETFD, FD_CLOEXEC);

    const double t0 = NowMs();
    pid_t pid = fork();
    if (pid < 0) {
        perror("fork");
        return 1;
    }
    if (pid == 0) {
        execvp(argv[4], argv + 4);
        _exit(127);
    }

    double shownMs = -1;
    XWindowAttributes shownAttr = {0};
    while (shownMs < 0) {
        while (XPending(d)) {
            XEvent ev;
            XNextEvent(d, &ev);
            if (ev.type == MapNotify && HasTitle(d, ev.xmap.window, title)) {
                shownMs = NowMs() - t0;
                XGetWindowAttributes(d, ev.xmap.window, &shownAttr);
                break;
            }
        }
        if (shownMs >= 0)
            break;
        int status;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            fprintf(stderr, "winwait: the program ended before showing \"%s\"\n", title);
            return 1;
        }
        const double left = timeoutMs - (NowMs() - t0);
        if (left <= 0) {
            fprintf(stderr, "winwait: no window \"%s\" within %.0f ms\n", title, timeoutMs);
            EndChild(pid);
            return 1;
        }
        struct pollfd p = {ConnectionNumber(d), POLLIN, 0};
        poll(&p, 1, left < 50 ? (int)left + 1 : 50);
    }
    usleep(lingerMs * 1000u);
    const long rssKiB = EndChild(pid);
    printf("%.1f %ld %dx%d\n", shownMs, rssKiB, shownAttr.width, shownAttr.height);
    XCloseDisplay(d);
    return 0;
}
