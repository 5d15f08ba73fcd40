// The raster: rectangle maths, bitmap copies, clipping, and each canvas operation checked pixel
// by pixel against the plain definition of what it should draw.
#include "platform/graphics.h"
#include "tests/engine/fakefont.h"
#include <climits>
#include <gtest/gtest.h>

namespace kanokpad {
namespace {

// Right and Bottom lie outside the rectangle: {2,1,6,4} holds x 2 to 5 and y 1 to 3. An empty or
// inverted rectangle holds no point, which is how the line cases below say that nothing is drawn.
bool contains(const TRect& r, int x, int y) {
    return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom;
}

// A bitmap whose every pixel differs, so a misplaced copy shows.
TBitmap numbered(int w, int h) {
    TBitmap bm(w, h);
    // The colour spells out the pixel's own coordinates. The constant blue of 7 keeps each pixel
    // different from the white, red, yellow and black used as backgrounds, so a copied pixel
    // cannot pass for one left alone.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) bm.setpixel(x, y, rgb(x, y, 7));
    return bm;
}

std::string str(const TRect& r) {
    return "{" + std::to_string(r.Left) + "," + std::to_string(r.Top) + "," +
           std::to_string(r.Right) + "," + std::to_string(r.Bottom) + "}";
}

// Intersection and union must treat an inverted rectangle such as {7,7,5,9} like an empty one. The
// last case has a width that no int can hold, so an answer that relied on Right - Left would
// overflow.
TEST(Rect, IntersectedAndUnited) {
    struct Case {
        TRect a, b, both, either;
    } cases[] = {
        {{0, 0, 10, 10}, {5, 5, 15, 15}, {5, 5, 10, 10}, {0, 0, 15, 15}},
        {{0, 0, 10, 10}, {2, 3, 4, 5}, {2, 3, 4, 5}, {0, 0, 10, 10}},
        {{0, 0, 10, 10}, {10, 0, 20, 10}, {}, {0, 0, 20, 10}}, // touching edges do not overlap
        {{0, 0, 4, 4}, {6, 6, 8, 8}, {}, {0, 0, 8, 8}},
        {{1, 1, 3, 3}, {50, 50, 50, 60}, {}, {1, 1, 3, 3}}, // an empty side is ignored
        {{7, 7, 5, 9}, {1, 1, 3, 3}, {}, {1, 1, 3, 3}},
        {{INT_MIN, INT_MIN, INT_MAX, INT_MAX},
         {-3, 2, 4, 9},
         {-3, 2, 4, 9},
         {INT_MIN, INT_MIN, INT_MAX, INT_MAX}},
    };
    for (const Case& c : cases) {
        // Each pair is tried in both orders, since neither operation may depend on which rectangle
        // comes first.
        EXPECT_EQ(c.a.intersected(c.b), c.both) << str(c.a) << " " << str(c.b);
        EXPECT_EQ(c.b.intersected(c.a), c.both) << str(c.a) << " " << str(c.b);
        EXPECT_EQ(c.a.united(c.b), c.either) << str(c.a) << " " << str(c.b);
        EXPECT_EQ(c.b.united(c.a), c.either) << str(c.a) << " " << str(c.b);
    }
}

TEST(Bitmap, StartsFilledAndKeepsPixelsOpaque) {
    TBitmap bm(3, 2);
    EXPECT_EQ(bm.Width(), 3);
    EXPECT_EQ(bm.Height(), 2);
    // Without a colour argument a new bitmap is opaque white.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(bm.bits()[i], 0xFFFFFFFFu);
    bm.setpixel(2, 1, clRed);
    // Pixels lie row after row with no gap between rows, so (2, 1) in a bitmap three wide is at 1
    // * 3 + 2 = 5. The top byte stays FF although only a colour was set.
    EXPECT_EQ(bm.bits()[5], 0xFFFF0000u);
    EXPECT_EQ(bm.pixel(2, 1), clRed);

    bm.SetSize(2, 4, clYellow);
    EXPECT_EQ(bm.Width(), 2);
    EXPECT_EQ(bm.Height(), 4);
    EXPECT_EQ(bm.bits()[7], 0xFFFFFF00u);
    // A negative width counts as zero, and the canvas must stay usable on the empty bitmap.
    bm.SetSize(-1, 5);
    EXPECT_EQ(bm.Width(), 0);
    bm.Canvas().FillRect({0, 0, 10, 10}); // nothing to draw on, and no harm done
}

// A window shrunk from a large size gives the memory of its pixels back.
TEST(Bitmap, ShrinkingGivesTheMemoryBack) {
    TBitmap bm(2000, 1000, clYellow);
    EXPECT_GE(bm.heldbytes(), 2000u * 1000 * 4);
    bm.SetSize(20, 10);
    // The large bitmap held at least 8,000,000 bytes, four per pixel, and 20 x 10 needs only 800.
    // The bound of 2,000,000 leaves room for some spare memory but not for the old buffer.
    EXPECT_LT(bm.heldbytes(), 2000u * 1000);
    // Resizing without a colour clears to white; the yellow given at construction is not
    // remembered.
    EXPECT_EQ(bm.pixel(19, 9), clWhite);
    // Growing again, and a shrink by a little, keep what is there.
    bm.SetSize(100, 100);
    const std::size_t held = bm.heldbytes();
    bm.SetSize(99, 99);
    // 99 x 99 needs 39,204 bytes against 40,000 before, so so small a shrink must not change the
    // memory held.
    EXPECT_EQ(bm.heldbytes(), held);
}

TEST(Bitmap, CopyHasItsOwnCanvasInDefaultState) {
    TBitmap original(4, 3);
    TCanvas& oc = original.Canvas();
    int draws = 0;
    oc.OnDraw = [&](const TRect&) { ++draws; };
    oc.Brush.Color = clRed;
    // The clip lets the fill below redden only (0, 0). The other pixels stay white and later show
    // whether drawing on a copy leaks back into this bitmap.
    oc.setcliprect({0, 0, 1, 1});
    oc.FillRect({0, 0, 4, 3});

    TBitmap copy(original);
    // The copy's canvas must refer to the copy. One that still pointed at the original would draw
    // into the wrong pixels, or into freed memory once the original was gone.
    EXPECT_EQ(&copy.Canvas().bitmap(), &copy);
    EXPECT_EQ(copy.pixel(0, 0), clRed);
    EXPECT_EQ(copy.Canvas().Brush.Color, clWhite);
    EXPECT_EQ(copy.Canvas().ClipRect(), (TRect{0, 0, 4, 3}));
    EXPECT_FALSE(copy.Canvas().OnDraw);
    copy.Canvas().Brush.Color = clYellow;
    copy.Canvas().FillRect({0, 0, 4, 3});
    EXPECT_EQ(copy.pixel(3, 2), clYellow);
    EXPECT_EQ(original.pixel(3, 2), clWhite);
    // The one call came from the fill on the original; the fill through the copy must not reach
    // the original's handler.
    EXPECT_EQ(draws, 1);

    // Assignment takes size and pixels; the target's canvas still draws on the target with
    // the state it had.
    TBitmap target(9, 9);
    target.Canvas().Brush.Color = clYellow;
    target = original;
    EXPECT_EQ(target.Width(), 4);
    EXPECT_EQ(target.pixel(0, 0), clRed);
    EXPECT_EQ(&target.Canvas().bitmap(), &target);
    // No brush is set again here, so yellow shows that the target kept its own. Reaching (3, 2)
    // also shows that the original's one-pixel clip was not taken over with the pixels.
    target.Canvas().FillRect({0, 0, 9, 9});
    EXPECT_EQ(target.pixel(3, 2), clYellow);
    EXPECT_EQ(original.pixel(3, 2), clWhite);

    // This assigns the bitmap to itself, which must not release or clear the pixels before they
    // are read.
    target = *&target;
    EXPECT_EQ(target.pixel(3, 2), clYellow);
}

// Every drawing call, aimed far outside a small bitmap or across all of int's range, touches
// only the pixels inside the clip.
TEST(Canvas, ClipLimitsDrawingForAnyCoordinates) {
    TBitmap bm(6, 5), src = numbered(6, 5);
    TCanvas& c = bm.Canvas();
    EXPECT_EQ(c.ClipRect(), (TRect{0, 0, 6, 5}));
    // A requested clip is cut to the bitmap, so the right edge of 100 becomes 6.
    c.setcliprect({2, 1, 100, 4});
    EXPECT_EQ(c.ClipRect(), (TRect{2, 1, 6, 4}));

    FakeFont font;
    c.fonts = &font;
    c.Brush.Color = clRed;
    c.Pen.Color = clRed;
    c.Pen.Width = 7;
    // The distance from lo to hi does not fit in an int, so widths, text advances and pen offsets
    // computed in plain int would wrap and could land inside the bitmap.
    constexpr int lo = INT_MIN, hi = INT_MAX;
    c.FillRect({lo, lo, hi, hi});
    c.CopyRect({lo, lo, hi, hi}, src.Canvas(), {lo, lo, hi, hi});
    c.CopyRect({lo, lo, hi, hi}, src.Canvas(), {0, 0, 1, 1});
    // Both rectangles are 7 x 7, so this is an unstretched copy whose source lies at the far
    // corner of int's range, wholly off the source bitmap.
    c.CopyRect({-4, -4, 3, 3}, src.Canvas(), {lo, hi - 7, lo + 7, hi});
    c.TextOut(lo, lo, "abc");
    c.TextOut(hi, hi, "abc");
    c.TextOut(hi - 3, 2, "abc");
    c.TextOut(-9, hi - 1, "abc");
    c.MoveTo(lo, 2);
    c.LineTo(hi, 2);
    c.MoveTo(3, hi);
    c.LineTo(3, lo);
    c.Pen.Width = hi;
    c.LineTo(3, 4);
    c.MoveTo(lo, lo);
    c.LineTo(lo, hi);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 6; ++x)
            if (!contains({2, 1, 6, 4}, x, y)) {
                // Only pixels outside the clip are checked; what the extreme calls leave inside it
                // does not matter here.
                EXPECT_EQ(bm.pixel(x, y), clWhite) << x << "," << y;
            }

