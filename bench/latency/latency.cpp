// Keystroke-to-pixels latency of any X11 editor window: sends keys with the X test extension
// and polls the screen around the caret until its pixels change. Typing a letter and then
// Backspace, over and over, keeps the caret where it was, so one small rectangle watches
// every keystroke.
//
// Usage: latency_probe WINDOW [KEYSTROKES [KEYSYM]] (window id, decimal or 0x hex; default
// 300 keystrokes of Thai_kokai, the Thai letter ko kai, bound to a spare key code for the run
// when the keyboard has no key for it)
// Prints one line: "keystrokes N median MS p90 MS max MS missed N typed MS/MS erased MS/MS"
// (median/max of the letters and of the Backspaces); the rectangle watched and the slowest
// keystrokes go to stderr. Exits 3 when a keystroke changed nothing within 2 s.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <thread>
#include <vector>

namespace {

using clock_type = std::chrono::steady_clock;
using namespace std::chrono_literals;

double msecs(clock_type::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

struct box {
    int x = 0, y = 0, w = 0, h = 0;
    bool empty() const { return w <= 0 || h <= 0; }
};

box unite(box a, box b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    int x1 = std::min(a.x, b.x), y1 = std::min(a.y, b.y);
    int x2 = std::max(a.x + a.w, b.x + b.w), y2 = std::max(a.y + a.h, b.y + b.h);
    return {x1, y1, x2 - x1, y2 - y1};
}

box clipto(box a, box within) {
    int x1 = std::max(a.x, within.x), y1 = std::max(a.y, within.y);
    int x2 = std::min(a.x + a.w, within.x + within.w),
        y2 = std::min(a.y + a.h, within.y + within.h);
    return {x1, y1, x2 - x1, y2 - y1};
}

// The pixels of one rectangle of the screen, read again and again. Through shared memory
// when the server offers it, so that a read costs one short round trip.
class grabber {
  public:
    grabber(Display* dpy, box area) : dpy(dpy), area(area) {
        int screen = DefaultScreen(dpy);
        if (XShmQueryExtension(dpy)) {
            image = XShmCreateImage(dpy, DefaultVisual(dpy, screen), DefaultDepth(dpy, screen),
                                    ZPixmap, nullptr, &shm, area.w, area.h);
            if (image) {
                shm.shmid = shmget(IPC_PRIVATE, std::size_t(image->bytes_per_line) * area.h,
                                   IPC_CREAT | 0600);
                shm.shmaddr = image->data = static_cast<char*>(shmat(shm.shmid, nullptr, 0));
                shm.readOnly = False;
                XShmAttach(dpy, &shm);
                XSync(dpy, False);
                shmctl(shm.shmid, IPC_RMID, nullptr); // freed when both sides detach
            }
        }
        grab();
    }
    ~grabber() {
        if (!image) return;
        if (shm.shmaddr) {
            XShmDetach(dpy, &shm);
            image->data = nullptr; // the segment is not the image's to free
            XDestroyImage(image);
            shmdt(shm.shmaddr);
        } else {
            XDestroyImage(image);
        }
    }
    grabber(const grabber&) = delete;
    grabber& operator=(const grabber&) = delete;

    // Reads the rectangle now; the pixels stay in pixels().
    void grab() {
        Window root = DefaultRootWindow(dpy);
        if (shm.shmaddr) {
            XShmGetImage(dpy, root, image, area.x, area.y, AllPlanes);
        } else {
            if (image) XDestroyImage(image);
            image = XGetImage(dpy, root, area.x, area.y, area.w, area.h, AllPlanes, ZPixmap);
        }
    }
    std::string pixels() const {
        return std::string(image->data, std::size_t(image->bytes_per_line) * area.h);
    }
    bool same(const std::string& ref) const {
        return std::memcmp(image->data, ref.data(), ref.size()) == 0;
    }
    unsigned long at(int x, int y) const { return XGetPixel(image, x, y); }

  private:
    Display* dpy;
    box area;
    XImage* image = nullptr;
    XShmSegmentInfo shm{};
};

// Where two grabs of the same area differ, in screen coordinates: the topmost group of
// changed rows (a gap of `gap` unchanged rows ends it) and the columns changed in them. An
// editor's status bar lies below the text and changes with the caret too; the caret line
// comes first.
box changed(const grabber& a, const grabber& b, box area, int gap = 8) {
    int y1 = -1, y2 = -1, x1 = area.w, x2 = -1;
    for (int y = 0; y < area.h; ++y) {
        if (y1 >= 0 && y - y2 > gap) break;
        for (int x = 0; x < area.w; ++x)
            if (a.at(x, y) != b.at(x, y)) {
                if (y1 < 0) y1 = y;
                y2 = y;
                x1 = std::min(x1, x), x2 = std::max(x2, x);
            }
    }
    if (y1 < 0) return {};
    return {area.x + x1, area.y + y1, x2 - x1 + 1, y2 - y1 + 1};
}

// A key that types `sym`: the keyboard's own, or a spare key code bound to it until the
// object goes. Editors pick up the new binding from the mapping notification they get.
class keybinding {
  public:
    keybinding(Display* dpy, KeySym sym) : dpy(dpy) {
        code = XKeysymToKeycode(dpy, sym);
        if (code) return;
        int min, max, per;
        XDisplayKeycodes(dpy, &min, &max);
        KeySym* map = XGetKeyboardMapping(dpy, KeyCode(min), max - min + 1, &per);
        for (int c = max; c >= min && !code; --c) {
            const KeySym* row = map + (c - min) * per;
            if (std::all_of(row, row + per, [](KeySym k) { return k == NoSymbol; }))
                code = KeyCode(c);
        }
        XFree(map);
        if (!code) return;
        KeySym both[2] = {sym, sym};
        XChangeKeyboardMapping(dpy, code, 2, both, 1);
        XSync(dpy, False);
        bound = true;
        std::this_thread::sleep_for(300ms);
    }
    ~keybinding() {
        if (!bound) return;
        KeySym none[2] = {NoSymbol, NoSymbol};
        XChangeKeyboardMapping(dpy, code, 2, none, 1);
        XSync(dpy, False);
    }
    keybinding(const keybinding&) = delete;
    keybinding& operator=(const keybinding&) = delete;

    KeyCode code = 0;

  private:
    Display* dpy;
    bool bound = false;
};

class probe {
  public:
    probe(Display* dpy, Window win, KeyCode letter) : dpy(dpy), win(win), letter(letter) {
        XWindowAttributes wa;
        XGetWindowAttributes(dpy, win, &wa);
        Window child;
        XTranslateCoordinates(dpy, win, DefaultRootWindow(dpy), 0, 0, &whole.x, &whole.y, &child);
        whole.w = wa.width;
        whole.h = wa.height;
        backspace = XKeysymToKeycode(dpy, XK_BackSpace);
    }

    void focus() {
        XRaiseWindow(dpy, win);
        XSetInputFocus(dpy, win, RevertToParent, CurrentTime);
        XSync(dpy, False);
        std::this_thread::sleep_for(300ms);
    }

    // Waits until `area` has kept its pixels for `quiet`; false if it never did by `limit`.
    bool settle(grabber& g, clock_type::duration quiet, clock_type::duration limit) {
        auto start = clock_type::now(), since = start;
        g.grab();
        std::string last = g.pixels();
        while (clock_type::now() - start < limit) {
            std::this_thread::sleep_for(1ms);
            g.grab();
            if (!g.same(last)) {
                last = g.pixels();
                since = clock_type::now();
            } else if (clock_type::now() - since >= quiet) {
                return true;
            }
        }
        return false;
    }

    void tap(KeyCode key) {
        XTestFakeKeyEvent(dpy, key, True, CurrentTime);
        XTestFakeKeyEvent(dpy, key, False, CurrentTime);
        XSync(dpy, False);
    }

    // Where a letter and its Backspace change the window: type both with time to draw, and
    // unite what each changed. Empty when typing changes nothing on the screen.
    box calibrate() {
        grabber g(dpy, whole);
        // A large document may still be laid out or scrolled to its end.
        if (!settle(g, 1s, 300s)) std::fprintf(stderr, "the window does not hold still\n");
        grabber before(dpy, whole);
        tap(letter);
        settle(g, 300ms, 10s);
        grabber typed(dpy, whole);
        tap(backspace);
        settle(g, 300ms, 10s);
        grabber erased(dpy, whole);
        box a = changed(before, typed, whole), b = changed(typed, erased, whole);
        if (a.empty() || b.empty()) return {};
        if (!changed(before, erased, whole).empty())
            std::fprintf(stderr, "note: Backspace does not restore the pixels exactly\n");
        box pad = unite(a, b);
        return clipto({pad.x - 2, pad.y - 2, pad.w + 4, pad.h + 4}, whole);
    }

    // One keystroke: its press, then the first poll that sees changed pixels; the release
    // follows once they changed, as a person's key comes up after the letter is shown.
    std::optional<double> measure(grabber& g, KeyCode key) {
        g.grab();
        std::string ref = g.pixels();
        auto start = clock_type::now();
        XTestFakeKeyEvent(dpy, key, True, CurrentTime);
        XFlush(dpy);
        std::optional<double> took;
        for (;;) {
            g.grab();
            auto now = clock_type::now();
            if (!g.same(ref)) {
                took = msecs(now - start);
                break;
            }
            if (now - start > 2s) break;
        }
        XTestFakeKeyEvent(dpy, key, False, CurrentTime);
        XSync(dpy, False);
        return took;
    }

    Display* dpy;
    Window win;
    box whole;
    KeyCode letter, backspace;
};

struct summary {
    std::vector<double> typed, erased;
    int missed = 0;
};

double quantile(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::size_t(q * double(v.size() - 1) + 0.5)];
}

double largest(const std::vector<double>& v) {
    return v.empty() ? 0 : *std::max_element(v.begin(), v.end());
}

// Letters and Backspaces in turn, each measured from a caret area that holds still.
summary run(probe& p, box area, int keystrokes) {
    grabber g(p.dpy, area);
    summary s;
    // Random pauses between keys, so that no periodic work of an editor lines up with them.
    std::mt19937 rng(12345);
    std::uniform_int_distribution<int> pause(20, 60);
    for (int i = 0; i < keystrokes; ++i) {
        bool typing = i % 2 == 0;
        if (!p.settle(g, 15ms, 5s)) std::fprintf(stderr, "the caret area keeps changing\n");
        std::this_thread::sleep_for(std::chrono::milliseconds(pause(rng)));
        std::optional<double> took = p.measure(g, typing ? p.letter : p.backspace);
        if (!took)
            ++s.missed;
        else
            (typing ? s.typed : s.erased).push_back(*took);
    }
    return s;
}

// The whole measurement on an open display; the exit status of the program.
int measure(Display* dpy, Window win, int keystrokes, KeySym sym) {
    keybinding key(dpy, sym);
    if (!key.code) {
        std::fprintf(stderr, "no spare key code to type the letter with\n");
        return 1;
    }
    probe p(dpy, win, key.code);
    p.focus();
    // A first letter may scroll the view to make room; measure only after that.
    for (int i = 0; i < 3; ++i) {
        p.tap(p.letter);
        std::this_thread::sleep_for(100ms);
        p.tap(p.backspace);
        std::this_thread::sleep_for(100ms);
    }
    box area = p.calibrate();
    if (area.empty()) {
        std::fprintf(stderr, "typing a letter changes nothing on the screen\n");
        return 1;
    }
    std::fprintf(stderr, "watching %dx%d at %d,%d\n", area.w, area.h, area.x, area.y);

    summary s = run(p, area, keystrokes);
    // Leave the document as it was found.
    if (keystrokes % 2) p.tap(p.backspace);

    std::vector<double> all = s.typed;
    all.insert(all.end(), s.erased.begin(), s.erased.end());
    std::vector<double> slowest = all;
    std::sort(slowest.rbegin(), slowest.rend());
    slowest.resize(std::min<std::size_t>(slowest.size(), 8));
    std::fprintf(stderr, "slowest:");
    for (double t : slowest) std::fprintf(stderr, " %.2f", t);
    std::fprintf(stderr, "\n");
    std::printf("keystrokes %zu median %.3f p90 %.3f max %.3f missed %d typed %.3f/%.3f "
                "erased %.3f/%.3f\n",
                all.size(), quantile(all, 0.5), quantile(all, 0.9), largest(all), s.missed,
                quantile(s.typed, 0.5), largest(s.typed), quantile(s.erased, 0.5),
                largest(s.erased));
    return s.missed ? 3 : 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 4) {
        std::fprintf(stderr, "usage: %s WINDOW [KEYSTROKES [KEYSYM]]\n", argv[0]);
        return 2;
    }
    Window win = std::strtoul(argv[1], nullptr, 0);
    int keystrokes = argc > 2 ? std::atoi(argv[2]) : 300;
    KeySym sym = XStringToKeysym(argc > 3 ? argv[3] : "Thai_kokai");
    if (sym == NoSymbol) {
        std::fprintf(stderr, "no such key symbol: %s\n", argv[3]);
        return 2;
    }
    Display* dpy = XOpenDisplay(nullptr);
    if (!dpy) {
        std::fprintf(stderr, "cannot open the display\n");
        return 1;
    }
    int event, error, major, minor;
    int status = 1;
    if (!XTestQueryExtension(dpy, &event, &error, &major, &minor))
        std::fprintf(stderr, "the X server has no test extension\n");
    else
        status = measure(dpy, win, keystrokes, sym);
    XCloseDisplay(dpy);
    return status;
}
