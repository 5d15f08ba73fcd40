// Drawing: marks stacked into their base's cell, font-drawn bytes, the selection's colour,
// the range operations and the paint handler.
#include "enginefixture.h"
#include "fakefont.h"

namespace kanokpad::testing {
namespace {

// Draws text through the memo and checks the result by reading pixels back from the window's
// backing bitmap. The fixture loads a glyph sheet of solid black rectangles and a fake font, so
// the inked rows of a cell show which bands were used, and fake_char_at tells which byte the font
// drew. A test sets the lines first, then calls a drawing operation or paint(), then inspects
// cells located by the memo's current cellw and lineh.
class render : public enginetest {
  protected:
    render() : enginetest(480, 320) {
        // Every glyph solid ink, so the bands a cell uses show directly; 0xA0 stays blank.
        TBitmap sheet(192, 102);
        // The counter is an int because an unsigned char could never pass 0xFF and the loop would
        // not end.
        for (int code = 0xA1; code <= 0xFF; ++code) {
            TRect r = tm::glyphrect(static_cast<unsigned char>(code));
            sheet.Canvas().Brush.Color = clBlack;
            sheet.Canvas().FillRect(r);
        }
        memo.Assign(sheet);
        window.Canvas().fonts = &font;
    }
    // Rows of a visible cell that hold ink, as '#' and '.', top to bottom.
    std::string bands(int row, int col) {
        std::string out;
        for (int y = 0; y < memo.lineh; ++y) {
            bool ink = false;
            for (int x = 0; x < memo.cellw; ++x)
                ink |= window.backing.pixel(col * memo.cellw + x, row * memo.lineh + y) == clBlack;
            out += ink ? '#' : '.';
        }
        return out;
    }
    // Samples the cell's last pixel column one row below its top, which must be free of glyph ink
    // for the result to be the background.
    TColor background(int row, int col) {
        return window.backing.pixel(col * memo.cellw + memo.cellw - 1, row * memo.lineh + 1);
    }
    void drawrow(const std::string& s) {
        setlines({s});
        memo.drawlines(0, 0, 0, 3);
    }
    // Builds the string bands() should return, with both ends inclusive. rows(0, -1) skips the
    // loop and gives a blank cell; to must stay below total.
    static std::string rows(int from, int to, int total = 32) {
        std::string out(total, '.');
        for (int y = from; y <= to; ++y) out[y] = '#';
        return out;
    }
    static std::string both(const std::string& a, const std::string& b) {
        std::string out(a);
        for (std::size_t i = 0; i < out.size(); ++i)
            if (b[i] == '#') out[i] = '#';
        return out;
    }
    FakeFont font;
};

TEST_F(render, MarksStackIntoTheirBasesCell) {
    struct row {
        const char* text;
        std::string cell0, cell1;
    };
    // The cases split the 32 rows into 0-4 for a tone raised over an upper vowel, 5-9 for the
    // upper band, 10-25 for the base and 27-31 for the lower band. A lower vowel therefore leaves
    // row 26 blank and does not push the tone up.
    const row table[] = {
        {"\xA1\xD4\xE8", rows(0, 25), rows(0, -1)}, // tone above an upper vowel
        {"\xA1\xE8", rows(5, 25), rows(0, -1)},     // tone in the upper band
        {"\xA1\xD8\xE8", both(rows(5, 25), rows(27, 31)), rows(0, -1)},
        {"\x20\xE8", rows(5, 9), rows(0, -1)},       // a tone alone on a space
        {"\xE8\xD4\xA1", rows(10, 25), rows(0, -1)}, // leading marks are not shown
        {"\xA1\xA2", rows(10, 25), rows(10, 25)},
    };
    for (const row& r : table) {
        SCOPED_TRACE(r.text);
        drawrow(r.text);
        EXPECT_EQ(bands(0, 0), r.cell0);
        EXPECT_EQ(bands(0, 1), r.cell1);
    }
}

TEST_F(render, BytesOutsideTheSheetAreDrawnWithTheFont) {
    drawrow("a\xE8\t\xFA");
    const int y = memo.baseoff;
    EXPECT_EQ(fake_char_at(window.backing, memo.textdx, y, clBlack), 'a');
    // A mark after a font-drawn byte starts a cell of its own, at the base offset.
    EXPECT_EQ(bands(0, 1), rows(10, 14));
    EXPECT_EQ(fake_char_at(window.backing, 2 * memo.cellw + memo.textdx, y, clBlack), 0x7F);
    EXPECT_EQ(fake_char_at(window.backing, 3 * memo.cellw + memo.textdx, y, clBlack), 0xFA);
}

TEST_F(render, LargeDoublesTheCell) {
    memo.zoom = 2;
    memo.fontchanged();
    drawrow("\xA1\xE8");
    // Rows 5-25 of the normal cell double to 10-51: 5 * 2 = 10 and 25 * 2 + 1 = 51.
    EXPECT_EQ(bands(0, 0), rows(10, 51, 64));
}

TEST_F(render, SelectionColoursWholeRowsBetweenItsEnds) {
    setlines({"a", "b", "abcdefg", "", "abcd"});
    memo.selactive = true;
    memo.anchorline = 2, memo.anchorcol = displaycol(5);
    memo.endline = 4, memo.endcol = displaycol(3);
    memo.drawlines(0, 5, 0, 10);
    struct row {
        int line, col;
        TColor colour;
    };
    const row table[] = {{2, 4, clWhite},  {2, 5, clYellow}, {2, 10, clYellow}, {3, 0, clYellow},
                         {3, 9, clYellow}, {4, 2, clYellow}, {4, 3, clWhite},   {1, 6, clWhite}};
    for (const row& r : table)
        EXPECT_EQ(background(r.line, r.col), r.colour) << r.line << "," << r.col;
    // Glyph ink stays black on the selection colour.
    EXPECT_EQ(fake_char_at(window.backing, 5 * memo.cellw + memo.textdx,
                           2 * memo.lineh + memo.baseoff, clBlack),
              'f');
}

TEST_F(render, RangesDrawOnlyWhatTheyCover) {
    setlines({"abc", "def", "ghi"});
    int drawn = 0;
    TRect area;
    window.Canvas().OnDraw = [&](const TRect& r) {
        ++drawn;
        area = area.united(r);
    };
    // Equal start and end make an empty range, which must not reach the canvas at all.
    memo.redrawrange(1, 1, displaycol(2), displaycol(2));
    EXPECT_EQ(drawn, 0);
    memo.topline = 1;
    memo.redrawrange(0, 1, displaycol(2),
                     displaycol(1)); // begins above the view: from row 0, column 0
    EXPECT_EQ(area.Left, 0);
    EXPECT_EQ(area.Top, 0);
    EXPECT_EQ(area.Bottom, memo.lineh);
    EXPECT_EQ(area.Right, memo.cellw);
}

TEST_F(render, HighlightingTwiceChangesNothing) {
    setlines({"abcdef"});
    memo.drawlines(0, 0, 0, 6);
    memo.highlightrange(0, 0, displaycol(1), displaycol(3));
    TBitmap once = window.backing;
    // Highlighting that toggled colours would undo itself here.
    memo.highlightrange(0, 0, displaycol(1), displaycol(3));
    EXPECT_EQ(background(0, 0), clWhite);
    EXPECT_EQ(background(0, 1), clYellow);
    EXPECT_EQ(background(0, 3), clWhite);
    for (int x = 0; x < 6 * memo.cellw; ++x)
        for (int y = 0; y < memo.lineh; ++y)
            ASSERT_EQ(window.backing.pixel(x, y), once.pixel(x, y));
}

TEST_F(render, PaintSettlesOnWholeLinesFirst) {
    memo.lines.Clear();
    for (int i = 0; i < 40; ++i) memo.lines.Add("x");
    window.vert.SetPosition(3 * 32 + 20);
    // Counted after the scroll, so that only invalidations made by paint() matter.
    int before = window.invalidations;
    memo.paint();
    EXPECT_EQ(memo.topline, 3);
    EXPECT_EQ(window.vert.Position(), 96);
    EXPECT_EQ(window.invalidations, before + 1);
    memo.paint();
    EXPECT_EQ(window.invalidations, before + 1);
    EXPECT_EQ(fake_char_at(window.backing, memo.textdx, memo.baseoff, clBlack), 'x');
}

} // namespace
} // namespace kanokpad::testing