    // With the clip gone the same fill reaches both corners, which shows that the clip was what
    // kept them white.
    c.resetclip();
    EXPECT_EQ(c.ClipRect(), (TRect{0, 0, 6, 5}));
    c.FillRect({lo, lo, hi, hi});
    EXPECT_EQ(bm.pixel(0, 0), clRed);
    EXPECT_EQ(bm.pixel(5, 4), clRed);
}

TEST(Canvas, OnDrawReportsTheClippedChange) {
    TBitmap bm(20, 10), src(4, 4);
    TCanvas& c = bm.Canvas();
    std::vector<TRect> seen;
    c.OnDraw = [&](const TRect& r) { seen.push_back(r); };
    // Runs one drawing call and returns just the rectangles it reported. An empty list means that
    // OnDraw was not called at all, which differs from a call with an empty rectangle.
    auto drawn = [&](auto draw) {
        seen.clear();
        draw();
        return seen;
    };
    using Rects = std::vector<TRect>;
    FakeFont font;
    c.Font.Height = 6;

    EXPECT_EQ(drawn([&] { c.FillRect({-5, 2, 3, 40}); }), (Rects{{0, 2, 3, 10}}));
    EXPECT_EQ(drawn([&] { c.FillRect({30, 0, 40, 5}); }), Rects{});
    EXPECT_EQ(drawn([&] {
                  c.CopyRect({18, 8, 26, 16}, src.Canvas(), {0, 0, 4, 4});
              }),
              (Rects{{18, 8, 20, 10}}));
    EXPECT_EQ(drawn([&] { c.TextOut(1, 1, "ab"); }), Rects{}); // no renderer, nothing drawn
    c.fonts = &font;
    // Two cells 8 wide and 6 high starting at (1, 1) end at 1 + 16 = 17 and 1 + 6 = 7.
    EXPECT_EQ(drawn([&] { c.TextOut(1, 1, "ab"); }), (Rects{{1, 1, 17, 7}}));
    EXPECT_EQ(drawn([&] { c.TextOut(1, 1, ""); }), Rects{});
    c.MoveTo(2, 3);
    EXPECT_EQ(drawn([&] { c.LineTo(2, 8); }), (Rects{{2, 3, 3, 8}}));
    // The pen is at (2, 8) after the line before, so this one is diagonal; it draws nothing and
    // must report nothing.
    EXPECT_EQ(drawn([&] { c.LineTo(9, 9); }), Rects{});

    c.setcliprect({0, 0, 5, 5});
    EXPECT_EQ(drawn([&] { c.TextOut(1, 1, "ab"); }), (Rects{{1, 1, 5, 5}}));
    EXPECT_EQ(drawn([&] { c.FillRect({6, 6, 9, 9}); }), Rects{});
}

TEST(Canvas, CopyRectStretchesNearestNeighbour) {
    const TBitmap src = numbered(10, 8);
    struct Case {
        TRect dest, source;
    } cases[] = {
        {{3, 2, 13, 10}, {0, 0, 10, 8}},   // 1:1
        {{0, 0, 4, 3}, {5, 4, 9, 7}},      // 1:1 from the middle
        {{1, 1, 21, 17}, {0, 0, 10, 8}},   // 2x
        {{0, 0, 12, 9}, {2, 1, 6, 4}},     // 3x
        {{2, 2, 5, 4}, {0, 0, 10, 8}},     // shrink
        {{0, 0, 10, 7}, {1, 1, 8, 6}},     // uneven stretch
        {{0, 0, 6, 6}, {-3, -2, 3, 4}},    // source partly off the bitmap: white there
        {{4, 4, 12, 8}, {8, 6, 16, 10}},   // ... off the other side
        {{0, 0, 6, 6}, {20, 20, 26, 26}},  // ... entirely
        {{-6, -3, 14, 13}, {0, 0, 10, 8}}, // destination partly off the bitmap
        {{15, 6, 35, 22}, {0, 0, 10, 8}},
        {{-3, -1, 17, 15}, {0, 0, 10, 8}}, // 2x, cut halfway through a source pixel
        {{-4, 0, 8, 9}, {2, 1, 6, 4}},     // 3x, likewise
    };
    for (const Case& k : cases) {
        // Red marks pixels the copy must leave alone, as distinct from the white that it writes
        // where the source rectangle runs off its bitmap.
        TBitmap bm(16, 12, clRed);
        bm.Canvas().CopyRect(k.dest, src.Canvas(), k.source);
        const TRect& d = k.dest;
        const TRect& s = k.source;
        for (int y = 0; y < bm.Height(); ++y)
            for (int x = 0; x < bm.Width(); ++x) {
                TColor want = clRed;
                if (contains(d, x, y)) {
                    // Multiplying before dividing picks the nearest source pixel, rounding down.
                    // Shrinking 10 columns to 3 takes columns 0, 10 / 3 = 3 and 20 / 3 = 6. The
                    // offset counts from the uncut destination edge: with Left at -3 and a 2x
                    // stretch, x = 0 reads column 3 * 10 / 20 = 1.
                    int sx = s.Left + (x - d.Left) * s.Width() / d.Width();
                    int sy = s.Top + (y - d.Top) * s.Height() / d.Height();
                    want = contains({0, 0, 10, 8}, sx, sy) ? src.pixel(sx, sy) : clWhite;
                }
                ASSERT_EQ(bm.pixel(x, y), want)
                    << "at " << x << "," << y << " copying " << str(s) << " to " << str(d);
            }
    }
}

TEST(Canvas, CopyModes) {
    // Paper: white with one black ink pixel at (1, 0).
    TBitmap paper(3, 1);
    paper.setpixel(1, 0, clBlack);
    TBitmap bm(5, 1, clYellow);
    bm.setpixel(4, 0, rgb(0x12, 0x34, 0x56));
    TCanvas& c = bm.Canvas();

    // ANDing with white changes nothing and with black gives black, so ink lands on the background
    // without a white box around it. Pixels off the paper count as white and leave the destination
    // as it was.
    c.CopyMode = cmSrcAnd;
    c.CopyRect({0, 0, 5, 1}, paper.Canvas(), {0, 0, 5, 1}); // (3, 4) are off the paper
    EXPECT_EQ(bm.pixel(0, 0), clYellow);
    EXPECT_EQ(bm.pixel(1, 0), clBlack);
    EXPECT_EQ(bm.pixel(2, 0), clYellow);
    EXPECT_EQ(bm.pixel(4, 0), rgb(0x12, 0x34, 0x56));

    TBitmap grey(1, 1, rgb(0xF0, 0x0F, 0x88));
    c.CopyRect({4, 0, 5, 1}, grey.Canvas(), {0, 0, 1, 1});
    // F0 & 12 = 10, 0F & 34 = 04 and 88 & 56 = 00.
    EXPECT_EQ(bm.pixel(4, 0), rgb(0x10, 0x04, 0x00)); // per-channel AND

    c.CopyMode = cmWhiteness;
    // This mode whitens the destination whatever the source holds, so even an empty source
    // rectangle will do.
    c.CopyRect({1, 0, 3, 1}, paper.Canvas(), {0, 0, 0, 0});
    EXPECT_EQ(bm.pixel(0, 0), clYellow);
    EXPECT_EQ(bm.pixel(1, 0), clWhite);
    EXPECT_EQ(bm.pixel(2, 0), clWhite);
    EXPECT_EQ(bm.pixel(3, 0), clYellow);
}

// Copying within one bitmap reads the pixels as they were before the copy started.
TEST(Canvas, CopyRectWithinOneBitmap) {
    struct Case {
        TRect dest, source;
    } cases[] = {
        {{1, 0, 8, 6}, {0, 0, 7, 6}}, {{0, 0, 7, 6}, {1, 0, 8, 6}}, {{0, 1, 8, 6}, {0, 0, 8, 5}},
        {{0, 0, 8, 5}, {0, 1, 8, 6}}, {{0, 0, 8, 6}, {2, 1, 6, 4}}, {{2, 1, 6, 4}, {0, 0, 8, 6}},
    };
    for (const Case& k : cases) {
        TBitmap bm = numbered(8, 6);
        const TBitmap before = bm;
        TBitmap expect = bm;
        // The expected picture is read from a separate bitmap that the copy cannot alter. Done in
        // place from left to right, a shift right by one would read x = 1 after overwriting it and
        // smear column 0 across the row.
        expect.Canvas().CopyRect(k.dest, before.Canvas(), k.source);
        bm.Canvas().CopyRect(k.dest, bm.Canvas(), k.source);
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 8; ++x)
                ASSERT_EQ(bm.pixel(x, y), expect.pixel(x, y))
                    << "at " << x << "," << y << " copying " << str(k.source) << " to "
                    << str(k.dest);
    }
}

