// Cell metrics, visible extent, caret placement with scrolling, and the caret's shape.
#include "enginefixture.h"

namespace kanokpad::testing {
namespace {

using view = enginetest;

// An 11 pixel window holds no whole 12 pixel cell, and viscols may be 0. The height would give 20
// / 32 = 0 rows, but vislines never drops below 1 here.
TEST_F(view, ExtentOfTinyWindows) {
    window.setclientsize(11, 20);
    memo.resize();
    EXPECT_EQ(memo.vislines, 1);
    EXPECT_EQ(memo.viscols, 0);
}

TEST_F(view, ScrollBarsFollowTheMetrics) {
    window.setclientsize(480, 160);
    setlines({"a", "b", "c"});
    memo.setmetrics();
    EXPECT_EQ(memo.vislines, 5);
    EXPECT_EQ(memo.viscols, 40);
    EXPECT_EQ(window.horz.Increment(), 12);
    // The horizontal range is 1024 columns beyond the 40 visible ones, 1064 * 12 = 12768 pixels.
    // The vertical one counts the 3 lines, the 5 visible rows and one more, 9 * 32 = 288.
    EXPECT_EQ(window.horz.Range(), (40 + 1024) * 12);
    EXPECT_EQ(window.vert.Increment(), 32);
    EXPECT_EQ(window.vert.Range(), (3 + 5 + 1) * 32);
}

TEST_F(view, SetCursorClampsAndScrollsTheLeastAmount) {
    window.setclientsize(480, 160);
    memo.lines.Clear();
    for (int i = 0; i < 10; ++i) memo.lines.Add("line");
    memo.resize();
    struct row {
        int line, col;
        int curline, curcol, topline, leftcol;
    };
    const row rows[] = {
        {100, 0, 14, 0, 10, 0}, {-3, -3, 0, 0, 0, 0}, {0, 5000, 0, 1062, 0, 1023},
        {7, 45, 7, 45, 3, 45},  {5, 1, 5, 1, 3, 1},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(::testing::Message() << r.line << "," << r.col);
        memo.setcursor(r.line, displaycol(r.col));
        EXPECT_EQ(memo.curline, r.curline);
        EXPECT_EQ(memo.curcol.v, r.curcol);
        EXPECT_EQ(memo.topline, r.topline);
        EXPECT_EQ(memo.leftcol.v, r.leftcol);
        EXPECT_EQ(window.vert.Position(), r.topline * 32);
        EXPECT_EQ(window.horz.Position(), r.leftcol * 12);
    }
}

TEST_F(view, ResizeKeepsTheCaretVisible) {
    window.setclientsize(480, 320);
    memo.lines.Clear();
    for (int i = 0; i < 30; ++i) memo.lines.Add("x");
    memo.resize();
    // 10 rows by 40 columns show this caret without scrolling, so the offsets below come from the
    // shrinking alone: 3 rows and 20 columns remain, hence 7 and 11.
    memo.setcursor(9, displaycol(30));
    window.setclientsize(240, 96);
    memo.resize();
    EXPECT_EQ(memo.topline, 9 - 3 + 1);
    EXPECT_EQ(memo.leftcol.v, 30 - 20 + 1);
}

TEST_F(view, FontNameSetsTheTextOffset) {
    // The second spelling checks that the name is matched without regard to case.
    const std::pair<const char*, int> rows[] = {
        {"Fixedsys", 1}, {"FIXEDSYS", 1}, {"Courier New", 2}};
    for (auto [name, dx] : rows) {
        window.font.Name = name;
        memo.fontchanged();
        EXPECT_EQ(memo.textdx, dx) << name;
        EXPECT_EQ(window.Canvas().Font.Name, name);
        EXPECT_EQ(window.Canvas().Font.Height, 16);
    }
}

TEST_F(view, LargeDoublesEveryMetricAndKeepsTheView) {
    window.setclientsize(2000, 2000);
    memo.lines.Clear();
    for (int i = 0; i < 200; ++i) memo.lines.Add("x");
    memo.resize();
    memo.setcursor(150, displaycol(500));
    // 62 rows and 166 columns fit at zoom 1, so top is 150 - 62 + 1 = 89 and left is 335. At zoom
    // 2 only 31 rows fit, and scrolling to the caret would move topline to 120; equal values below
    // show that fontchanged leaves the view alone.
    const int top = memo.topline, left = memo.leftcol.v;
    memo.zoom = 2;
    int before = window.invalidations;
    memo.fontchanged();
    EXPECT_EQ(window.invalidations, before + 1);
    EXPECT_EQ((std::array{int(memo.cellw), int(memo.lineh), int(memo.glyphh), int(memo.markh),
                          int(memo.upperoff), int(memo.baseoff), int(memo.loweroff),
                          int(memo.toptoneoff), int(memo.textdx)}),
              (std::array{24, 64, 32, 10, 10, 20, 54, 0, 2}));
    EXPECT_EQ(window.Canvas().Pen.Width, 2);
    EXPECT_EQ(memo.topline, top);
    EXPECT_EQ(memo.leftcol.v, left);
    EXPECT_EQ(window.vert.Position(), 64 * top);
    EXPECT_EQ(window.horz.Position(), 24 * left);
}

TEST_F(view, LargeKeepsTheCaretWithinItsLimits) {
    window.setclientsize(480, 320);
    setlines({"a", "b"});
    memo.resize();
    memo.setcursor(11, displaycol(1062)); // the last line and column the caret may reach at Small
    memo.zoom = 2;
    memo.fontchanged();
    EXPECT_EQ(memo.curline, 2 + 5 - 1);
    EXPECT_EQ(memo.curcol.v, 20 + 1022);
    EXPECT_EQ(memo.topline, 11 - 10 + 1);
    EXPECT_EQ(memo.leftcol.v, 1062 - 40 + 1);
}

// The cell an input method's window goes under, whether the caret stands past the line's end,
// in a scrolled view or at Large.
TEST_F(view, CaretRectIsTheCaretCellInClientPixels) {
    window.setclientsize(480, 320);
    memo.lines.Clear();
    for (int i = 0; i < 30; ++i) memo.lines.Add("ab");
    memo.resize();
    struct row {
        const char* what;
        int zoom, line, col;
        TRect rect;
    };
    const row rows[] = {
        {"at the start", 1, 0, 0, {0, 0, 12, 32}},
        {"past the line's end", 1, 1, 5, {60, 32, 72, 64}},
        {"scrolled to line 11 and column 21", 1, 20, 60, {468, 288, 480, 320}},
        {"at Large", 2, 1, 3, {72, 64, 96, 128}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        memo.zoom = std::uint8_t(r.zoom);
        memo.fontchanged();
        memo.setcursor(0, displaycol(0));
        memo.setcursor(r.line, displaycol(r.col));
        EXPECT_EQ(memo.caretrect(), r.rect);
    }
}

// Pixels of row 0's first cell that are not white, as a picture row by row.
std::vector<TPoint> inked(const TBitmap& b, int cellw, int lineh, TColor paper = clWhite) {
    std::vector<TPoint> out;
    for (int y = 0; y < lineh; ++y)
        for (int x = 0; x < cellw; ++x)
            if (b.pixel(x, y) != paper) out.push_back({x, y});
    return out;
}

TEST_F(view, CaretIsAnUnderlineOrABar) {
    for (int z : {1, 2}) {
        SCOPED_TRACE(z);
        memo.zoom = std::uint8_t(z);
        memo.fontchanged();
        window.backing.SetSize(window.ClientWidth(), window.ClientHeight());
        memo.thaikbd = false;
        memo.showcaret();
        auto underline = inked(window.backing, memo.cellw, memo.lineh);
        // One row of 11 pixels at z = 1, two rows of 22 at z = 2. The count comes first because
        // the loop below would pass on an empty list.
        ASSERT_EQ(int(underline.size()), z * (12 * z - z));
        for (auto p : underline) {
            EXPECT_GE(p.y, 27 * z - 1 - z / 2);
            EXPECT_LE(p.y, 27 * z - 1);
        }
        memo.hidecaret();
        EXPECT_TRUE(inked(window.backing, memo.cellw, memo.lineh).empty());

        memo.thaikbd = true;
        memo.showcaret();
        auto bar = inked(window.backing, memo.cellw, memo.lineh);
        // One column of 26 pixels at z = 1, two columns of 53 at z = 2.
        ASSERT_EQ(int(bar.size()), z * (27 * z - 1));
        for (auto p : bar) EXPECT_LT(p.x, z);
        memo.hidecaret();
        EXPECT_TRUE(inked(window.backing, memo.cellw, memo.lineh).empty());
        memo.thaikbd = false;
    }
}

TEST_F(view, HidingTheCaretAtASelectionStartPaintsTheSelectionColour) {
    // The caret is drawn before anything is selected, so hidecaret has to go by the selection as
    // it stands when it is called.
    memo.showcaret();
    // A backward selection of five cells, the caret at its moving end.
    memo.selactive = true;
    memo.anchorline = memo.endline = 0;
    memo.anchorcol = displaycol(5);
    memo.anchorpos = textoffset(5);
    memo.endcol = displaycol(0);
    memo.endpos = textoffset(0);
    memo.hidecaret();
    auto cells = inked(window.backing, memo.cellw, memo.lineh);
    ASSERT_FALSE(cells.empty());
    for (auto p : cells) EXPECT_EQ(window.backing.pixel(p.x, p.y), clYellow);
    EXPECT_EQ(window.Canvas().Pen.Color, clBlack);
}

} // namespace
} // namespace kanokpad::testing
