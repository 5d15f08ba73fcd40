// The raster behind every window and printed page: rectangles, the bitmap, and the canvas
// operations the engine draws with. Everything clips here so callers may pass any coordinates.
#include "platform/graphics.h"
#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace kanokpad {

namespace {

constexpr std::uint32_t opaque = 0xFF000000u;
constexpr std::uint32_t white = opaque | clWhite;

// Callers compute edges in 64 bits so that no coordinate overflows; clamping into int range
// keeps the rectangle's meaning because it is always intersected with a clip inside the bitmap.
int narrow(std::int64_t v) {
    return int(std::clamp<std::int64_t>(v, INT_MIN, INT_MAX));
}

TRect wide_rect(std::int64_t l, std::int64_t t, std::int64_t r, std::int64_t b) {
    return {narrow(l), narrow(t), narrow(r), narrow(b)};
}

std::int64_t extent(int from, int to) {
    return std::int64_t(to) - from;
}

// Where destination offset i lands in the source, i * src / dst, stepped without dividing per
// pixel. i < dst <= 2^32 and src <= 2^32, so the products fit in 64 unsigned bits.
class Sampler {
  public:
    Sampler(std::int64_t first, std::uint64_t src, std::uint64_t dst)
        : whole(src / dst), part(src % dst), dst(dst) {
        std::uint64_t p = std::uint64_t(first) * src;
        q = p / dst;
        r = p % dst;
    }
    std::int64_t offset() const { return std::int64_t(q); }
    void step() {
        q += whole;
        r += part;
        if (r >= dst) {
            r -= dst;
            ++q;
        }
    }

  private:
    std::uint64_t whole, part, dst, q = 0, r = 0;
};

// The source pixels a copy reads; anything outside `bounds` counts as white.
struct SourceView {
    const std::uint32_t* px; // the pixel at (bounds.Left, bounds.Top)
    std::size_t stride;
    TRect bounds;

    const std::uint32_t* row(std::int64_t y) const {
        if (y < bounds.Top || y >= bounds.Bottom) return nullptr;
        return px + std::size_t(y - bounds.Top) * stride;
    }
    std::uint32_t at(const std::uint32_t* line, std::int64_t x) const {
        if (!line || x < bounds.Left || x >= bounds.Right) return white;
        return line[x - bounds.Left];
    }
};

} // namespace

TRect TRect::intersected(const TRect& o) const {
    TRect r{std::max(Left, o.Left), std::max(Top, o.Top), std::min(Right, o.Right),
            std::min(Bottom, o.Bottom)};
    return r.empty() ? TRect{} : r;
}

TRect TRect::united(const TRect& o) const {
    if (o.empty()) return *this;
    if (empty()) return o;
    return {std::min(Left, o.Left), std::min(Top, o.Top), std::max(Right, o.Right),
            std::max(Bottom, o.Bottom)};
}

// --- TBitmap ---

TBitmap::TBitmap(int width, int height, TColor fill) : canvas(*this) {
    SetSize(width, height, fill);
}

// The canvas is not copied: it must draw on this bitmap, and starts with default state.
TBitmap::TBitmap(const TBitmap& o) : w(o.w), h(o.h), px(o.px), canvas(*this) {}

TBitmap& TBitmap::operator=(const TBitmap& o) {
    if (this != &o) {
        w = o.w;
        h = o.h;
        px = o.px;
    }
    return *this;
}

void TBitmap::SetSize(int width, int height, TColor fill) {
    w = std::max(0, width);
    h = std::max(0, height);
    const std::size_t n = std::size_t(w) * std::size_t(h);
    // A window shrunk from a large size would otherwise keep the memory of its largest one.
    if (n < px.capacity() / 2)
        std::vector<std::uint32_t>(n, opaque | fill).swap(px);
    else
        px.assign(n, opaque | fill);
}