TEST(Canvas, TextOutPaintsCellsWithBrushAndInk) {
    TBitmap bm(40, 12);
    TCanvas& c = bm.Canvas();
    FakeFont font;
    c.fonts = &font;
    c.Font.Height = -6;
    c.Font.Color = clRed;
    c.Brush.Color = clYellow;
    c.TextOut(3, 2, "\xA1\x01k");

    EXPECT_EQ(font.renders, 3);
    // The fake font draws each character's code into the top row of its cell, so the text can be
    // read back from the pixels.
    EXPECT_EQ(fake_text_at(bm, 3, 2, 3, clRed), "\xA1\x01k");
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 40; ++x) {
            // Three cells of 8 x 6 from (3, 2) cover {3,2,27,8}, so a height of -6 gives six rows.
            // The top row is compared with itself because the codes there were already checked
            // above.
            TColor want = !contains({3, 2, 27, 8}, x, y) ? clWhite
                          : y == 7                       ? clRed // every cell's bottom row
                          : y > 2                        ? clYellow
                                                         : bm.pixel(x, y); // the codes
            EXPECT_EQ(bm.pixel(x, y), want) << x << "," << y;
        }

    // Cells cut by the left edge and by the clip show the right part of the glyph.
    c.setcliprect({0, 0, 9, 12});
    c.Font.Color = clBlack;
    c.TextOut(-3, 9, "\x0F\xF0");
    // The first cell starts at -3, so columns 0 to 4 show the last five bits of 0x0F, 01111.
    // Columns 5 to 7 show the first three of 0xF0, 111. Together they make 01111111, or 0x7F.
    EXPECT_EQ(fake_char_at(bm, 0, 9, clBlack), 0x7F); // 0x0F from its fourth column, then 0xF0
    EXPECT_EQ(bm.pixel(8, 9), clBlack);
    EXPECT_EQ(bm.pixel(8, 10), clYellow);
    EXPECT_EQ(bm.pixel(9, 9), clWhite);
    EXPECT_EQ(bm.pixel(9, 10), clWhite);
}

