// What the program's Win32 dialogs share: a template with no controls (the dialogs make their
// own at pixel places), the Thai-capable UI font, places given at 96 dots per inch scaled to a
// window's screen, and the window that a dialog belongs to.
#pragma once
#include "platform/graphics.h"
#include <memory>
#include <string>
#include <type_traits>
#include <vector>
#include <windows.h>

namespace kanokpad {
class TWindow;
}

namespace kanokpad::win32 {

// A dialog window's object: the dialog manager's messages go to its handle, as its dialog
// procedure does with them (TRUE: handled). Made with dialogproc and the object as the
// creation parameter.
class dialogwindow {
  public:
    virtual ~dialogwindow() = default;

  protected:
    static INT_PTR CALLBACK dialogproc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
    virtual INT_PTR handle(UINT message, WPARAM wparam, LPARAM lparam) = 0;
    // From WM_INITDIALOG on, until the window is gone.
    HWND dialog = nullptr;
};

// A dialog template of that style, extended style and title, without controls: the
// dialog's WM_INITDIALOG makes them.
std::vector<WORD> emptydialog(DWORD style, DWORD exstyle, const std::wstring& title);

UINT dpiof(HWND window);
inline int scaled(int pixels, UINT dpi) {
    return MulDiv(pixels, int(dpi), 96);
}

struct fontdeleter {
    void operator()(HFONT font) const { DeleteObject(font); }
};
using fonthandle = std::unique_ptr<std::remove_pointer_t<HFONT>, fontdeleter>;
// Tahoma, which has the Thai letters, with characters of that height at 96 dpi.
fonthandle uifont(int height, bool bold, UINT dpi);

// A child control at a rectangle given at 96 dpi, in the font.
HWND addcontrol(HWND parent, const wchar_t* cls, const std::wstring& text, DWORD style, int id,
                const TRect& place, UINT dpi, HFONT font);
void placecontrol(HWND control, const TRect& place, UINT dpi);
// The size that a text takes in a font.
SIZE textsize(HWND window, HFONT font, const std::wstring& text);
// The client area made width x height pixels, the frame around it.
void setclientsize(HWND window, int width, int height, UINT dpi);
// Over the middle of owner (of the screen without one), within the screen's work area.
void centreon(HWND window, HWND owner);
// The top-level window that holds a window's text surface; the active one for a window
// that has no Win32 surface.
HWND ownerof(TWindow& window);

} // namespace kanokpad::win32
