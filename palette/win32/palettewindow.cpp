// The palette's windows on Windows: their styles, painting, placement in bitmap pixels, and
// the user's input in the engine's terms.
#include "palette/win32/palettewindow.h"
#include "platform/win32/keymap.h"
#include "platform/win32/surface.h"
#include "platform/win32/window.h"
#include "platform/win32/windowobject.h"
#include "text/win32/wintext.h"
#include <stdexcept>
#include <windowsx.h>

namespace kanokpad {

// The name goes unused here; windows of both styles share one window class.
std::unique_ptr<palettewindow> makepalettewindow(palettestyle style, const std::string&,
                                                 const std::string& title, paletteevents events) {
    return std::make_unique<win32::win32palettewindow>(style, title, std::move(events));
}

namespace win32 {

namespace {

constexpr const wchar_t* ClassName = L"KanokpadPalette";

// Tool windows stay out of the taskbar; both stay on top, as the main window's palette.
constexpr DWORD exstyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST;
// With no sizing border or minimize and maximize boxes in the style, the title bar offers only the
// close button.
DWORD styleof(palettestyle style) {
    return style == palettestyle::titled ? WS_POPUP | WS_CAPTION | WS_SYSMENU : WS_POPUP;
}

} // namespace

// No double clicks: the second press of one comes as a press.
win32palettewindow::win32palettewindow(palettestyle style, const std::string& title,
                                       paletteevents handlers)
    : events(std::move(handlers)) {
    // Registered once, when the first palette window is made. The class style stays zero, without
    // CS_DBLCLKS, which is why Windows sends no double-click messages.
    static const ATOM registered = [] {
        WNDCLASSEXW c{};
        c.cbSize = sizeof c;
        c.lpfnWndProc = &win32palettewindow::windowproc;
        c.hInstance = GetModuleHandleW(nullptr);
        c.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        c.lpszClassName = ClassName;
        return RegisterClassExW(&c);
    }();
    (void)registered;
    // Passing this lets windowproc tie the handle to the object while the window is still being
    // created. That fills hwnd, so the return value is not needed. The size stays zero until
    // SetClientSize.
    CreateWindowExW(exstyle, ClassName, widen(title).c_str(), styleof(style), 0, 0, 0, 0, nullptr,
                    nullptr, GetModuleHandleW(nullptr), this);
    if (!hwnd) throw std::runtime_error("Cannot create the window. " + errortext(GetLastError()));
    scale = pixelscalefor(hwnd);
}

win32palettewindow::~win32palettewindow() {
    // Windows lets only the thread that created a window destroy it, so the object must be deleted
    // on that thread.
    if (hwnd) DestroyWindow(hwnd);
}

LRESULT CALLBACK win32palettewindow::windowproc(HWND hwnd, UINT message, WPARAM wparam,
                                                LPARAM lparam) {
    // Some messages, such as WM_GETMINMAXINFO, come before the window is tied to its object; with
    // no object they get the default handling.
    win32palettewindow* self = windowobject(hwnd, message, lparam, &win32palettewindow::hwnd);
    return self ? self->handle(message, wparam, lparam)
                : DefWindowProcW(hwnd, message, wparam, lparam);
}

LRESULT win32palettewindow::handle(UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case WM_PAINT:
        paint();
        return 0;
    case WM_ERASEBKGND:
        return 1; // the bitmap covers every pixel
    case WM_ACTIVATE:
        // The low word is the activation state; the high word only tells whether the window is
        // minimized.
        if (LOWORD(wparam) != WA_INACTIVE && events.onactivate) events.onactivate();
        break; // on to the system, which gives the window the keyboard
    case WM_CLOSE:
        // onclose comes before hiding, so the handler can still see which window holds the
        // keyboard. The message must not go on to DefWindowProcW, which would destroy the window.
        if (events.onclose) events.onclose();
        ShowWindow(hwnd, SW_HIDE); // kept for the next showing
        return 0;
    case WM_DPICHANGED:
        // The client size is kept in bitmap pixels, so it is applied again at the new scale: 550
        // by 23 becomes 1100 by 46 when the scale goes from 1 to 2.
        scale = pixelscalefor(hwnd);
        SetClientSize(clientwidth, clientheight);
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    default:
        if (input(message, wparam, lparam)) return 0;
        break;
    }
    return DefWindowProcW(hwnd, message, wparam, lparam);
}

// Keys, characters and mouse presses and moves; true when handled. Alt combinations are the
// system's (WM_SYSKEYDOWN), so Alt+F4 closes the window as it closes any.
bool win32palettewindow::input(UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case WM_KEYDOWN: {
        if (wparam == VK_PROCESSKEY) return false; // the input method's
        TKey key = virtualkey(unsigned(wparam), lparam);
        // Handlers thus get a nonzero code even for a key that virtualkey does not know.
        if (!key) key = vk::Other;
        if (events.onkeydown) events.onkeydown(key, heldshift());
        // A character that the key types comes separately as WM_CHAR, so handling the key here
        // does not suppress it.
        return true;
    }
    case WM_CHAR: {
        // Kept as an int so that a negative result, meaning no byte to pass on, stays distinct
        // from bytes of 0x80 and up, which are negative in a signed char. Such a character is
        // dropped but counts as handled.
        const int byte = typedbyte(wchar_t(wparam));
        char ch = char(byte);
        if (byte >= 0 && events.onkeypress) events.onkeypress(ch);
        return true;
    }
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN: {
        const TPoint at = backingpoint(lparam, scale);
        // The message carries Shift, Ctrl and the buttons but not Alt, which is asked for
        // separately; a negative key state means down.
        const TShiftState shift =
            shiftstate(unsigned(GET_KEYSTATE_WPARAM(wparam)), GetKeyState(VK_MENU) < 0);
        if (message == WM_MOUSEMOVE) {
            if (events.onmousemove) events.onmousemove(shift, at.x, at.y);
        } else if (events.onmousedown) {
            events.onmousedown(mousebutton(message), shift, at.x, at.y);
        }
        return true;
    }
    default:
        return false;
    }
}