// A renderer whose masks are short or whose sizes are odd never leads TextOut astray.
TEST(Canvas, TextOutToleratesOddGlyphs) {
    struct Odd : TFontRenderer {
        const TGlyphImage& render(const TFont&, unsigned char ch) override {
            return ch == 'n' ? empty : shortmask;
        }
        TGlyphImage empty{-4, -4, {}};
        // A 3 x 2 glyph needs six mask bytes and this one has four. The missing ones must count as
        // no ink, so (1, 1) takes the brush colour, and must not be read past the end.
        TGlyphImage shortmask{3, 2, {1, 1, 1, 1}}; // one and a third rows of ink
    } odd;
    TBitmap bm(8, 4);
    TCanvas& c = bm.Canvas();
    c.fonts = &odd;
    c.Brush.Color = clYellow;
    c.TextOut(0, 0, "xnx");
    EXPECT_EQ(bm.pixel(2, 0), clBlack);
    EXPECT_EQ(bm.pixel(0, 1), clBlack);
    EXPECT_EQ(bm.pixel(1, 1), clYellow);
    EXPECT_EQ(bm.pixel(3, 0), clBlack); // the empty glyph did not advance
    // Each 'x' advances 3 pixels and 'n' none, so the text ends at column 6.
    EXPECT_EQ(bm.pixel(6, 0), clWhite);
}

