/*
 * firstpaint: starts an X program and reports, from outside the program, when its first
 * window shows painted content and how much memory the process holds at that moment.
 *
 *   firstpaint [-q QUIET_MS] [-t TIMEOUT_S] PROGRAM [ARGUMENT...]
 *
 * Prints one line: "FIRST_MS SETTLED_MS RSS_KB PRIVATE_KB DIRTY_KB", where
 *   FIRST_MS    from just before fork() to the first moment a top-level window of the
 *               display holds more than one colour: the program has drawn something of its
 *               own. The server's fill of a window with its background colour is one
 *               colour, so mapping alone does not count.
 *   SETTLED_MS  the last change of the screen before it stayed still for QUIET_MS
 *               (default 300): the whole first frame, for programs that draw widget by widget.
 *   RSS_KB      VmRSS of the process read from /proc/PID/status right after FIRST_MS.
 *   PRIVATE_KB  Private_Clean + Private_Dirty from /proc/PID/smaps_rollup, read with RSS_KB:
 *               the resident pages that no other process maps. A library's pages count
 *               here when no other running process maps them.
 *   DIRTY_KB    Private_Dirty alone: the pages the process has written (heap, stacks, the
 *               libraries' relocated data), which no other process can share.
 *
 * How it watches: the Damage extension on the root window reports every drawing on the
 * screen, whoever does it, as it happens; after each report the mapped top-level windows
 * are read back with XGetImage. Nothing is asked of the program itself. Meant for a
 * private Xvfb with no window manager and no other client, where every top-level window
 * belongs to the program started here.
 *
 * The program is ended (SIGTERM, then SIGKILL) before firstpaint exits. Exit status 0 when
 * a painted window was seen, 1 otherwise.
 */
#define _GNU_SOURCE
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#define MAX_WINDOWS 64

static double nowMs(void)
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

/* Reads the fields NAMES ("VmRSS:", ...) of /proc/PID/FILE, given in kB there, into KB;
 * -1 for a field that is not there. */
static void readKb(pid_t pid, const char *file, const char *const *names, long *kb, int count)
{
    for (int i = 0; i < count; ++i)
        kb[i] = -1;
    char path[64];
    snprintf(path, sizeof path, "/proc/%d/%s", (int)pid, file);
    FILE *stream = fopen(path, "r");
    if (!stream)
        return;
    char line[256];
    while (fgets(line, sizeof line, stream))
        for (int i = 0; i < count; ++i)
            if (strncmp(line, names[i], strlen(names[i])) == 0)
                kb[i] = atol(line + strlen(names[i]));
    fclose(stream);
}

/* A window of a few dozen pixels of one colour is still blank. */
static int hasContent(Display *display, Window window)
{
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable)
        return 0;
    XImage *image = XGetImage(display, window, 0, 0, attributes.width, attributes.height,
                              AllPlanes, ZPixmap);
    if (!image)
        return 0;
    const unsigned long first = XGetPixel(image, 0, 0);
    int content = 0;
    for (int y = 0; y < image->height && !content; ++y)
        for (int x = 0; x < image->width; ++x)
            if (XGetPixel(image, x, y) != first) {
                content = 1;
                break;
            }
    XDestroyImage(image);
    return content;
}

/* A window that goes away while it is being read is no error of ours. */
static int ignoreErrors(Display *display, XErrorEvent *error)
{
    (void)display;
    (void)error;
    return 0;
}

static volatile pid_t started = 0;

/* Interrupted: take the program along. */
static void onSignal(int signal)
{
    if (started > 0)
        kill(started, SIGKILL);
    _exit(128 + signal);
}

static void endProgram(pid_t pid)
{
    kill(pid, SIGTERM);
    for (int i = 0; i < 100; ++i) {
        if (waitpid(pid, NULL, WNOHANG) == pid)
            return;
        usleep(10000);
    }
    kill(pid, SIGKILL);
    waitpid(pid, NULL, 0);
}

