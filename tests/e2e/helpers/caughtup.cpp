// caughtup WINDOW [SECONDS]: waits until the program of a window has handled every event sent
// to it before, and drawn what they changed. It answers the desktop's ping (_NET_WM_PING) in
// turn with the keys and clicks ahead of it, but the answer can leave before the toolkit has
// run their handlers: a second ping is answered only in a later turn of its event loop, once
// those handlers and the repaint they asked for are done, and a third after what the server
// sent back for them (an area that a closed menu uncovered). Exits 0 on the third answer, 1
// when none comes within the seconds given (10 unless told) or the window is gone, 2 when
// called wrongly.
#include <X11/Xlib.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <poll.h>

namespace {

bool windowgone = false;
int onerror(Display*, XErrorEvent* e) {
    windowgone = windowgone || e->error_code == BadWindow;
    return 0;
}

using clock_ = std::chrono::steady_clock;

bool pinged(Display* d, Window w, Atom protocols, Atom ping, long serial, clock_::time_point end) {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = protocols;
    e.xclient.format = 32;
    e.xclient.data.l[0] = long(ping);
    e.xclient.data.l[1] = serial; // the ping's time stamp, which the answer carries back
    e.xclient.data.l[2] = long(w);
    XSendEvent(d, w, False, NoEventMask, &e);
    XSync(d, False);
    if (windowgone) return false;
    pollfd in{ConnectionNumber(d), POLLIN, 0};
    for (;;) {
        while (XPending(d) > 0) {
            XEvent r;
            XNextEvent(d, &r);
            if (r.type == ClientMessage && r.xclient.data.l[0] == long(ping) &&
                r.xclient.data.l[1] == serial)
                return true;
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(end - clock_::now());
        if (left.count() <= 0 || poll(&in, 1, int(left.count())) <= 0) return false;
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: %s WINDOW [SECONDS]\n", argv[0]);
        return 2;
    }
    Display* d = XOpenDisplay(nullptr);
    if (!d) return 2;
    const Window w = std::strtoul(argv[1], nullptr, 0);
    const auto end = clock_::now() + std::chrono::seconds(argc == 3 ? std::atoi(argv[2]) : 10);
    // The toolkit sends its answer to the root window, for the window manager; no other
    // program here takes the root's events away.
    XSelectInput(d, DefaultRootWindow(d), StructureNotifyMask | SubstructureNotifyMask);
    const Atom protocols = XInternAtom(d, "WM_PROTOCOLS", False);
    const Atom ping = XInternAtom(d, "_NET_WM_PING", False);
    XSetErrorHandler(onerror);
    bool answered = true;
    for (long serial = 1; answered && serial <= 3; ++serial)
        answered = pinged(d, w, protocols, ping, serial, end);
    XCloseDisplay(d);
    return answered ? 0 : 1;
}