TEST(Canvas, LineToCoversTheStartButNotTheEnd) {
    // The covered rectangle is shifted up and left by half the pen width, rounded down: width 2
    // from (11, 26) to (33, 26) covers x 10 to 31 and y 25 to 26. Drawn backwards, the start pixel
    // is still covered and the end pixel left out.
    struct Case {
        int width;
        TPoint from, to;
        TRect covered;
    } cases[] = {
        {1, {2, 3}, {7, 3}, {2, 3, 7, 4}},
        {1, {7, 3}, {2, 3}, {3, 3, 8, 4}},
        {1, {4, 1}, {4, 6}, {4, 1, 5, 6}},
        {1, {4, 6}, {4, 1}, {4, 2, 5, 7}},
        {2, {11, 26}, {33, 26}, {10, 25, 32, 27}},
        {2, {8, 2}, {8, 6}, {7, 1, 9, 5}},
        {3, {5, 5}, {9, 5}, {4, 4, 8, 7}},
        {0, {5, 5}, {9, 5}, {5, 5, 9, 6}}, // no pen is thinner than one pixel
        {1, {5, 5}, {5, 5}, {}},
        {1, {1, 1}, {6, 6}, {}}, // only axis-aligned lines draw
    };
    for (const Case& k : cases) {
        TBitmap bm(40, 30);
        TCanvas& c = bm.Canvas();
        c.Pen.Width = k.width;
        c.Pen.Color = clRed;
        c.MoveTo(k.from.x, k.from.y);
        c.LineTo(k.to.x, k.to.y);
        // The pen moves to the end point even when nothing is drawn, so a following LineTo starts
        // there.
        EXPECT_EQ(c.PenPos, k.to);
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x)
                ASSERT_EQ(bm.pixel(x, y), contains(k.covered, x, y) ? clRed : clWhite)
                    << "at " << x << "," << y << " width " << k.width << " from " << k.from.x << ","
                    << k.from.y << " to " << k.to.x << "," << k.to.y;
    }
}

