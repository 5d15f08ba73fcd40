// Our own raster: colours, rectangles, fonts, a 32-bit bitmap and a canvas that draws on it.
// The window's backing store and the printer's page are both TBitmaps, so the screen and the
// paper share one drawing path and every pixel can be checked without a display.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kanokpad {

// 0x00RRGGBB.
using TColor = std::uint32_t;
constexpr TColor clBlack = 0x000000, clWhite = 0xFFFFFF, clYellow = 0xFFFF00, clRed = 0xFF0000;
constexpr TColor rgb(int r, int g, int b) {
    return TColor(r) << 16 | TColor(g) << 8 | TColor(b);
}
// Black rather than white on a one-bit page: grey below one half, the eye's weights.
constexpr bool isdark(TColor c) {
    return ((c >> 16 & 0xFF) * 11 + (c >> 8 & 0xFF) * 16 + (c & 0xFF) * 5) / 32 < 128;
}

struct TPoint {
    int x = 0, y = 0;
    bool operator==(const TPoint&) const = default;
};

// Half-open: Left <= x < Right, Top <= y < Bottom.
struct TRect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    bool empty() const { return Right <= Left || Bottom <= Top; }
    TRect intersected(const TRect& o) const;
    TRect united(const TRect& o) const; // the bounding rectangle; an empty side is ignored
    bool operator==(const TRect&) const = default;
};

// How CopyRect combines source and destination pixels.
enum TCopyMode : std::uint8_t { cmSrcCopy, cmSrcAnd, cmWhiteness };
constexpr TCopyMode SRCCOPY = cmSrcCopy, SRCAND = cmSrcAnd, WHITENESS = cmWhiteness;

enum TCursor : std::uint8_t { crDefault, crIBeam, crDrag, crArrow };

struct TFont {
    std::string Name = "Fixedsys";
    // Positive: the full character cell in pixels, internal leading included.
    // Negative: the character height without internal leading.
    int Height = -13;
    bool Bold = false;
    TColor Color = clBlack;
    // The resolution of the screen the font is shown on; printing scales pages by it.
    int PixelsPerInch = 96;
    bool operator==(const TFont&) const = default;
};

struct TPen {
    TColor Color = clBlack;
    int Width = 1;
};

struct TBrush {
    TColor Color = clWhite;
};

// One character drawn by a font: ink mask of advance x cell height pixels, 1 = ink.
struct TGlyphImage {
    int width = 0, height = 0;
    std::vector<std::uint8_t> ink;
};

// Draws the characters that do not come from the glyph sheet. A byte is a TIS-620 code.
class TFontRenderer {
  public:
    virtual ~TFontRenderer() = default;
    // Valid until the next call; renderers keep their glyphs, as text is drawn often.
    virtual const TGlyphImage& render(const TFont& font, unsigned char ch) = 0;
};

// A renderer that draws each byte of a font once, when it is first asked for, and keeps it.
class TCachingFontRenderer : public TFontRenderer {
  public:
    const TGlyphImage& render(const TFont& font, unsigned char ch) final;

  protected:
    virtual TGlyphImage draw(const TFont& font, unsigned char ch) = 0;

  private:
    struct face {
        TFont font;
        std::array<std::optional<TGlyphImage>, 256> glyphs;
    };
    face& facefor(const TFont& font);
    std::vector<std::unique_ptr<face>> faces;
    face* last = nullptr;
};

class TBitmap;

class TCanvas {
  public:
    explicit TCanvas(TBitmap& target) : target(target) {}
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    TPen Pen;
    TBrush Brush;
    TFont Font;
    TCopyMode CopyMode = cmSrcCopy;
    TPoint PenPos;
    TFontRenderer* fonts = nullptr; // needed by TextOut only
    // Told of every rectangle that a drawing call may have changed (after clipping).
    std::function<void(const TRect&)> OnDraw;

    TBitmap& bitmap() const { return target; }

    // Drawing is limited to the clip rectangle; by default the whole bitmap.
    TRect ClipRect() const;
    void setcliprect(const TRect& r);
    void resetclip();

    void FillRect(const TRect& r); // with the brush colour
    // Nearest-neighbour stretch of source (in src's bitmap) onto dest, under CopyMode.
    void CopyRect(const TRect& dest, const TCanvas& src, const TRect& source);
    // The text with the canvas font, its cells' background in the brush colour; (x, y) is the
    // top-left corner of the first character cell.
    void TextOut(int x, int y, std::string_view text);
    void MoveTo(int x, int y);
    // Axis-aligned lines only, end point excluded; a pen of width w covers w pixels across the
    // line, starting w/2 before it, and the covered run along the line is shifted back by w/2
    // too. Any other line draws nothing; the pen moves to (x, y) either way.
    void LineTo(int x, int y);

  private:
    void changed(const TRect& r);
    bool copywhole(const TRect& dest, const TBitmap& src, const TRect& source, const TRect& out);
    TBitmap& target;
    bool clipped = false;
    TRect clip;
};

class TBitmap {
  public:
    TBitmap() : canvas(*this) {}
    TBitmap(int width, int height, TColor fill = clWhite);
    TBitmap(const TBitmap& o);            // the copy's canvas draws on the copy, in default state
    TBitmap& operator=(const TBitmap& o); // copies pixels, keeps this bitmap's canvas state

    int Width() const { return w; }
    int Height() const { return h; }
    void SetSize(int width, int height, TColor fill = clWhite); // every pixel becomes fill
    TColor pixel(int x, int y) const { return px[std::size_t(y) * w + x] & 0xFFFFFF; }
    void setpixel(int x, int y, TColor c) { px[std::size_t(y) * w + x] = 0xFF000000u | c; }
    // Pixels as 0xFFRRGGBB, row by row.
    const std::uint32_t* bits() const { return px.data(); }
    std::uint32_t* bits() { return px.data(); }
    TCanvas& Canvas() { return canvas; }
    const TCanvas& Canvas() const { return canvas; } // a source for CopyRect
    // The memory the pixels take; a smaller size gives back what it no longer needs.
    std::size_t heldbytes() const { return px.capacity() * sizeof(std::uint32_t); }

    // Moves the pixels of r by (dx, dy) within r; the band they leave keeps its old pixels.
    void scroll(const TRect& r, int dx, int dy);
    // Loads a PBM, binary (P4) or plain (P1): 1 black, 0 white. False, and the bitmap as it
    // was, if the data is not one.
    bool loadpbm(const unsigned char* data, std::size_t size);

  private:
    int w = 0, h = 0;
    std::vector<std::uint32_t> px;
    TCanvas canvas;
};

} // namespace kanokpad