void win32palettewindow::paint() {
    PAINTSTRUCT ps;
    // BeginPaint and EndPaint must both run even if nothing is drawn: they mark the area as
    // painted, and without that WM_PAINT would keep coming.
    HDC dc = BeginPaint(hwnd, &ps);
    RECT client;
    GetClientRect(hwnd, &client);
    // Rounded up so that a partly covered last pixel is drawn too, as nothing else erases the
    // background: 1101 at scale 2 gives 551. An empty client area gives 0 and is skipped.
    const int width = (client.right + scale - 1) / scale,
              height = (client.bottom + scale - 1) / scale;
    if (events.onpaint && width > 0 && height > 0)
        showbitmap(dc, events.onpaint(width, height), scale);
    EndPaint(hwnd, &ps);
}

void win32palettewindow::setowner(HWND owner) {
    // For a top-level window this index sets the owner, not a parent. An owned window stays above
    // its owner, is hidden when the owner is minimized and is destroyed with it.
    SetWindowLongPtrW(hwnd, GWLP_HWNDPARENT, LONG_PTR(owner));
}

void win32palettewindow::Show() {
    ShowWindow(hwnd, SW_SHOW);
    SetForegroundWindow(hwnd);
}

void win32palettewindow::SetClientSize(int width, int height) {
    // Remembered unscaled for WM_DPICHANGED.
    clientwidth = width;
    clientheight = height;
    RECT r{0, 0, width * scale, height * scale};
    // Grows the rectangle by the frame, which can make left and top negative, so the outer size is
    // taken as differences.
    AdjustWindowRectExForDpi(&r, DWORD(GetWindowLongW(hwnd, GWL_STYLE)), FALSE, exstyle,
                             GetDpiForWindow(hwnd));
    SetWindowPos(hwnd, nullptr, 0, 0, r.right - r.left, r.bottom - r.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

TRect win32palettewindow::Frame() const {
    RECT r;
    GetWindowRect(hwnd, &r);
    // In bitmap pixels, the unit that Move takes, so the bar's frame can be used directly to place
    // the popup.
    return TRect{backingpixels(r.left, scale), backingpixels(r.top, scale),
                 backingpixels(r.right, scale), backingpixels(r.bottom, scale)};
}

void win32palettewindow::Move(TPoint topleft) {
    // At scale 2 the point 100, 50 becomes 200, 100 on the screen. Moving does not activate the
    // window.
    SetWindowPos(hwnd, nullptr, topleft.x * scale, topleft.y * scale, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

TColor win32palettewindow::Color(palettecolor which) const {
    // In the order of palettecolor, whose value is the index.
    static constexpr int indexes[] = {COLOR_MENU, COLOR_HIGHLIGHT, COLOR_HIGHLIGHTTEXT,
                                      COLOR_3DHILIGHT, COLOR_3DSHADOW};
    const COLORREF c = GetSysColor(indexes[int(which)]);
    return rgb(GetRValue(c), GetGValue(c), GetBValue(c));
}

void attachpalette(palettewindow& palette, win32window& main) {
    // The palette must come from this toolkit's makepalettewindow, which creates it without an
    // owner. The bar and the popup are separate windows, so each needs its own call.
    win32palettewindow& w = win32palette(palette);
    w.setowner(main.window());
    main.addshortcutwindow(w.window());
}

} // namespace win32
} // namespace kanokpad