TEST(Bitmap, ScrollMovesPixelsWithinTheRectangle) {
    struct Case {
        TRect r;
        int dx, dy;
    } cases[] = {
        {{0, 0, 6, 5}, 0, -1},      {{0, 0, 6, 5}, 0, 2}, {{1, 1, 5, 4}, -1, 0},
        {{1, 1, 5, 4}, 2, 0},       {{0, 0, 6, 5}, 1, 1}, {{0, 0, 6, 5}, -2, -3},
        {{-3, 2, 99, 9}, 1, 1},     {{1, 1, 5, 4}, 4, 0}, {{0, 0, 6, 5}, INT_MIN, 0},
        {{0, 0, 6, 5}, 0, INT_MAX}, {{2, 2, 2, 4}, 1, 0},
    };
    for (const Case& k : cases) {
        const TBitmap before = numbered(6, 5);
        TBitmap bm = before;
        bm.scroll(k.r, k.dx, k.dy);
        // The rectangle is cut to the bitmap before anything moves: {-3,2,99,9} becomes {0,2,6,5}.
        TRect area = k.r.intersected({0, 0, 6, 5});
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 6; ++x) {
                // Subtracting INT_MIN from x would overflow an int, hence the 64-bit sums.
                std::int64_t sx = std::int64_t(x) - k.dx, sy = std::int64_t(y) - k.dy;
                bool moved = contains(area, x, y) && sx >= area.Left && sx < area.Right &&
                             sy >= area.Top && sy < area.Bottom;
                // A pixel whose source lies outside the area keeps its old colour; the uncovered
                // strip is not cleared. Moving {1,1,5,4} right by 2 fills columns 3 and 4 from 1
                // and 2, while 1 and 2 stay. A shift by the full width of 4 changes nothing.
                TColor want = moved ? before.pixel(int(sx), int(sy)) : before.pixel(x, y);
                ASSERT_EQ(bm.pixel(x, y), want) << "at " << x << "," << y << " scrolling "
                                                << str(k.r) << " by " << k.dx << "," << k.dy;
            }
    }
}