void TBitmap::scroll(const TRect& r, int dx, int dy) {
    TRect area = r.intersected({0, 0, w, h});
    if (area.empty() || std::abs(std::int64_t(dx)) >= area.Width() ||
        std::abs(std::int64_t(dy)) >= area.Height())
        return;
    // Destination span within the area whose source is also inside it.
    int x0 = std::max(area.Left, area.Left + dx), x1 = std::min(area.Right, area.Right + dx);
    int y0 = std::max(area.Top, area.Top + dy), y1 = std::min(area.Bottom, area.Bottom + dy);
    std::size_t n = std::size_t(x1 - x0) * sizeof(std::uint32_t);
    auto move_row = [&](int y) {
        std::memmove(&px[std::size_t(y) * w + x0], &px[std::size_t(y - dy) * w + (x0 - dx)], n);
    };
    // Walk away from the rows still to be read.
    if (dy > 0)
        for (int y = y1 - 1; y >= y0; --y) move_row(y);
    else
        for (int y = y0; y < y1; ++y) move_row(y);
}

namespace {

// Reads the netpbm header fields: whitespace and '#' comments to the end of line separate them.
struct PbmReader {
    const unsigned char* p;
    const unsigned char* end;

    void skip_space() {
        while (p < end) {
            if (*p == '#')
                while (p < end && *p != '\n' && *p != '\r') ++p;
            else if (std::isspace(*p))
                ++p;
            else
                break;
        }
    }
    bool number(int& v) {
        skip_space();
        if (p == end || !std::isdigit(*p)) return false;
        std::int64_t n = 0;
        while (p < end && std::isdigit(*p)) {
            n = n * 10 + (*p++ - '0');
            if (n > INT_MAX) return false;
        }
        v = int(n);
        return true;
    }
};

} // namespace

bool TBitmap::loadpbm(const unsigned char* data, std::size_t size) {
    if (!data || size < 2 || data[0] != 'P' || (data[1] != '4' && data[1] != '1')) return false;
    bool binary = data[1] == '4';
    PbmReader in{data + 2, data + size};
    int width, height;
    if (!in.number(width) || !in.number(height) || width <= 0 || height <= 0) return false;
    if (in.p == in.end || !std::isspace(*in.p)) return false;
    ++in.p;

    // Check the data can hold the pixels before making room for them.
    std::size_t rowbytes = binary ? (std::size_t(width) + 7) / 8 : std::size_t(width);
    if (std::size_t(in.end - in.p) / rowbytes < std::size_t(height)) return false;
    std::vector<std::uint32_t> pixels(std::size_t(width) * std::size_t(height), white);
    if (binary) {
        for (int y = 0; y < height; ++y, in.p += rowbytes)
            for (int x = 0; x < width; ++x)
                if (in.p[x / 8] & (0x80 >> (x % 8))) pixels[std::size_t(y) * width + x] = opaque;
    } else {
        for (auto& pixel : pixels) {
            in.skip_space();
            if (in.p == in.end || (*in.p != '0' && *in.p != '1')) return false;
            if (*in.p++ == '1') pixel = opaque;
        }
    }
    w = width;
    h = height;
    px = std::move(pixels);
    return true;
}

// --- TCanvas ---

TRect TCanvas::ClipRect() const {
    TRect all{0, 0, target.Width(), target.Height()};
    return clipped ? clip.intersected(all) : all;
}

void TCanvas::setcliprect(const TRect& r) {
    clip = r;
    clipped = true;
}

void TCanvas::resetclip() {
    clipped = false;
}

void TCanvas::changed(const TRect& r) {
    if (!r.empty() && OnDraw) OnDraw(r);
}

namespace {

void fill(TBitmap& bm, const TRect& r, TColor c) {
    std::uint32_t v = opaque | c;
    for (int y = r.Top; y < r.Bottom; ++y)
        std::fill_n(bm.bits() + std::size_t(y) * bm.Width() + r.Left, r.Width(), v);
}

} // namespace

void TCanvas::FillRect(const TRect& r) {
    TRect area = r.intersected(ClipRect());
    fill(target, area, Brush.Color);
    changed(area);
}

