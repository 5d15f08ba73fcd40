// The text surface on Windows, the engine's TSurface: a window with its own two scroll bars,
// the font, the mouse pointer, and a backing store that the engine draws on, blitted with
// StretchDIBits when the window paints. On a screen of more than 96 dots per inch, each
// backing pixel covers a whole number of screen pixels in each direction (2 from 144 dpi
// on), so the one-bit glyphs stay sharp.
#pragma once
#include "platform/graphics.h"
#include "platform/services.h"
#include <functional>
#include <windows.h>

namespace kanokpad::win32 {

class surface : public TSurface {
  public:
    // A child window of parent, or, without one, a window of its own (hidden until shown).
    // Without bars, the scroll bars' model moves the pixels but no bar is shown (a field).
    explicit surface(HWND parent = nullptr, bool bars = true);
    ~surface();
    surface(const surface&) = delete;
    surface& operator=(const surface&) = delete;

    HWND window() const { return hwnd; }
    TBitmap backing;
    TControlScrollBar horz, vert;
    TFont font;
    TFontRenderer* fonts = nullptr;

    // The paint handler draws the area that needs it, whose bounding rectangle is the canvas
    // clip rectangle meanwhile.
    std::function<void()> onpaint;
    std::function<void()> onresize;
    // Keys, characters and the mouse, as the messages come; true when handled. While a button
    // is held the surface keeps the mouse, so positions can lie outside it.
    std::function<bool(UINT message, WPARAM wparam, LPARAM lparam)> oninput;
    // The keyboard came to the surface (true) or left it.
    std::function<void(bool in)> onfocus;

    // ---- TSurface; the client area is in backing pixels, which the engine works in ----
    TCanvas& Canvas() override { return backing.Canvas(); }
    TFont& Font() override { return font; }
    int ClientWidth() const override { return backing.Width(); }
    int ClientHeight() const override { return backing.Height(); }
    TControlScrollBar& HorzScrollBar() override { return horz; }
    TControlScrollBar& VertScrollBar() override { return vert; }
    // The whole client area is repainted through onpaint, later.
    void Invalidate() override;
    // The mouse pointer over the client area, shown at once while the mouse is there.
    void SetCursor(TCursor c) override;

    int pixelscale() const { return scale; }
    // A mouse message's position in backing pixels.
    TPoint clientpoint(LPARAM lparam) const;

  private:
    static LRESULT CALLBACK windowproc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
    LRESULT handle(UINT message, WPARAM wparam, LPARAM lparam);
    void layout();
    void paint();
    void scrolled(int delta, bool vertical);
    void followbar(const TControlScrollBar& bar, int which);
    void barmoved(TControlScrollBar& bar, int which, WORD request);
    HWND hwnd = nullptr;
    bool bars;
    HRGN needpaint; // in backing pixels
    int scale = 1;
    bool painting = false;
    TCursor cursor = crIBeam;
};

// Screen pixels per backing pixel, in each direction, for a window on its screen: the nearest
// whole number to its resolution over 96 dpi, at least 1.
int pixelscalefor(HWND hwnd);
// A screen coordinate in backing pixels, rounded down, also left of and above the window.
int backingpixels(int screen, int scale);
// A mouse message's position in backing pixels.
TPoint backingpoint(LPARAM lparam, int scale);
// The whole bitmap on a window's device context from its top left corner, each pixel a square
// of scale x scale screen pixels, without smoothing.
void showbitmap(HDC dc, const TBitmap& bitmap, int scale);

} // namespace kanokpad::win32
