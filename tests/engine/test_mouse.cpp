// The mouse: where a press puts the caret, left-drag selection, and the right button's word
// selection and drag-copy; the caret, selection, clipboard and lines they leave.
#include "lines.h"
#include "screenfixture.h"
#include <vector>

namespace kanokpad::testing {
namespace {

using lines_t = std::vector<std::string>;

// Plays presses, moves and releases into the memo's mouse handlers and checks the caret,
// selection, text, clipboard and pointer shape. Points are client pixels of the visible view, so
// the line and column hit also depend on topline and leftcol. A left press places the caret, the
// first move with the button held sets the anchor there, and later moves carry the end along. A
// right press on a word selects it and sets dragmove; the release then keeps the word selected or
// inserts a copy where the pointer is. The order press, move, release therefore matters in each
// test.
const TShiftState left{ssLeft}, right{ssRight}, both{ssLeft, ssRight}, nobutton{};

class mouse : public screentest {
  protected:
    // The middle of a visible cell, in client pixels.
    int x(int col) const { return col * memo.cellw + memo.cellw / 2; }
    // Rows count from the top of the view, not of the document: row 2 gives 2 * 32 + 16 = 80,
    // whatever topline is.
    int y(int row) const { return row * memo.lineh + memo.lineh / 2; }

    // The state passed along names the buttons down after the event, so a press includes its own
    // button and the release of a sole button has none.
    void down(TMouseButton b, TShiftState s, int px, int py) { memo.mousedown(b, s, px, py); }
    void move(TShiftState s, int px, int py) { memo.mousemove(s, px, py); }
    void up(TMouseButton b, TShiftState s, int px, int py) { memo.mouseup(b, s, px, py); }
    // A press and a release of one button at one cell, as a click.
    void click(TMouseButton b, int row, int col) {
        const TShiftState held = b == mbLeft ? left : b == mbRight ? right : TShiftState{ssMiddle};
        down(b, held, x(col), y(row));
        up(b, nobutton, x(col), y(row));
    }
    // A right press on one cell, the pointer moved to another, released there.
    void rightdrag(int row1, int col1, int row2, int col2) {
        down(mbRight, right, x(col1), y(row1));
        move(right, x(col2), y(row2));
        up(mbRight, nobutton, x(col2), y(row2));
    }