// The copy that drawing text does thousands of times a repaint: the whole source inside its
// bitmap, the whole destination visible, each source pixel becoming a block of whole pixels.
bool TCanvas::copywhole(const TRect& dest, const TBitmap& sb, const TRect& source,
                        const TRect& out) {
    int sw = source.Width(), sh = source.Height(), dw = dest.Width(), dh = dest.Height();
    if (&sb == &target || !(out == dest) || dw % sw != 0 || dh % sh != 0 || source.Left < 0 ||
        source.Top < 0 || source.Right > sb.Width() || source.Bottom > sb.Height())
        return false;
    const int zx = dw / sw, zy = dh / sh;
    const bool mask = CopyMode == cmSrcAnd;
    const std::uint32_t* s = sb.bits() + std::size_t(source.Top) * sb.Width() + source.Left;
    std::uint32_t* d = target.bits() + std::size_t(dest.Top) * target.Width() + dest.Left;
    for (int y = 0, phase = 0; y < dh; ++y, d += target.Width()) {
        if (zx == 1 && !mask) {
            std::copy_n(s, sw, d);
        } else if (zx == 2 && !mask) {
            for (int i = 0; i < sw; ++i) d[2 * i] = d[2 * i + 1] = s[i];
        } else {
            for (int i = 0, k = 0; i < sw; ++i)
                for (int r = 0; r < zx; ++r, ++k) d[k] = mask ? d[k] & s[i] : s[i];
        }
        if (++phase == zy) {
            phase = 0;
            s += sb.Width();
        }
    }
    changed(out);
    return true;
}

void TCanvas::CopyRect(const TRect& dest, const TCanvas& src, const TRect& source) {
    TRect out = dest.intersected(ClipRect());
    if (out.empty()) return;
    if (CopyMode == cmWhiteness) {
        fill(target, out, clWhite);
        changed(out);
        return;
    }
    std::int64_t sw = extent(source.Left, source.Right), sh = extent(source.Top, source.Bottom);
    if (sw <= 0 || sh <= 0) return;
    std::int64_t dw = extent(dest.Left, dest.Right), dh = extent(dest.Top, dest.Bottom);
    if (copywhole(dest, src.bitmap(), source, out)) return;
    std::int64_t ox = extent(dest.Left, out.Left), oy = extent(dest.Top, out.Top);

    // The source pixels this copy can reach, limited to the source bitmap.
    std::int64_t sx0 = source.Left + Sampler(ox, sw, dw).offset();
    std::int64_t sx1 = source.Left + Sampler(ox + out.Width() - 1, sw, dw).offset() + 1;
    std::int64_t sy0 = source.Top + Sampler(oy, sh, dh).offset();
    std::int64_t sy1 = source.Top + Sampler(oy + out.Height() - 1, sh, dh).offset() + 1;
    const TBitmap& sb = src.bitmap();
    TRect reach = wide_rect(sx0, sy0, sx1, sy1).intersected({0, 0, sb.Width(), sb.Height()});

    SourceView view{sb.bits() + std::size_t(reach.Top) * sb.Width() + reach.Left,
                    std::size_t(sb.Width()), reach};
    std::vector<std::uint32_t> snapshot;
    if (&sb == &target && !reach.empty()) {
        // Copying within one bitmap: read from a snapshot so overlapping areas stay intact.
        snapshot.resize(std::size_t(reach.Width()) * reach.Height());
        for (int y = reach.Top; y < reach.Bottom; ++y)
            std::copy_n(sb.bits() + std::size_t(y) * sb.Width() + reach.Left, reach.Width(),
                        snapshot.data() + std::size_t(y - reach.Top) * reach.Width());
        view = {snapshot.data(), std::size_t(reach.Width()), reach};
    }

    bool mask = CopyMode == cmSrcAnd;
    // With a whole-number zoom across (1:1 and 2x are what the window and the printer use), a row
    // is white, then a run of source pixels each covering `zoom` destination pixels, then white.
    std::int64_t zoom = dw % sw == 0 ? dw / sw : 0;
    int run0 = 0, run1 = 0;
    if (zoom && !reach.empty()) {
        run0 = int(
            std::clamp<std::int64_t>(zoom * extent(source.Left, reach.Left) - ox, 0, out.Width()));
        run1 = int(std::clamp<std::int64_t>(zoom * extent(source.Left, reach.Right) - ox, run0,
                                            out.Width()));
    }
    Sampler ys(oy, sh, dh);
    for (int y = out.Top; y < out.Bottom; ++y, ys.step()) {
        const std::uint32_t* line = view.row(source.Top + ys.offset());
        std::uint32_t* d = target.bits() + std::size_t(y) * target.Width() + out.Left;
        if (!line) {
            if (!mask) std::fill_n(d, out.Width(), white);
        } else if (zoom) {
            if (!mask) {
                std::fill(d, d + run0, white);
                std::fill(d + run1, d + out.Width(), white);
            }
            std::int64_t at = ox + run0;
            const std::uint32_t* s = line + (source.Left + at / zoom - reach.Left);
            if (zoom == 1 && !mask) {
                std::copy_n(s, run1 - run0, d + run0);
            } else {
                for (std::int64_t i = run0, phase = at % zoom; i < run1; ++i) {
                    d[i] = mask ? d[i] & *s : *s;
                    if (++phase == zoom) {
                        phase = 0;
                        ++s;
                    }
                }
            }
        } else {
            Sampler xs(ox, sw, dw);
            for (int i = 0; i < out.Width(); ++i, xs.step()) {
                std::uint32_t p = view.at(line, source.Left + xs.offset());
                d[i] = mask ? d[i] & p : p;
            }
        }
    }
    changed(out);
}

