/* Times a program's start-up on an X display: from just before it is spawned
   until the X server maps its first top-level window, and until the first
   drawing reaches the screen after that; then reads its resident memory a
   while later and ends it.

   Usage: startup_probe [--title TEXT] [--settle-ms N] PROGRAM [ARGS...]

   The root window's SubstructureNotify events are selected (and the request
   flushed) before the spawn, so the map cannot be missed; the wait is a
   blocking poll() on the X connection, woken by the event itself. A window
   counts when its _NET_WM_PID is the child's and, with --title, its name is
   TEXT. The first frame is the first DAMAGE report on the root window after
   the map, and the window is complete at the last report before the memory
   is read (nothing else draws on the measuring display; both -1 without
   DAMAGE). Prints one line:
     map_us=... frame_us=... drawn_us=... rss_kb=... hwm_kb=... anon_kb=... file_kb=...
   Exits 1 when the program dies or shows nothing within 20 s. */
#define _GNU_SOURCE
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xlibint.h>
#include <X11/Xutil.h>
#include <X11/extensions/damageproto.h>
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

extern char** environ;

static int childPipe[2] = {-1, -1};

static void OnChild(int sig) {
    (void)sig;
    int saved = errno;
    if (write(childPipe[1], "c", 1) < 0) { /* the pipe is full: a wake-up is pending anyway */
    }
    errno = saved;
}

static long long NowUs(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (long long)t.tv_sec * 1000000 + t.tv_nsec / 1000;
}

/* A window may vanish between its map and our questions about it. */
static int IgnoreXError(Display* display, XErrorEvent* error) {
    (void)display;
    (void)error;
    return 0;
}

static long WindowPid(Display* display, Window window, Atom pidAtom) {
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = NULL;
    long pid = -1;
    if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after,
                           &data) == Success &&
        data && count == 1 && format == 32)
        pid = (long)*(unsigned long*)data;
    if (data) XFree(data);
    return pid;
}

static int TitleIs(Display* display, Window window, const char* title, Atom nameAtom, Atom utf8Atom) {
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = NULL;
    int same = 0;
    if (XGetWindowProperty(display, window, nameAtom, 0, 1024, False, utf8Atom, &type, &format, &count, &after,
                           &data) == Success &&
        data && format == 8) {
        same = strlen(title) == count && memcmp(title, data, count) == 0;
        XFree(data);
        return same;
    }
    if (data) XFree(data);
    char* name = NULL;
    if (XFetchName(display, window, &name) && name) {
        same = strcmp(name, title) == 0;
        XFree(name);
    }
    return same;
}

/* DAMAGE without its client library: only the arrival of a report matters. */
static int damageOpcode = -1;
static int damageEvent = -1;

static Bool DamageWireToEvent(Display* display, XEvent* event, xEvent* wire) {
    event->type = wire->u.u.type & 0x7f;
    event->xany.serial = _XSetLastRequestRead(display, (xGenericReply*)wire);
    event->xany.send_event = (wire->u.u.type & 0x80) != 0;
    event->xany.display = display;
    return True;
}

/* Reports every drawing on the screen as raw rectangles; returns the damage
   object, or 0 when the server has no DAMAGE. */
static XID WatchDrawing(Display* dpy, Window root) {
    int opcode, firstEvent, firstError;
    if (!XQueryExtension(dpy, "DAMAGE", &opcode, &firstEvent, &firstError)) return 0;
    damageOpcode = opcode;
    damageEvent = firstEvent + XDamageNotify;
    XESetWireToEvent(dpy, damageEvent, DamageWireToEvent);
    LockDisplay(dpy);
    xDamageQueryVersionReq* version;
    GetReq(DamageQueryVersion, version);
    version->reqType = (CARD8)opcode;
    version->damageReqType = X_DamageQueryVersion;
    version->majorVersion = 1;
    version->minorVersion = 1;
    xDamageQueryVersionReply reply;
    Bool answered = _XReply(dpy, (xReply*)&reply, 0, xTrue);
    XID damage = 0;
    if (answered) {
        damage = XAllocID(dpy);
        xDamageCreateReq* create;
        GetReq(DamageCreate, create);
        create->reqType = (CARD8)opcode;
        create->damageReqType = X_DamageCreate;
        create->damage = damage;
        create->drawable = root;
        create->level = XDamageReportRawRectangles;
    }
    UnlockDisplay(dpy);
    SyncHandle();
    return damage;
}

