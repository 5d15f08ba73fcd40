// A font renderer for tests whose glyphs can be read back from the pixels, so a test can tell
// which byte was drawn where, in which colours, without a real font.
//
// Every glyph is 8 pixels wide (the advance) and |font.Height| pixels tall (the cell), and:
//   row 0            the byte, one bit per column, most significant bit in column 0;
//   row 1            all ink when font.Bold, otherwise none;
//   the bottom row   all ink, so the cell's height shows (for cells of 3 rows or more);
//   everything else  no ink.
// fake_text_at() decodes row 0 of a run of cells back into the bytes.
#pragma once
#include "platform/graphics.h"
#include <cstdlib>
#include <string>

namespace kanokpad {

class FakeFont : public TFontRenderer {
  public:
    static constexpr int advance = 8;
    static int cell_height(const TFont& font) { return std::abs(font.Height); }

    int renders = 0; // how many glyphs were asked for, to check what the caller caches

    const TGlyphImage& render(const TFont& font, unsigned char ch) override {
        ++renders;
        TGlyphImage& g = last;
        g = TGlyphImage{advance, cell_height(font), {}};
        g.ink.assign(std::size_t(g.width) * g.height, 0);
        auto at = [&](int x, int y) -> std::uint8_t& {
            return g.ink[std::size_t(y) * advance + x];
        };
        for (int x = 0; x < advance; ++x) {
            if (g.height > 0) at(x, 0) = (ch >> (advance - 1 - x)) & 1;
            if (g.height > 1 && font.Bold) at(x, 1) = 1;
            if (g.height > 2) at(x, g.height - 1) = 1;
        }
        return g;
    }

  private:
    TGlyphImage last;
};

// The byte drawn by FakeFont in the cell whose top-left corner is (x, y), given the ink colour.
inline unsigned char fake_char_at(const TBitmap& bm, int x, int y, TColor ink) {
    unsigned v = 0;
    for (int i = 0; i < FakeFont::advance; ++i) v = v << 1 | (bm.pixel(x + i, y) == ink);
    return static_cast<unsigned char>(v);
}

// The bytes of `count` cells side by side from (x, y).
inline std::string fake_text_at(const TBitmap& bm, int x, int y, int count, TColor ink) {
    std::string s;
    for (int i = 0; i < count; ++i) s += char(fake_char_at(bm, x + i * FakeFont::advance, y, ink));
    return s;
}

} // namespace kanokpad
