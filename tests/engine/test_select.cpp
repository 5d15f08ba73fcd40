// The selection: its ends, its span and text, and which cells each step repaints.
#include "enginefixture.h"
#include "screenfixture.h"
#include <vector>

namespace kanokpad::testing {
namespace {

class selection : public enginetest {
  protected:
    void caret(int line, int col) { memo.curline = line, memo.curcol = displaycol(col); }
    void extendto(int line, int col) {
        caret(line, col);
        memo.extendselection();
    }
    textoffset start{-1};
    std::int32_t length = -1;
    bool span() { return memo.selectionspan(start, length); }
    // Whether the caret row's cell at column c shows the selection colour.
    bool highlighted(int row, int c) {
        return window.backing.pixel(c * memo.cellw + 5, row * memo.lineh + 2) == clYellow;
    }
};

TEST_F(selection, WithinOneLine) {
    setlines({"abcde"});
    caret(0, 2);
    memo.beginselection();
    extendto(0, 5);
    EXPECT_TRUE(span());
    EXPECT_EQ(start.v, 2);
    EXPECT_EQ(length, 3);
    EXPECT_EQ(memo.selectedtext(), "cde");
    // Past the line's end the moving end stays at the end.
    extendto(0, 9);
    EXPECT_EQ(memo.endcol.v, 5);
    EXPECT_TRUE(span());
    EXPECT_EQ(length, 3);
}

TEST_F(selection, AcrossLines) {
    setlines({"abcde", "fghij"});
    caret(0, 2);
    memo.beginselection();
    extendto(1, 2);
    EXPECT_TRUE(span());
    EXPECT_EQ(start.v, 2);
    EXPECT_EQ(length, 7);
    EXPECT_EQ(memo.selectedtext(), "");
    // Up to the start of the next line counts as up to the end of this one.
    extendto(1, 0);
    EXPECT_EQ(memo.selectedtext(), "cde");
}

TEST_F(selection, MarksOfTheLastCellAreIncluded) {
    setlines({"\xA1\xE8\xA2\xD4\xE8\xA3"});
    caret(0, 0);
    memo.beginselection();
    extendto(0, 2);
    EXPECT_EQ(memo.selectedtext(), "\xA1\xE8\xA2\xD4\xE8");
}

TEST_F(selection, ShrinksThenFlipsRepaintingOnlyWhatChanges) {
    setlines({"abcde"});
    caret(0, 2);
    memo.beginselection();
    extendto(0, 5);
    for (int c : {2, 3, 4}) EXPECT_TRUE(highlighted(0, c)) << c;
    EXPECT_FALSE(highlighted(0, 1));
    extendto(0, 2);
    EXPECT_FALSE(span());
    for (int c : {2, 3, 4}) EXPECT_FALSE(highlighted(0, c)) << c;
    extendto(0, 1);
    EXPECT_EQ(memo.anchorcol.v, 2);
    EXPECT_EQ(memo.endcol.v, 1);
    EXPECT_TRUE(highlighted(0, 1));
    EXPECT_FALSE(highlighted(0, 2));
    // A forward selection flipped in one step: the old part plain, the new part highlighted.
    extendto(0, 5);
    extendto(0, 0);
    for (int c : {0, 1}) EXPECT_TRUE(highlighted(0, c)) << c;
    for (int c : {2, 3, 4}) EXPECT_FALSE(highlighted(0, c)) << c;
    memo.cancelselection();
    for (int c : {0, 1}) EXPECT_FALSE(highlighted(0, c)) << c;
}

TEST_F(selection, SelectAllRunsBackwardFromTheEnd) {
    setlines({"one", "two", "three"});
    memo.selectall();
    EXPECT_EQ(memo.anchorpos.v, std::int32_t(memo.lines.Text().size()));
    EXPECT_EQ(memo.endpos.v, 0);
    EXPECT_EQ(memo.curline, 0);
    EXPECT_EQ(memo.curcol.v, 0);
    EXPECT_TRUE(span());
    EXPECT_EQ(start.v, 0);
    EXPECT_EQ(length, memo.anchorpos.v);
    EXPECT_TRUE(highlighted(1, 10));
}

TEST_F(selection, BelowTheLastLineAnchorsAtTheEnd) {
    setlines({"ab"});
    caret(4, 3);
    memo.beginselection();
    EXPECT_EQ(memo.anchorline, 1);
    EXPECT_EQ(memo.anchorcol.v, 0);
    EXPECT_EQ(memo.anchorpos.v, 4);
    // Beginning again keeps the anchor.
    caret(0, 0);
    memo.beginselection();
    EXPECT_EQ(memo.anchorpos.v, 4);
}

// What the screen shows of a selection, against a repaint of the whole view.
class selectionscreen : public screentest {};

// A selection that scrolls its start out of the view: the rows that come into view are
// highlighted from their first column, at either size and with only one row visible.
TEST_F(selectionscreen, HighlightsTheRowsThatComeIntoView) {
    struct row {
        const char* what;
        TKey key;
        TShiftState shift;
        int zoom, height;
    };
    const row rows[] = {
        {"Shift+PgDn", vk::Next, {ssShift}, 1, 250},
        {"Ctrl+Shift+Down", vk::Down, {ssShift, ssCtrl}, 1, 250},
        {"Ctrl+Shift+End", vk::End, {ssShift, ssCtrl}, 1, 250},
        {"Shift+PgDn at Large", vk::Next, {ssShift}, 2, 250},
        {"Shift+Down with one row at Large", vk::Down, {ssShift}, 2, 100},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        window.setclientsize(474, r.height);
        memo.zoom = r.zoom;
        memo.fontchanged();
        memo.cancelselection();
        load(std::vector<std::string>(10, "abcdefghij"));
        caret(0, 5);
        repaint(); // the view is back at the top, as the next key finds it
        TKey key = r.key;
        memo.keydown(key, r.shift);
        ASSERT_GT(memo.topline, 0);
        EXPECT_EQ(stalecells(), "");
        EXPECT_EQ(window.backing.pixel(memo.cellw / 2, 2), clYellow);
    }
}

// Tab moves the caret off a selection without dropping it; the caret is then erased in the
// colour of the cell it stands on, not in the selection's for a backward selection.
TEST_F(selectionscreen, TheCaretIsErasedInItsCellsColour) {
    load({"abcdefghij"});
    select(0, 3, 0, 1);
    TKey tab = vk::Tab;
    for (bool thai : {false, true}) {
        SCOPED_TRACE(thai);
        memo.keydown(tab, {});
        ASSERT_TRUE(memo.selactive);
        memo.togglekeyboard();
        EXPECT_EQ(stalecells(), "");
    }
}

} // namespace
} // namespace kanokpad::testing
