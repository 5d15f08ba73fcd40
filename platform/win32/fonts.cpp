// GDI fonts, drawn one character at a time into a 32-bit DIB section.
#include "platform/win32/fonts.h"
#include "text/encoding.h"
#include "text/win32/wintext.h"
#include <algorithm>
#include <windows.h>

namespace kanokpad::win32 {

namespace {

HFONT makefont(const TFont& font) {
    return CreateFontW(font.Height, 0, 0, 0, font.Bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                       DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                       NONANTIALIASED_QUALITY, FIXED_PITCH | FF_MODERN, widen(font.Name).c_str());
}

// Selected into a device context for the lifetime of the object, then put back and freed.
class selected {
  public:
    selected(HDC dc, HGDIOBJ object) : dc(dc), object(object), old(SelectObject(dc, object)) {}
    ~selected() {
        SelectObject(dc, old);
        DeleteObject(object);
    }
    selected(const selected&) = delete;
    selected& operator=(const selected&) = delete;

  private:
    HDC dc;
    HGDIOBJ object, old;
};

} // namespace

gdifontrenderer::gdifontrenderer() : dc(CreateCompatibleDC(nullptr)) {}

gdifontrenderer::~gdifontrenderer() {
    DeleteDC(static_cast<HDC>(dc));
}

TGlyphImage gdifontrenderer::draw(const TFont& font, unsigned char ch) {
    const HDC hdc = static_cast<HDC>(dc);
    selected f(hdc, makefont(font));
    TEXTMETRICW metrics{};
    GetTextMetricsW(hdc, &metrics);
    const wchar_t c = wchar_t(displaychar(ch));
    SIZE extent{};
    GetTextExtentPoint32W(hdc, &c, 1, &extent);
    TGlyphImage glyph;
    glyph.width = std::max<int>(1, extent.cx);
    glyph.height = std::max<int>(1, font.Height > 0 ? font.Height : metrics.tmHeight);

    // Top-down, so that row y of the bits is row y of the glyph.
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = glyph.width;
    info.bmiHeader.biHeight = -glyph.height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP image = CreateDIBSection(hdc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!image) {
        glyph.ink.assign(std::size_t(glyph.width) * glyph.height, 0);
        return glyph;
    }
    selected b(hdc, image);
    const RECT all{0, 0, glyph.width, glyph.height};
    FillRect(hdc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetTextColor(hdc, RGB(0, 0, 0));
    SetBkMode(hdc, TRANSPARENT);
    SetTextAlign(hdc, TA_TOP | TA_LEFT);
    TextOutW(hdc, 0, 0, &c, 1);
    GdiFlush();
    const auto* pixels = static_cast<const std::uint32_t*>(bits);
    glyph.ink.resize(std::size_t(glyph.width) * glyph.height);
    // A DIB's 32-bit pixels are 0x00RRGGBB, as our colours are.
    for (std::size_t i = 0; i < glyph.ink.size(); ++i) glyph.ink[i] = isdark(pixels[i] & 0xFFFFFF);
    return glyph;
}

} // namespace kanokpad::win32