bool load(TBitmap& bm, std::string_view data) {
    // The length is passed along because binary data may hold zero bytes.
    return bm.loadpbm(reinterpret_cast<const unsigned char*>(data.data()), data.size());
}

std::string picture(const TBitmap& bm) {
    std::string s;
    for (int y = 0; y < bm.Height(); ++y) {
        for (int x = 0; x < bm.Width(); ++x) s += bm.pixel(x, y) == clBlack ? '#' : '.';
        s += '\n';
    }
    return s;
}

TEST(Bitmap, LoadsBinaryAndPlainPbm) {
    const char* const sheet = "#.........\n"
                              "........##\n"
                              "..#.#.#...\n";
    // Rows of 10 pixels take two bytes; the padding bits are set to show they are ignored.
    const char binary[] = "P4\n# a comment\n10 # another\n3\n\x80\x3F\x00\xFF\x2A\x3F";
    TBitmap bm(1, 1, clRed);
    ASSERT_TRUE(load(bm, {binary, sizeof binary - 1}));
    EXPECT_EQ(picture(bm), sheet);
    EXPECT_EQ(bm.bits()[0], 0xFF000000u);

    // Plain digits may be run together or spaced, and line breaks need not match the rows: the
    // first line of digits here holds two rows.
    ASSERT_TRUE(load(bm, "P1 10 3\n1000000000 0000000011\n0 0 1 0 1 0 1 0 0 0"));
    EXPECT_EQ(picture(bm), sheet);
}

TEST(Bitmap, RejectsMalformedPbmAndKeepsItsPixels) {
    using namespace std::string_literals;
    // The s suffix keeps the zero byte in the P5 case; without it the string would end before its
    // pixel data. The sizes of 99999999999 and of 1000000 x 1000000 must be refused although
    // neither the first width nor the second product fits in 32 bits.
    const std::string bad[] = {
        "",
        "P4",
        "P5 1 1\n\x00"s,
        "P4 8\n\xFF",
        "P4 0 1\n",
        "P4 8 -1\n\xFF",
        "P4 8 2\n\xFF",  // one row short
        "P4 8 1\xFF",    // no whitespace before the data
        "P4 16 1\n\xFF", // half a row
        "P4 99999999999 1\n\xFF",
        "P4 1000000 1000000\n\xFF",
        "P1 2 1\n1 2",
        "P1 3 1\n1 1",
        "p4 8 1\n\xFF",
    };
    for (const std::string& data : bad) {
        TBitmap bm(2, 1, clRed);
        EXPECT_FALSE(load(bm, data)) << data;
        // A failed load must leave both the size and the pixels alone, so nothing may be resized
        // before the input is known to be good.
        EXPECT_EQ(bm.Width(), 2) << data;
        EXPECT_EQ(bm.pixel(1, 0), clRed) << data;
    }
    TBitmap bm(2, 1, clRed);
    EXPECT_FALSE(bm.loadpbm(nullptr, 0));
}

} // namespace
} // namespace kanokpad