static void StopWatching(Display* dpy, XID damage) {
    LockDisplay(dpy);
    xDamageDestroyReq* destroy;
    GetReq(DamageDestroy, destroy);
    destroy->reqType = (CARD8)damageOpcode;
    destroy->damageReqType = X_DamageDestroy;
    destroy->damage = damage;
    UnlockDisplay(dpy);
    SyncHandle();
    XFlush(dpy);
}

/* Fills kB values of the named /proc/PID/status fields; -1 where missing. */
static void ReadStatus(pid_t pid, const char* const* keys, long* values, int n) {
    char path[64];
    snprintf(path, sizeof path, "/proc/%d/status", (int)pid);
    for (int i = 0; i < n; ++i) values[i] = -1;
    FILE* f = fopen(path, "r");
    if (!f) return;
    char line[256];
    while (fgets(line, sizeof line, f)) {
        for (int i = 0; i < n; ++i) {
            size_t k = strlen(keys[i]);
            if (strncmp(line, keys[i], k) == 0 && line[k] == ':') values[i] = strtol(line + k + 1, NULL, 10);
        }
    }
    fclose(f);
}

static int Reap(pid_t pid, int* status) {
    return waitpid(pid, status, WNOHANG) == pid;
}

/* Waits up to ms for the child to end (woken by SIGCHLD, not by a timer loop). */
static int WaitForExit(pid_t pid, int ms, int* status) {
    long long deadline = NowUs() + (long long)ms * 1000;
    for (;;) {
        if (Reap(pid, status)) return 1;
        long long left = deadline - NowUs();
        if (left <= 0) return 0;
        struct pollfd p = {childPipe[0], POLLIN, 0};
        if (poll(&p, 1, (int)(left / 1000) + 1) > 0) {
            char buf[64];
            while (read(childPipe[0], buf, sizeof buf) > 0) {
            }
        }
    }
}

