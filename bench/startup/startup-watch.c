/* Times a program's start to its finished window, the way a user sees it.
 *
 *   startup-watch [--stdin TEXT] TITLE -- PROGRAM ARGS...
 *
 * DAMAGE on the root window is set up before the fork, so no drawing is missed. The result is
 * the time from the fork to the last drawing inside the window titled TITLE (its _NET_WM_NAME
 * or WM_NAME) before 300 ms without drawing there; then the program is ended and its peak
 * resident size read from wait4. Prints "ms=… rss_kb=…" on stdout; the program's output is
 * dropped. --stdin feeds TEXT to the
 * program's standard input and keeps it open (for programs that read commands, as pinentry).
 * Waits no more than 10 s for the window. Use a display without a window manager, so that the
 * window and its drawing are the program's alone. */
#define _GNU_SOURCE
#include "DamageWindow.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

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

enum { QUIET_MS = 300, PATIENCE_MS = 10000 };

static double now_ms(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

static pid_t start(char **argv, const char *input) {
    int pipefd[2] = {-1, -1};
    if (input && pipe(pipefd) != 0)
        return -1;
    pid_t pid = fork();
    if (pid == 0) {
        /* The program's own output would mix with the result. */
        int null = open("/dev/null", O_WRONLY);
        if (null >= 0)
            dup2(null, 1);
        if (input) {
            dup2(pipefd[0], 0);
            close(pipefd[0]);
            close(pipefd[1]);
        }
        execvp(argv[0], argv);
        _exit(127);
    }
    if (input) {
        close(pipefd[0]);
        /* Left open: the program must not see the end of its input while it is timed. */
        if (write(pipefd[1], input, strlen(input)) < 0)
            perror("startup-watch: write");
    }
    return pid;
}

int main(int argc, char **argv) {
    const char *input = NULL;
    int i = 1;
    if (i + 1 < argc && strcmp(argv[i], "--stdin") == 0) {
        input = argv[i + 1];
        i += 2;
    }
    if (i + 2 >= argc || strcmp(argv[i + 1], "--") != 0) {
        fprintf(stderr, "usage: %s [--stdin TEXT] TITLE -- PROGRAM ARGS...\n", argv[0]);
        return 2;
    }
    const char *title = argv[i];
    char **program = argv + i + 2;

    Display *d = XOpenDisplay(NULL);
    int damage_event, damage_error;
    if (!d || !XDamageQueryExtension(d, &damage_event, &damage_error)) {
        fprintf(stderr, "startup-watch: no display with the DAMAGE extension\n");
        return 1;
    }
    XDamageCreate(d, DefaultRootWindow(d), XDamageReportRawRectangles);
    XSync(d, False);

    const double forked = now_ms();
    pid_t pid = start(program, input);
    if (pid < 0) {
        perror("startup-watch: fork");
        return 1;
    }

    Window window = 0;
    XRectangle bounds = {0, 0, 0, 0};
    double last = -1;
    const double give_up = forked + PATIENCE_MS;
    for (;;) {
        while (XPending(d)) {
            XEvent e;
            XNextEvent(d, &e);
            if (e.type != damage_event + XDamageNotify)
                continue;
            const XDamageNotifyEvent *damage = (const XDamageNotifyEvent *)&e;
            const double t = now_ms();
            if (!window)
                window = find_window(d, title, &bounds);
            if (window && overlaps(&damage->area, &bounds))
                last = t;
        }
        const double t = now_ms();
        if (last >= 0 && t - last >= QUIET_MS)
            break;
        if (t >= give_up)
            break;
        struct pollfd connection = {ConnectionNumber(d), POLLIN, 0};
        poll(&connection, 1, 20);
    }

    kill(pid, SIGTERM);
    int status;
    struct rusage usage;
    memset(&usage, 0, sizeof usage);
    while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    XCloseDisplay(d);
    if (last < 0) {
        fprintf(stderr, "startup-watch: no drawing in a window titled \"%s\" within %d ms\n", title, PATIENCE_MS);
        return 1;
    }
    printf("ms=%.1f rss_kb=%ld\n", last - forked, usage.ru_maxrss);
    return 0;
}
