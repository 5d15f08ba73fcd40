// Reads the CLIPBOARD selection as another program would, timing it: waits for a new owner
// (the editor that copies after "ready" is printed), asks it for UTF8_STRING, and takes the
// answer whole or in the increments of large transfers.
//
// Usage: clipread [SECONDS] (how long to wait for the new owner; default 60)
// Prints "ready" once the current owner is noted, then one line:
// "owner MS first MS total MS bytes N", each time from "ready": the new owner, the first
// bytes of text, the last. Exits 3 when no new owner came or no text arrived.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {

using clock_type = std::chrono::steady_clock;

double since(clock_type::time_point t0) {
    return std::chrono::duration<double, std::milli>(clock_type::now() - t0).count();
}

// The next event of the type for our window, or false after the deadline.
bool await(Display* d, Window w, int type, XEvent& e, clock_type::time_point deadline) {
    while (clock_type::now() < deadline) {
        if (XCheckTypedWindowEvent(d, w, type, &e)) return true;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return false;
}

} // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 60;
    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        std::fprintf(stderr, "cannot open the display\n");
        return 2;
    }
    Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
    XSelectInput(d, w, PropertyChangeMask);
    const Atom clipboard = XInternAtom(d, "CLIPBOARD", False);
    const Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
    const Atom incr = XInternAtom(d, "INCR", False);
    const Atom into = XInternAtom(d, "CLIPREAD", False);
    const Window before = XGetSelectionOwner(d, clipboard);
    std::printf("ready\n");
    std::fflush(stdout);
    const auto t0 = clock_type::now();
    const auto deadline = t0 + std::chrono::duration_cast<clock_type::duration>(
                                   std::chrono::duration<double>(seconds));

    while (XGetSelectionOwner(d, clipboard) == before) {
        if (clock_type::now() > deadline) {
            std::fprintf(stderr, "no new owner\n");
            return 3;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    const double owner = since(t0);
    // An owner may refuse while it is still busy with the copy: ask again.
    XEvent e;
    for (;;) {
        XConvertSelection(d, clipboard, utf8, into, w, CurrentTime);
        XFlush(d);
        if (!await(d, w, SelectionNotify, e, deadline)) {
            std::fprintf(stderr, "the owner gave no text\n");
            return 3;
        }
        if (e.xselection.property != None) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }

    double first = -1;
    long long bytes = 0;
    // Takes the property's value and deletes it, which asks for the next increment; -1 when
    // it is already gone (the notice of a value that was read before).
    auto take = [&](bool& incremental) -> long long {
        Atom type;
        int format;
        unsigned long n, after;
        unsigned char* data = nullptr;
        XGetWindowProperty(d, w, into, 0, 0x7FFFFFFF, True, AnyPropertyType, &type, &format, &n,
                           &after, &data);
        if (type == None) return -1;
        incremental = type == incr;
        const long long got = incremental ? 0 : (long long)(n) * (format / 8);
        if (got > 0 && first < 0) first = since(t0);
        bytes += got;
        if (data) XFree(data);
        XFlush(d);
        return got;
    };
    bool incremental = false;
    take(incremental);
    if (incremental) {
        for (;;) {
            if (!await(d, w, PropertyNotify, e, deadline)) {
                std::fprintf(stderr, "the transfer stopped after %lld bytes\n", bytes);
                return 3;
            }
            if (e.xproperty.state != PropertyNewValue || e.xproperty.atom != into) continue;
            bool again;
            if (take(again) == 0) break;
        }
    }
    const double total = since(t0);
    std::printf("owner %.1f first %.1f total %.1f bytes %lld\n", owner, first, total, bytes);
    return bytes > 0 ? 0 : 3;
}
