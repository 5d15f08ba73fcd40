// Times an editor from its start to its first painted page as a user sees it: starts the
// command in a process group of its own, waits for a window whose title matches, then polls
// the window's pixels until text has been drawn on them (a few hundred dark pixels), and ends
// the command's group.
//
// Usage: firstpaint [--loaded TITLE-REGEX] TITLE-REGEX SECONDS COMMAND [ARGS...]
// Prints "window MS painted MS", both from the start; with --loaded, then also "loaded MS":
// when the title first matched that, as a program that reads its file in the background
// says that it is all in, and "peak KB", the program's peak resident memory by then. Exits 3
// when nothing was painted in time.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using clock_type = std::chrono::steady_clock;

// The first viewable window under w whose name matches, depth first.
Window find(Display* d, Window w, const std::regex& title) {
    char* name = nullptr;
    if (XFetchName(d, w, &name) && name) {
        const bool match = std::regex_search(name, title);
        XFree(name);
        XWindowAttributes a;
        if (match && XGetWindowAttributes(d, w, &a) && a.map_state == IsViewable) return w;
    }
    Window root, parent, *children = nullptr;
    unsigned n = 0;
    if (!XQueryTree(d, w, &root, &parent, &children, &n)) return 0;
    Window found = 0;
    for (unsigned i = 0; i < n && !found; ++i) found = find(d, children[i], title);
    if (children) XFree(children);
    return found;
}

// Dark pixels of the window, where text is drawn.
long darkpixels(Display* d, Window w) {
    XWindowAttributes a;
    if (!XGetWindowAttributes(d, w, &a)) return 0;
    XImage* img = XGetImage(d, w, 0, 0, unsigned(a.width), unsigned(a.height), AllPlanes, ZPixmap);
    if (!img) return 0;
    long dark = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            const unsigned long p = XGetPixel(img, x, y);
            if (((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) < 192) ++dark;
        }
    XDestroyImage(img);
    return dark;
}

} // namespace

int main(int argc, char** argv) {
    const char* loadedtitle = nullptr;
    if (argc > 2 && std::string(argv[1]) == "--loaded") {
        loadedtitle = argv[2];
        argv += 2;
        argc -= 2;
    }
    if (argc < 4) {
        std::fprintf(
            stderr,
            "usage: firstpaint [--loaded TITLE-REGEX] TITLE-REGEX SECONDS COMMAND [ARGS...]\n");
        return 2;
    }
    Display* d = XOpenDisplay(nullptr);
    if (!d) return 2;
    const std::regex title(argv[1]);
    const auto t0 = clock_type::now();
    const auto deadline = t0 + std::chrono::milliseconds(long(std::atof(argv[2]) * 1000));
    const pid_t child = fork();
    if (child == 0) {
        setpgid(0, 0);
        execvp(argv[3], argv + 3);
        _exit(127);
    }
    setpgid(child, child);
    auto ms = [&] {
        return std::chrono::duration<double, std::milli>(clock_type::now() - t0).count();
    };
    double shown = -1, painted = -1;
    Window w = 0;
    while (clock_type::now() < deadline && painted < 0) {
        if (!w && (w = find(d, DefaultRootWindow(d), title))) shown = ms();
        // Menus and frames are drawn too: a page of text is far more ink than they hold.
        if (w && darkpixels(d, w) > 2000) painted = ms();
        if (painted < 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    double loaded = -1;
    if (loadedtitle && painted >= 0) {
        const std::regex done(loadedtitle);
        while (clock_type::now() < deadline && loaded < 0) {
            char* name = nullptr;
            if (XFetchName(d, w, &name) && name) {
                if (std::regex_search(name, done)) loaded = ms();
                XFree(name);
            }
            if (loaded < 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // The program's peak memory by then, from the kernel's count (the child became the program).
    long peakkb = -1;
    if (loaded >= 0) {
        std::ifstream status("/proc/" + std::to_string(child) + "/status");
        for (std::string line; std::getline(status, line);)
            if (line.rfind("VmHWM:", 0) == 0) peakkb = std::atol(line.c_str() + 6);
    }
    kill(-child, SIGTERM);
    waitpid(child, nullptr, 0);
    if (painted < 0) {
        std::fprintf(stderr, "nothing painted (window %s)\n", w ? "shown" : "never shown");
        return 3;
    }
    if (loadedtitle && loaded < 0) {
        std::fprintf(stderr, "painted, but never loaded\n");
        return 3;
    }
    if (loadedtitle)
        std::printf("window %.1f painted %.1f loaded %.1f peak %ld\n", shown, painted, loaded,
                    peakkb);
    else
        std::printf("window %.1f painted %.1f\n", shown, painted);
    return 0;
}