void TCanvas::TextOut(int x, int y, std::string_view text) {
    if (!fonts) return;
    TRect area = ClipRect(), drawn;
    std::uint32_t ink = opaque | Font.Color;
    std::int64_t left = x;
    for (unsigned char ch : text) {
        if (left >= area.Right) break; // the rest is out of sight
        const TGlyphImage& g = fonts->render(Font, ch);
        int gw = std::max(0, g.width), gh = std::max(0, g.height);
        std::int64_t cx = left;
        left += gw;
        TRect cell = wide_rect(cx, y, left, std::int64_t(y) + gh).intersected(area);
        if (cell.empty()) continue;
        fill(target, cell, Brush.Color);
        for (int py = cell.Top; py < cell.Bottom; ++py) {
            std::uint32_t* d = target.bits() + std::size_t(py) * target.Width();
            std::size_t k = std::size_t(py - std::int64_t(y)) * gw + std::size_t(cell.Left - cx);
            // A mask shorter than the cell has no ink where it ends.
            for (int px = cell.Left; px < cell.Right; ++px, ++k)
                if (k < g.ink.size() && g.ink[k]) d[px] = ink;
        }
        drawn = drawn.united(cell);
    }
    changed(drawn);
}

void TCanvas::MoveTo(int x, int y) {
    PenPos = {x, y};
}

void TCanvas::LineTo(int x, int y) {
    TPoint from = PenPos;
    PenPos = {x, y};
    bool across = from.y == y && from.x != x, down = from.x == x && from.y != y;
    if (!across && !down) return;
    // The covered points run from the start toward the end, which is left out.
    std::int64_t lo, hi; // along the line, inclusive
    int a = across ? from.x : from.y, b = across ? x : y;
    if (b > a) {
        lo = a;
        hi = std::int64_t(b) - 1;
    } else {
        lo = std::int64_t(b) + 1;
        hi = a;
    }
    std::int64_t w = std::max(1, Pen.Width), shift = w / 2;
    std::int64_t c = across ? y : x; // the fixed coordinate
    std::int64_t along0 = lo - shift, along1 = hi - shift + 1, side0 = c - shift,
                 side1 = c - shift + w;
    TRect r =
        across ? wide_rect(along0, side0, along1, side1) : wide_rect(side0, along0, side1, along1);
    r = r.intersected(ClipRect());
    fill(target, r, Pen.Color);
    changed(r);
}

TCachingFontRenderer::face& TCachingFontRenderer::facefor(const TFont& font) {
    if (last && last->font == font) return *last;
    for (auto& f : faces)
        if (f->font == font) return *(last = f.get());
    faces.push_back(std::make_unique<face>());
    faces.back()->font = font;
    return *(last = faces.back().get());
}

const TGlyphImage& TCachingFontRenderer::render(const TFont& font, unsigned char ch) {
    std::optional<TGlyphImage>& cached = facefor(font).glyphs[ch];
    return cached ? *cached : cached.emplace(draw(font, ch));
}

} // namespace kanokpad