int main(int argc, char** argv) {
    const char* title = NULL;
    int settleMs = 2000;
    int arg = 1;
    while (arg < argc && argv[arg][0] == '-') {
        if (strcmp(argv[arg], "--title") == 0 && arg + 1 < argc) {
            title = argv[arg + 1];
            arg += 2;
        } else if (strcmp(argv[arg], "--settle-ms") == 0 && arg + 1 < argc) {
            settleMs = atoi(argv[arg + 1]);
            arg += 2;
        } else if (strcmp(argv[arg], "--") == 0) {
            ++arg;
            break;
        } else {
            break;
        }
    }
    if (arg >= argc) {
        fprintf(stderr, "usage: startup_probe [--title TEXT] [--settle-ms N] PROGRAM [ARGS...]\n");
        return 2;
    }

    Display* display = XOpenDisplay(NULL);
    if (!display) {
        fprintf(stderr, "startup_probe: cannot open the display\n");
        return 1;
    }
    XSetErrorHandler(IgnoreXError);
    Window root = DefaultRootWindow(display);
    Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
    Atom nameAtom = XInternAtom(display, "_NET_WM_NAME", False);
    Atom utf8Atom = XInternAtom(display, "UTF8_STRING", False);
    XSelectInput(display, root, SubstructureNotifyMask);
    XID damage = WatchDrawing(display, root);
    XSync(display, False);

    if (pipe2(childPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        perror("startup_probe: pipe");
        return 1;
    }
    struct sigaction sa;
    memset(&sa, 0, sizeof sa);
    sa.sa_handler = OnChild;
    sa.sa_flags = SA_RESTART | SA_NOCLDSTOP;
    sigaction(SIGCHLD, &sa, NULL);

    /* The child must not inherit the X connection. */
    fcntl(ConnectionNumber(display), F_SETFD, FD_CLOEXEC);

    pid_t pid;
    long long start = NowUs();
    int spawned = posix_spawn(&pid, argv[arg], NULL, NULL, argv + arg, environ);
    if (spawned != 0) {
        fprintf(stderr, "startup_probe: cannot start %s: %s\n", argv[arg], strerror(spawned));
        return 1;
    }

    long long mapped = -1, framed = -1;
    long long deadline = start + 20 * 1000000LL;
    int status = 0;
    int exited = 0;
    while (mapped < 0 || (damage && framed < 0)) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            long long at = NowUs();
            if (event.type == damageEvent) {
                if (mapped >= 0 && framed < 0) framed = at;
                continue;
            }
            if (mapped >= 0 || event.type != MapNotify || event.xmap.event != root) continue;
            if (WindowPid(display, event.xmap.window, pidAtom) != (long)pid) continue;
            if (title && !TitleIs(display, event.xmap.window, title, nameAtom, utf8Atom)) continue;
            mapped = at;
        }
        if (mapped >= 0 && (!damage || framed >= 0)) break;
        if (Reap(pid, &status)) {
            exited = 1;
            break;
        }
        long long left = deadline - NowUs();
        if (left <= 0) break;
        struct pollfd fds[2] = {{ConnectionNumber(display), POLLIN, 0}, {childPipe[0], POLLIN, 0}};
        if (poll(fds, 2, (int)(left / 1000) + 1) > 0 && (fds[1].revents & POLLIN)) {
            char buf[64];
            while (read(childPipe[0], buf, sizeof buf) > 0) {
            }
        }
    }
    if (mapped < 0 || (damage && framed < 0)) {
        if (exited)
            fprintf(stderr, "startup_probe: %s ended (status %d) before showing a window\n", argv[arg], status);
        else
            fprintf(stderr, "startup_probe: %s showed no %s within 20 s\n", argv[arg],
                    mapped < 0 ? "window" : "drawing");
        if (!exited) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
        }
        return 1;
    }

    /* Memory once start-up has settled, counted from the window's appearance.
       Meanwhile the drawing reports go on: the last one tells when the first
       window was complete (the first one may be a frame not yet painted). */
    long long settleAt = mapped + (long long)settleMs * 1000;
    long long lastDrawn = framed;
    for (;;) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == damageEvent) lastDrawn = NowUs();
        }
        long long left = settleAt - NowUs();
        if (left <= 0) break;
        struct pollfd p = {ConnectionNumber(display), POLLIN, 0};
        poll(&p, 1, (int)((left + 999) / 1000));
    }
    if (damage) StopWatching(display, damage);
    static const char* const keys[] = {"VmRSS", "VmHWM", "RssAnon", "RssFile"};
    long values[4];
    ReadStatus(pid, keys, values, 4);
    int alive = !Reap(pid, &status);

    if (alive) {
        kill(pid, SIGTERM);
        if (!WaitForExit(pid, 3000, &status)) {
            fprintf(stderr, "startup_probe: %s ignored SIGTERM; killing it\n", argv[arg]);
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
        }
    }
    XCloseDisplay(display);
    if (!alive || values[0] < 0) {
        fprintf(stderr, "startup_probe: %s ended before its memory could be read\n", argv[arg]);
        return 1;
    }
    printf("map_us=%lld frame_us=%lld drawn_us=%lld rss_kb=%ld hwm_kb=%ld anon_kb=%ld file_kb=%ld\n", mapped - start,
           framed >= 0 ? framed - start : -1, lastDrawn >= 0 ? lastDrawn - start : -1, values[0], values[1],
           values[2], values[3]);
    return 0;
}