    std::pair<int, int> at() const { return {memo.curline, memo.curcol.v}; }
    // anchor column, end column on the anchor's line, or "none".
    std::string selection() const {
        if (!memo.selactive) return "none";
        // The anchor comes first even when the drag went backwards, so "1:3-0:2" means that the
        // end lies before the anchor.
        return std::to_string(memo.anchorline) + ":" + std::to_string(memo.anchorcol.v) + "-" +
               std::to_string(memo.endline) + ":" + std::to_string(memo.endcol.v);
    }
    lines_t text() const { return linesof(memo.lines); }
};

TEST_F(mouse, APressOfAnyButtonPlacesTheCaret) {
    struct row {
        const char* what;
        TMouseButton button;
        int px, py; // pixels; cells of the view below
        int line, col;
    };
    const int cw = 12, lh = 32;
    // Pixel 472 falls in column 472 / 12 = 39 and pixel 248 in row 248 / 32 = 7, both cut off by
    // the window's edge; the caret goes to the last whole ones, column 38 and row 6. Pixel 31 of a
    // row still belongs to that row. The caret may land past the end of a line or below the text.
    const row rows[] = {
        {"on a letter", mbLeft, 1 * cw + 3, 0 * lh + 3, 0, 1},
        {"beyond the end of a line", mbLeft, 6 * cw, 0, 0, 6},
        {"below the last line", mbLeft, 2 * cw, 3 * lh, 3, 2},
        {"in the partly visible last row and column", mbLeft, 474 - 2, 250 - 2, 6, 38},
        {"the right button off any word", mbRight, 8 * cw, 1 * lh, 1, 8},
        {"the middle button", mbMiddle, 1 * cw, 1 * lh + 31, 1, 1},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        load({"abc", "de"});
        TShiftState held = r.button == mbLeft    ? left
                           : r.button == mbRight ? right
                                                 : TShiftState{ssMiddle};
        down(r.button, held, r.px, r.py);
        EXPECT_EQ(at(), std::make_pair(r.line, r.col));
        up(r.button, nobutton, r.px, r.py);
        // A release with no move in between leaves the caret where the press put it and starts no
        // selection.
        EXPECT_EQ(at(), std::make_pair(r.line, r.col));
        EXPECT_EQ(selection(), "none");
        EXPECT_EQ(text(), (lines_t{"abc", "de"}));
        EXPECT_FALSE(memo.modified);
        EXPECT_EQ(window.cursor, crIBeam);
        EXPECT_EQ(stalecells(), "");
    }
}

TEST_F(mouse, APressDropsTheSelectionAndNeverScrolls) {
    load(lines_t(30, "line"));
    caret(20, 2); // the view scrolls down
    const int top = memo.topline;
    ASSERT_GT(top, 0);
    select(20, 0, 20, 3);
    down(mbLeft, left, x(1), y(0));
    EXPECT_EQ(selection(), "none");
    // The press on row 0 hits line top, which is already in view, so the caret goes there with no
    // scrolling.
    EXPECT_EQ(at(), std::make_pair(top, 1));
    EXPECT_EQ(memo.topline, top);
    EXPECT_EQ(stalecells(), "");
}

TEST_F(mouse, ALeftDragSelects) {
    load({"abcdef", "ghijkl"});
    down(mbLeft, left, x(1), y(0));
    move(left, x(3), y(0)); // the first move anchors at the press; the caret stays
    EXPECT_EQ(selection(), "0:1-0:1");
    EXPECT_EQ(at(), std::make_pair(0, 1));
    // The anchor is already set at column 1, so this move carries just the end. Columns 1 to 4
    // hold "bcd", as the end column itself is not included.
    move(left, x(4), y(0));
    up(mbLeft, nobutton, x(4), y(0));
    EXPECT_EQ(selection(), "0:1-0:4");
    EXPECT_EQ(at(), std::make_pair(0, 4));
    EXPECT_EQ(memo.selectedtext(), "bcd");
    EXPECT_EQ(stalecells(), "");
    // Back over the anchor and onto the next line.
    down(mbLeft, left, x(3), y(1));
    move(left, x(3), y(1));
    move(left, x(2), y(0));
    EXPECT_EQ(selection(), "1:3-0:2");
    EXPECT_EQ(stalecells(), "");
}

TEST_F(mouse, ADragOutsideTheViewStopsAtItsEdges) {
    load(lines_t(30, "some text here"));
    // Scrolls the view down, so that there are lines above it which a drag past the top edge could
    // otherwise bring in.
    caret(20, 2);
    const int top = memo.topline;
    struct row {
        const char* what;
        int px, py;
        int line, col;
    };
    // Each direction is held to the view on its own: 80 pixels above it gives the top row and
    // keeps column 3. Far below and to the right gives the last whole row and column, hence the
    // minus ones.
    const row rows[] = {
        {"above", x(3), -80, top, 3},
        {"left", -40, y(2), top + 2, 0},
        {"above and left", -5, -5, top, 0},
        {"below and right", 2000, 2000, top + memo.vislines - 1, memo.viscols - 1},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        down(mbLeft, left, x(5), y(3));
        // Sets the anchor at the pressed cell. Without it, the move outside would itself be the
        // first one, which leaves the caret where it is.
        move(left, x(5), y(3));
        move(left, r.px, r.py);
        EXPECT_EQ(at(), std::make_pair(r.line, r.col));
        EXPECT_EQ(memo.topline, top);
        EXPECT_EQ(memo.leftcol.v, 0);
        up(mbLeft, nobutton, r.px, r.py);
        EXPECT_TRUE(memo.selactive);
        EXPECT_EQ(stalecells(), "");
    }
}

TEST_F(mouse, APressAtTheFarEndOfTheScrollRangeKeepsTheCaretWithinItsLimits) {
    // Whole rows and columns exactly, so the limits below can be worked out without a cut-off cell
    // at the edge.
    window.setclientsize(480, 320); // 10 whole rows and 40 whole columns
    memo.resize();
    load({"a", "b", "c"});
    window.vert.SetPosition(window.vert.Max());
    window.horz.SetPosition(window.horz.Max());
    repaint();
    ASSERT_EQ(memo.topline, 4);
    ASSERT_EQ(memo.leftcol.v, 1024);
    down(mbLeft, left, x(39), y(9));
    EXPECT_EQ(at(), std::make_pair(3 + 10 - 1, 40 + 1022));
}

TEST_F(mouse, AWordPastTheCaretsLastColumnIsSelectedWholeAndTheCaretStopsThere) {
    const int last = memo.lastcaretcol().v;
    // The six letters take the columns from last - 2 to last + 3, so the word's end lies beyond
    // any column the caret can have.
    load({std::string(std::size_t(last - 2), ' ') + "abcdef"}); // a word from last - 2 on
    // Scrolls to the right until the word is in view, so that the press at the right edge of the
    // view hits it.
    caret(0, last);
    down(mbRight, right, x(memo.viscols - 1), y(0));
    EXPECT_EQ(memo.selectedtext(), "abcdef");
    // The caret would go to the word's end, last + 4, but is held at last. The selection is not
    // shortened with it, and the release below still finds the pointer on the word.
    EXPECT_EQ(at(), std::make_pair(0, last));
    up(mbRight, nobutton, x(memo.viscols - 1), y(0));
    EXPECT_EQ(memo.selectedtext(), "abcdef");
    EXPECT_EQ(at(), std::make_pair(0, last));
}

TEST_F(mouse, MovesWithoutTheLeftButtonAloneDoNothing) {
    load({"abcdef"});
    for (TShiftState held : {right, both, nobutton, TShiftState{ssLeft, ssMiddle, ssShift}}) {
        down(mbLeft, left, x(1), y(0));
        move(held, x(1), y(0));
        move(held, x(4), y(0));
        // What counts is the state passed with the move, not the button pressed earlier: each pass
        // presses the left button, yet a move that reports none, or the right one as well, does
        // not select. The middle button or Shift makes no difference.
        const bool selects = held.contains(ssLeft) && !held.contains(ssRight);
        EXPECT_EQ(selection(), selects ? "0:1-0:4" : "none");
        EXPECT_EQ(at(), std::make_pair(0, selects ? 4 : 1));
    }
}

TEST_F(mouse, ARightPressSelectsTheWordUnderIt) {
    // Five bytes in three cells, so in the table this word runs from column 2 to 5 although all
    // five bytes are selected.
    const std::string thai = "\xA1\xD4\xE8\xA2\xC1"; // three cells, two marks on the first
    struct row {
        const char* what;
        std::string line;
        int col;
        std::string selected; // empty: no selection, the caret stays where pressed
        int anchor, end;
    };
    // Letters, digits, the underscore and the star make up a word; a blank, a comma or an
    // exclamation mark ends it. The end is the column after the last letter: "1_2*a" fills columns
    // 2 to 6 and ends at 7, where the "!" stands.
    const row rows[] = {
        {"the third letter of the second word", "ab cdef gh", 5, "cdef", 3, 7},
        {"the first letter of a word", "ab cdef", 3, "cdef", 3, 7},
        {"the last letter of the line", "ab cdef", 6, "cdef", 3, 7},
        {"a word at the start", "ab cdef", 0, "ab", 0, 2},
        {"digits, underscore and star", "x 1_2*a!", 4, "1_2*a", 2, 7},
        {"a Thai word with its marks", "a " + thai + " b", 3, thai, 2, 5},
        {"a space", "ab cd", 2, "", 0, 0},
        {"punctuation", "ab,cd", 2, "", 0, 0},
        {"beyond the end", "ab", 4, "", 0, 0},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        load({r.line});
        down(mbRight, right, x(r.col), y(0));
        if (r.selected.empty()) {
            EXPECT_EQ(selection(), "none");
            EXPECT_EQ(at(), std::make_pair(0, r.col));
            // With no word under the pointer the right press acts as a plain one: it moves the
            // caret and arms no drag, so the release has nothing to insert.
            EXPECT_FALSE(memo.dragmove);
            EXPECT_EQ(window.cursor, crIBeam);
        } else {
            EXPECT_EQ(selection(), "0:" + std::to_string(r.anchor) + "-0:" + std::to_string(r.end));
            EXPECT_EQ(memo.selectedtext(), r.selected);
            EXPECT_EQ(at(), std::make_pair(0, r.end));
            // Set by the press itself, before any move, and shown by the drag pointer. The release
            // ends both, even on the pressed cell.
            EXPECT_TRUE(memo.dragmove);
            EXPECT_EQ(window.cursor, crDrag);
        }
        EXPECT_EQ(stalecells(), "");
        up(mbRight, nobutton, x(r.col), y(0));
        EXPECT_EQ(window.cursor, crIBeam);
        EXPECT_FALSE(memo.dragmove);
    }
}

TEST_F(mouse, ARightPressBelowTheLastLineOrWithTheLeftButtonSelectsNothing) {
    load({"abc"});
    down(mbRight, right, x(1), y(2));
    EXPECT_EQ(selection(), "none");
    // There is no word to look for below the last line, but the caret still goes there.
    EXPECT_EQ(at(), std::make_pair(2, 1));
    // With the left button also down, the right press selects no word and arms no drag, although
    // the pointer is on "abc".
    down(mbRight, both, x(1), y(0));
    EXPECT_EQ(selection(), "none");
    EXPECT_FALSE(memo.dragmove);
}

TEST_F(mouse, ReleasingTheRightButtonOnTheWordKeepsItSelected) {
    // On the word's first column, inside it, and on the column just after it.
    for (int col : {3, 5, 7}) {
        load({"ab cdef gh"});
        // Known contents show that a release on the word does not copy it to the clipboard.
        window.clipboard.SetAsText("kept");
        rightdrag(0, 4, 0, col);
        // The word fills columns 3 to 6, and column 7, just after it, still counts as on the word.
        // A drop there would put the copy directly behind the original.
        EXPECT_EQ(selection(), "0:3-0:7") << col;
        EXPECT_EQ(at(), std::make_pair(0, 7));
        EXPECT_EQ(text(), lines_t{"ab cdef gh"});
        EXPECT_EQ(window.clipboard.text, "kept");
        EXPECT_EQ(window.cursor, crIBeam);
        EXPECT_EQ(stalecells(), "") << col;
    }
}

TEST_F(mouse, ReleasingTheRightButtonElsewhereDropsACopy) {
    struct row {
        const char* what;
        lines_t before;
        int row1, col1, row2, col2;
        lines_t after;
    };
    // The original word stays, so this is a copy and not a move. Dropped at column 1 of "gh",
    // "cdef" gives "gcdefh". At column 4 of the same line, "ab" first gets two filling blanks
    // before it and one blank after it; below the document, the lines in between are added empty.
    // Inside or before existing text no blank is added.
    const row rows[] = {
        {"onto another line", {"ab cdef", "gh"}, 0, 4, 1, 1, {"ab cdef", "gcdefh"}},
        {"beyond the end of another line", {"ab cdef", "gh"}, 0, 0, 1, 4, {"ab cdef", "gh  ab "}},
        {"below the document", {"ab cdef"}, 0, 5, 2, 0, {"ab cdef", "", "cdef "}},
        {"before the word on its line", {"ab cdef"}, 0, 4, 0, 1, {"acdefb cdef"}},
        {"after the word on its line", {"ab cdef gh"}, 0, 0, 0, 8, {"ab cdef abgh"}},
        {"a Thai word",
         {"\xA1\xD4\xE8\xA2", "x"},
         0,
         1,
         1,
         0,
         {"\xA1\xD4\xE8\xA2", "\xA1\xD4\xE8\xA2x"}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        load(r.before);
        down(mbRight, right, x(r.col1), y(r.row1));
        // Taken before the release, which leaves no selection to read it from.
        const std::string word = memo.selectedtext();
        // Moving with the right button held changes neither caret nor selection.
        const auto armed = std::make_pair(selection(), at());
        move(right, x(r.col2), y(r.row2));
        EXPECT_EQ(std::make_pair(selection(), at()), armed);
        up(mbRight, nobutton, x(r.col2), y(r.row2));
        EXPECT_EQ(text(), r.after);
        // The clipboard gets the bare word, without the blank that the text gets after a copy
        // dropped past the end.
        EXPECT_EQ(window.clipboard.text, word);
        EXPECT_EQ(at(), std::make_pair(r.row2, r.col2)); // before the inserted copy
        EXPECT_EQ(selection(), "none");
        EXPECT_FALSE(memo.dragmove);
        EXPECT_EQ(window.cursor, crIBeam);
        EXPECT_TRUE(memo.modified);
        EXPECT_EQ(stalecells(), "");
    }
}

TEST_F(mouse, APressOfAnotherButtonLeavesTheDragArmed) {
    load({"ab cdef", "gh"});
    down(mbRight, right, x(4), y(0));
    // The right button is still down, so the state names both. The press drops the word's
    // selection but leaves dragmove set.
    down(mbLeft, both, x(0), y(1));
    EXPECT_EQ(selection(), "none");
    EXPECT_TRUE(memo.dragmove);
    // No selection: the releases change nothing and the drag stays armed until one finds a
    // selection again.
    up(mbLeft, right, x(0), y(1));
    up(mbRight, nobutton, x(0), y(1));
    EXPECT_TRUE(memo.dragmove);
    // The right release was at the start of "gh", away from the word, and still inserted nothing,
    // because no selection was left to copy.
    EXPECT_EQ(text(), (lines_t{"ab cdef", "gh"}));
}

TEST_F(mouse, ADoubleClickSelectsNothing) {
    load({"ab cdef"});
    click(mbLeft, 0, 4);
    // The second press of the pair carries ssDouble. The pointer is on "cdef", so a word selected
    // by the double click would show here.
    down(mbLeft, TShiftState{ssLeft, ssDouble}, x(4), y(0));
    up(mbLeft, nobutton, x(4), y(0));
    EXPECT_EQ(selection(), "none");
    EXPECT_EQ(at(), std::make_pair(0, 4));
}

} // namespace
} // namespace kanokpad::testing
