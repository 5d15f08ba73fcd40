// The Win32 dialogs' shared parts: the template in memory, fonts, scaled places, centring.
#include "app/win32/dialogkit.h"
#include "platform/services.h"
#include "platform/win32/surface.h"
#include <algorithm>

namespace kanokpad::win32 {

// Ties a dialog window to its C++ object and gives dialogs the means to make, size and place their
// controls. The creation parameter, stored in the window's user slot at WM_INITDIALOG, leads later
// messages to the object's handle; messages that come earlier find null there and get FALSE. The
// dialog field is set before handle sees WM_INITDIALOG and cleared only after it has seen
// WM_NCDESTROY. addcontrol and placecontrol scale places given at 96 dpi, while setclientsize and
// centreon work in real pixels.
INT_PTR CALLBACK dialogwindow::dialogproc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrW(hwnd, DWLP_USER, lparam);
        reinterpret_cast<dialogwindow*>(lparam)->dialog = hwnd;
    }
    auto* self = reinterpret_cast<dialogwindow*>(GetWindowLongPtrW(hwnd, DWLP_USER));
    if (!self) return FALSE;
    const INT_PTR done = self->handle(message, wparam, lparam);
    if (message == WM_NCDESTROY) self->dialog = nullptr;
    return done;
}

// DLGTEMPLATE, then the menu, the class and the title as strings (none, none, the title);
// no DS_SETFONT, so no font follows.
std::vector<WORD> emptydialog(DWORD style, DWORD exstyle, const std::wstring& title) {
    // Zeroed, so the control count, position and size start at 0. The fields must be filled
    // through head before the first push_back, which may move the buffer and leave head dangling.
    std::vector<WORD> t(sizeof(DLGTEMPLATE) / sizeof(WORD), 0);
    auto* head = reinterpret_cast<DLGTEMPLATE*>(t.data());
    head->style = style;
    head->dwExtendedStyle = exstyle;
    t.push_back(0); // no menu
    t.push_back(0); // the dialog class
    t.insert(t.end(), title.begin(), title.end());
    t.push_back(0);
    return t;
}

UINT dpiof(HWND window) {
    const UINT dpi = window ? GetDpiForWindow(window) : 0;
    return dpi ? dpi : 96;
}

fonthandle uifont(int height, bool bold, UINT dpi) {
    // The negative height asks for the height of the characters without their internal leading; 11
    // at 120 dpi gives -14.
    return fonthandle(CreateFontW(-scaled(height, dpi), 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE,
                                  FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                  CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS,
                                  L"Tahoma"));
}

void placecontrol(HWND control, const TRect& place, UINT dpi) {
    MoveWindow(control, scaled(place.Left, dpi), scaled(place.Top, dpi), scaled(place.Width(), dpi),
               scaled(place.Height(), dpi), TRUE);
}

HWND addcontrol(HWND parent, const wchar_t* cls, const std::wstring& text, DWORD style, int id,
                const TRect& place, UINT dpi, HFONT font) {
    HWND control =
        CreateWindowExW(0, cls, text.c_str(), WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, parent,
                        reinterpret_cast<HMENU>(INT_PTR(id)), GetModuleHandleW(nullptr), nullptr);
    placecontrol(control, place, dpi);
    // The control keeps the handle, not a copy, so the caller's font must stay alive while the
    // control uses it.
    SendMessageW(control, WM_SETFONT, WPARAM(font), FALSE);
    return control;
}

SIZE textsize(HWND window, HFONT font, const std::wstring& text) {
    SIZE size{};
    HDC dc = GetDC(window);
    HGDIOBJ old = SelectObject(dc, font);
    GetTextExtentPoint32W(dc, text.c_str(), int(text.size()), &size);
    SelectObject(dc, old);
    ReleaseDC(window, dc);
    return size;
}

void setclientsize(HWND window, int width, int height, UINT dpi) {
    RECT r{0, 0, width, height};
    // The frame grows the rectangle outwards, so left and top can go negative and the window's
    // size is the difference of the edges.
    AdjustWindowRectExForDpi(&r, DWORD(GetWindowLongPtrW(window, GWL_STYLE)), FALSE,
                             DWORD(GetWindowLongPtrW(window, GWL_EXSTYLE)), dpi);
    SetWindowPos(window, nullptr, 0, 0, r.right - r.left, r.bottom - r.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void centreon(HWND window, HWND owner) {
    RECT w, around;
    GetWindowRect(window, &w);
    MONITORINFO screen{};
    screen.cbSize = sizeof screen;
    GetMonitorInfoW(MonitorFromWindow(owner ? owner : window, MONITOR_DEFAULTTOPRIMARY), &screen);
    const RECT& room = screen.rcWork;
    if (!owner || !GetWindowRect(owner, &around)) around = room;
    const int width = w.right - w.left, height = w.bottom - w.top;
    // An owner from 100 to 900 and a width of 300 give 350. The max keeps the upper bound from
    // falling below the lower one, as std::clamp requires; a window too wide for the work area
    // starts at its left edge.
    const LONG x = std::clamp<LONG>((around.left + around.right - width) / 2, room.left,
                                    std::max(room.left, room.right - width));
    const LONG y = std::clamp<LONG>((around.top + around.bottom - height) / 2, room.top,
                                    std::max(room.top, room.bottom - height));
    SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

HWND ownerof(TWindow& window) {
    if (auto* s = dynamic_cast<surface*>(&window.Surface()))
        return GetAncestor(s->window(), GA_ROOT);
    return GetActiveWindow();
}

} // namespace kanokpad::win32
