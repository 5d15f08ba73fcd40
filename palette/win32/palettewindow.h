// The mouse palette's windows on Windows: tool windows kept above the program's main window,
// which show the palette's bitmap as the text surface shows its backing store (each pixel a
// whole number of screen pixels on a screen of high resolution) and hand on its input.
#pragma once
#include "palette/palettewindow.h"
#include "platform/win32/fonts.h"
#include <windows.h>

namespace kanokpad::win32 {

class win32window;

// Its positions and sizes are in the pixels of its bitmap: screen pixels over pixelscale.
class win32palettewindow : public palettewindow {
  public:
    win32palettewindow(palettestyle style, const std::string& title, paletteevents events);
    ~win32palettewindow() override;
    win32palettewindow(const win32palettewindow&) = delete;
    win32palettewindow& operator=(const win32palettewindow&) = delete;

    HWND window() const { return hwnd; }
    int pixelscale() const { return scale; }
    // Owned by that window: above it always, and gone with it.
    void setowner(HWND owner);

    // ---- palettewindow ----
    void Show() override;
    void Hide() override { ShowWindow(hwnd, SW_HIDE); }
    void Close() override { SendMessageW(hwnd, WM_CLOSE, 0, 0); }
    bool Visible() const override { return IsWindowVisible(hwnd); }
    bool Active() const override { return hwnd && GetActiveWindow() == hwnd; }
    void Activate() override { SetForegroundWindow(hwnd); }
    void SetClientSize(int width, int height) override;
    TRect Frame() const override;
    void Move(TPoint topleft) override;
    void Repaint() override { InvalidateRect(hwnd, nullptr, FALSE); }
    TColor Color(palettecolor which) const override;
    TFontRenderer& Fonts() override { return fonts; }

  private:
    static LRESULT CALLBACK windowproc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
    LRESULT handle(UINT message, WPARAM wparam, LPARAM lparam);
    bool input(UINT message, WPARAM wparam, LPARAM lparam);
    void paint();
    paletteevents events;
    gdifontrenderer fonts;
    HWND hwnd = nullptr;
    int scale = 1;
    int clientwidth = 0, clientheight = 0; // as last set
};

// The Windows window of a palette window made on Windows.
inline win32palettewindow& win32palette(palettewindow& w) {
    return static_cast<win32palettewindow&>(w);
}

// Makes a palette window one of the main window's: owned by it, and its keys going through
// the main window's menu shortcuts, as the main window's own do.
void attachpalette(palettewindow& palette, win32window& main);

} // namespace kanokpad::win32
