// GDI fonts as one-bit glyphs: the cell the height asks for, one advance for every character
// of a fixed-pitch font, ink where a character is drawn and none in a blank.
#include "platform/win32/fonts.h"
#include <algorithm>
#include <gtest/gtest.h>

namespace kanokpad::win32 {
namespace {

int inkof(const TGlyphImage& g) {
    return int(std::count(g.ink.begin(), g.ink.end(), 1));
}

TEST(WindowsFonts, FixedPitchCellsWithInkWhereDrawn) {
    gdifontrenderer fonts;
    for (const char* name : {"Courier New", "Fixedsys"}) {
        SCOPED_TRACE(name);
        TFont font;
        font.Name = name;
        font.Height = 16; // the whole cell
        const TGlyphImage& a = fonts.render(font, 'A');
        EXPECT_EQ(a.height, 16);
        EXPECT_GT(a.width, 3);
        const int width = a.width, ink = inkof(a);
        EXPECT_GT(ink, 10);
        EXPECT_EQ(inkof(fonts.render(font, ' ')), 0);
        for (unsigned char c : {'i', 'W', '.', '\x7F', '\xFC'}) {
            const TGlyphImage& g = fonts.render(font, c);
            EXPECT_EQ(g.width, width) << int(c);
            EXPECT_GT(inkof(g), 0) << int(c); // DEL and bytes with no character show a sign
        }
        // A glyph is drawn once and kept; another font is another glyph.
        EXPECT_EQ(&fonts.render(font, 'A'), &a);
        font.Bold = true;
        EXPECT_GT(inkof(fonts.render(font, 'A')), ink);
    }
}

TEST(WindowsFonts, ANegativeHeightIsTheCharacterWithoutItsLeading) {
    gdifontrenderer fonts;
    TFont font;
    font.Name = "Courier New";
    font.Height = -13;
    const TGlyphImage& g = fonts.render(font, 'H');
    EXPECT_GE(g.height, 13);
    EXPECT_LT(g.height, 20);
    EXPECT_EQ(g.ink.size(), std::size_t(g.width) * g.height);
}

} // namespace
} // namespace kanokpad::win32
