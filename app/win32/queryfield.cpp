// The Win32 side of the Thai field: the surface made a tab stop with an edit control's frame,
// and its messages in the engine's terms.
#include "app/win32/queryfield.h"
#include "platform/win32/keymap.h"
#include "platform/win32/window.h"
#include <windowsx.h>

namespace kanokpad::win32 {

win32queryfield::win32queryfield(HWND parent, int id, TPrinter& printer)
    : queryfield(printer), surf(parent, false), clipboard(parent) {
    const HWND w = surf.window();
    SetWindowLongPtrW(w, GWLP_ID, id);
    SetWindowLongPtrW(w, GWL_STYLE, GetWindowLongPtrW(w, GWL_STYLE) | WS_TABSTOP);
    SetWindowLongPtrW(w, GWL_EXSTYLE, GetWindowLongPtrW(w, GWL_EXSTYLE) | WS_EX_CLIENTEDGE);
    SetWindowPos(w, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    surf.fonts = &fonts;
    surf.backing.Canvas().fonts = &fonts;
    surf.font.PixelsPerInch = int(GetDpiForWindow(w) ? GetDpiForWindow(w) : 96);
    surf.onpaint = [this] { paint(); };
    surf.onresize = [this] { resize(); };
    surf.onfocus = [this](bool in) { focuschanged(in); };
    surf.oninput = [this](UINT message, WPARAM wparam, LPARAM lparam) {
        return input(message, wparam, lparam);
    };
    attach();
}

std::optional<std::string> win32queryfield::pastetext() {
    if (!clipboard.HasText()) return std::string();
    return clipboard.ExactText();
}

// Characters come one at a time, as WM_CHAR; a character beyond the first plane comes as two
// halves, of which only the first counts as refused.
bool win32queryfield::input(UINT message, WPARAM wparam, LPARAM lparam) {
    const TPoint at = surf.clientpoint(lparam);
    const TShiftState mouse =
        shiftstate(unsigned(GET_KEYSTATE_WPARAM(wparam)), GetKeyState(VK_MENU) < 0);
    switch (message) {
    case WM_KEYDOWN: {
        if (wparam == VK_PROCESSKEY) return false; // the input method's
        // What the field does not take, its window took before it came here (Ctrl+H).
        const TKey key = virtualkey(unsigned(wparam), lparam);
        keydown(key ? key : vk::Other, heldshift(), physicalletter(lparam));
        return true;
    }
    case WM_CHAR: {
        const wchar_t unit = wchar_t(wparam);
        if (unit >= 0xDC00 && unit <= 0xDFFF) return true;
        const int byte = typedbyte(unit);
        type(byte >= 0 ? std::string(1, char(byte)) : std::string(), byte < 0 ? 1 : 0);
        return true;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        mousedown(mouse, at.x, at.y);
        return true;
    case WM_LBUTTONUP:
        mouseup(mouse, at.x, at.y);
        return true;
    case WM_MOUSEMOVE:
        mousemove(mouse, at.x, at.y);
        return true;
    default:
        return false;
    }
}

} // namespace kanokpad::win32