int main(int argc, char **argv)
{
    int quietMs = 300;
    int timeoutS = 30;
    int option;
    while ((option = getopt(argc, argv, "+q:t:")) != -1) {
        if (option == 'q')
            quietMs = atoi(optarg);
        else if (option == 't')
            timeoutS = atoi(optarg);
        else
            return 2;
    }
    if (optind >= argc) {
        fprintf(stderr, "usage: %s [-q QUIET_MS] [-t TIMEOUT_S] PROGRAM [ARGUMENT...]\n", argv[0]);
        return 2;
    }

    Display *display = XOpenDisplay(NULL);
    if (!display) {
        fprintf(stderr, "firstpaint: cannot open display %s\n", XDisplayName(NULL));
        return 1;
    }
    int damageEvent;
    int damageError;
    if (!XDamageQueryExtension(display, &damageEvent, &damageError)) {
        fprintf(stderr, "firstpaint: the X server has no Damage extension\n");
        return 1;
    }
    XSetErrorHandler(ignoreErrors);
    fcntl(ConnectionNumber(display), F_SETFD, FD_CLOEXEC);
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    const Damage damage = XDamageCreate(display, root, XDamageReportNonEmpty);
    XSync(display, False);

    signal(SIGINT, onSignal);
    signal(SIGTERM, onSignal);
    signal(SIGHUP, onSignal);
    const double start = nowMs();
    const pid_t pid = fork();
    if (pid < 0) {
        perror("firstpaint: fork");
        return 1;
    }
    if (pid == 0) {
        execvp(argv[optind], argv + optind);
        fprintf(stderr, "firstpaint: cannot start %s: %s\n", argv[optind], strerror(errno));
        _exit(127);
    }
    started = pid;

    Window mapped[MAX_WINDOWS];
    int mappedCount = 0;
    double firstPaint = -1;
    double lastChange = -1;
    long rss = -1;
    long privateKb[2] = {-1, -1};
    const double deadline = start + timeoutS * 1e3;
    for (;;) {
        const double now = nowMs();
        if (now > deadline) {
            fprintf(stderr, "firstpaint: no painted window within %d s\n", timeoutS);
            break;
        }
        if (firstPaint >= 0 && now - lastChange >= quietMs)
            break;
        if (!XPending(display)) {
            int wait = (int)(deadline - now) + 1;
            if (firstPaint >= 0 && lastChange + quietMs - now + 1 < wait)
                wait = (int)(lastChange + quietMs - now) + 1;
            if (wait > 50)
                wait = 50; /* also notice a program that has died */
            struct pollfd connection = {ConnectionNumber(display), POLLIN, 0};
            poll(&connection, 1, wait);
            if (firstPaint < 0 && waitpid(pid, NULL, WNOHANG) == pid) {
                fprintf(stderr, "firstpaint: %s ended before painting a window\n", argv[optind]);
                XCloseDisplay(display);
                return 1;
            }
            continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        const double at = nowMs();
        if (event.type == MapNotify && event.xmap.event == root) {
            if (mappedCount < MAX_WINDOWS)
                mapped[mappedCount++] = event.xmap.window;
        } else if (event.type == UnmapNotify || event.type == DestroyNotify) {
            const Window gone = event.type == UnmapNotify ? event.xunmap.window : event.xdestroywindow.window;
            for (int i = 0; i < mappedCount; ++i)
                if (mapped[i] == gone)
                    mapped[i--] = mapped[--mappedCount];
        } else if (event.type == damageEvent + XDamageNotify) {
            XDamageSubtract(display, damage, None, None);
            lastChange = at;
            for (int i = 0; i < mappedCount && firstPaint < 0; ++i)
                if (hasContent(display, mapped[i])) {
                    firstPaint = at;
                    static const char *const status[] = {"VmRSS:"};
                    static const char *const rollup[] = {"Private_Clean:", "Private_Dirty:"};
                    readKb(pid, "status", status, &rss, 1);
                    readKb(pid, "smaps_rollup", rollup, privateKb, 2);
                }
        }
    }

    endProgram(pid);
    XDamageDestroy(display, damage);
    XCloseDisplay(display);
    if (firstPaint < 0)
        return 1;
    const long privateSum = privateKb[0] < 0 || privateKb[1] < 0 ? -1 : privateKb[0] + privateKb[1];
    printf("%.1f %.1f %ld %ld %ld\n", firstPaint - start, lastChange - start, rss, privateSum,
           privateKb[1]);
    return 0;
}
