// Key dispatch: caret movement, word motion, paging, Tab, and the keyboard selection.
#include "enginefixture.h"

namespace kanokpad::testing {
namespace {

// Presses keys through the memo's keydown and checks the caret, the top line, the selection and
// the text left behind. The caret is a line and a display column and is not bound to the text: it
// may stand past the end of a line or below the last one, and several cases start or end there. A
// test first sets the text, then the caret, then presses, since the result depends on both and,
// for paging and scrolling, on topline too.
class keys : public enginetest {
  protected:
    keys() : enginetest(480, 320) {} // 10 rows of 40 cells
    void press(TKey key, TShiftState shift = {}) { memo.keydown(key, shift); }
    void caret(int line, int col) { memo.setcursor(line, displaycol(col)); }
    std::pair<int, int> at() const { return {memo.curline, memo.curcol.v}; }
};

TEST_F(keys, PlainMovement) {
    setlines({"abc"});
    struct row {
        int line, col;
        TKey key;
        int toline, tocol;
    };
    // Tab goes to the next multiple of 8, so 7 gives 8 and 8 gives 16. Right passes the end of the
    // text, Down goes below the last line, and End on a line without text goes to column 0.
    const row rows[] = {
        {0, 3, vk::End, 0, 3},    {0, 3, vk::Right, 0, 4}, {0, 3, vk::Home, 0, 0},
        {0, 0, vk::Left, 0, 0},   {0, 0, vk::Up, 0, 0},    {0, 2, vk::Down, 1, 2},
        {0, 2, vk::Return, 1, 0}, {0, 0, vk::Tab, 0, 8},   {0, 7, vk::Tab, 0, 8},
        {0, 8, vk::Tab, 0, 16},   {3, 5, vk::End, 3, 0},
    };
    for (const row& r : rows) {
        caret(r.line, r.col);
        press(r.key);
        EXPECT_EQ(at(), std::make_pair(r.toline, r.tocol))
            << r.line << "," << r.col << " key " << r.key;
    }
    // Checked once for all rows: Return and Tab moved the caret without splitting the line or
    // adding a byte.
    EXPECT_EQ(memo.lines.Count(), 1);
    EXPECT_EQ(memo.lines[0], "abc");
}

TEST_F(keys, CtrlHomeAndEnd) {
    setlines({"abc", "de", "f"});
    caret(1, 1);
    press(vk::End, {ssCtrl});
    EXPECT_EQ(at(), std::make_pair(3, 0));
    press(vk::Home, {ssCtrl});
    EXPECT_EQ(at(), std::make_pair(0, 0));
}

TEST_F(keys, WordMotion) {
    struct row {
        std::vector<std::string> text;
        int line, col;
        TKey key;
        int toline, tocol;
    };
    const row rows[] = {
        {{"ab cd"}, 0, 1, vk::Right, 0, 3},
        {{"ab cd"}, 0, 3, vk::Right, 0, 3}, // no word follows: stays
        {{"ab cd"}, 0, 4, vk::Left, 0, 3},
        {{"ab cd"}, 0, 3, vk::Left, 0, 0},
        {{"a", "", "  bc"}, 0, 0, vk::Right, 2, 2},
        {{"ab", "", "cd"}, 1, 3, vk::Left, 0, 0},
        {{"ab", "", "cd"}, 1, 3, vk::Right, 2, 0},
        // Thai marks belong to the word; columns count cells.
        {{"\xA1\xE8\xA2 \xA3"}, 0, 0, vk::Right, 0, 3},
        {{"ab"}, 5, 0, vk::Left, 0, 0},
        {{"ab"}, 5, 0, vk::Right, 5, 0},
    };
    for (const row& r : rows) {
        memo.lines.Clear();
        for (const auto& s : r.text) memo.lines.Add(s);
        caret(r.line, r.col);
        press(r.key, {ssCtrl});
        EXPECT_EQ(at(), std::make_pair(r.toline, r.tocol))
            << r.text[0] << " from " << r.line << "," << r.col << " key " << r.key;
    }
}

TEST_F(keys, Paging) {
    memo.lines.Clear();
    for (int i = 0; i < 30; ++i) memo.lines.Add("x");
    ASSERT_EQ(memo.vislines, 10);
    memo.topline = 3;
    caret(5, 0);
    press(vk::Prior);
    EXPECT_EQ(memo.topline, 0);
    EXPECT_EQ(at(), std::make_pair(0, 0));
    press(vk::Prior); // at the top: nothing
    EXPECT_EQ(memo.topline, 0);
    caret(2, 1);
    press(vk::Next);
    EXPECT_EQ(memo.topline, 9);
    EXPECT_EQ(at(), std::make_pair(11, 1));

    setlines({"1", "2", "3", "4", "5"});
    memo.topline = 0;
    caret(0, 0);
    press(vk::Next);
    // Five lines fit in the view, so there is nothing to page to and the caret stays as well.
    EXPECT_EQ(memo.topline, 0);
    EXPECT_EQ(at(), std::make_pair(0, 0));
}

TEST_F(keys, ScrollingByOneLine) {
    memo.lines.Clear();
    for (int i = 0; i < 30; ++i) memo.lines.Add("x");
    caret(4, 2);
    press(vk::Down, {ssCtrl});
    EXPECT_EQ(memo.topline, 1);
    EXPECT_EQ(at(), std::make_pair(5, 2));
    press(vk::Up, {ssCtrl});
    press(vk::Up, {ssCtrl});
    EXPECT_EQ(memo.topline, 0);
    EXPECT_EQ(at(), std::make_pair(4, 2));
}

TEST_F(keys, ShiftSelectsAndAPlainMoveDrops) {
    setlines({"abc"});
    caret(0, 0);
    press(vk::Right, {ssShift});
    press(vk::Right, {ssShift});
    EXPECT_EQ(memo.selectedtext(), "ab");
    EXPECT_EQ(at(), std::make_pair(0, 2));
    press(vk::Right);
    EXPECT_FALSE(memo.selactive);
}

TEST_F(keys, ShiftDownThenHomeSelectsToTheLineEnd) {
    setlines({"abcde", "fghij"});
    caret(0, 2);
    press(vk::Down, {ssShift});
    press(vk::Home, {ssShift});
    EXPECT_EQ(memo.selectedtext(), "cde");
    EXPECT_EQ(at(), std::make_pair(1, 0));
}

TEST_F(keys, KeysThatOnlyTouchTheSelection) {
    setlines({"abc"});
    caret(0, 0);
    press(vk::Right, {ssShift});
    press(vk::Back, {ssCtrl});
    EXPECT_FALSE(memo.selactive);
    press(vk::Prior, {ssCtrl, ssShift});
    EXPECT_TRUE(memo.selactive);
    textoffset start;
    std::int32_t length = 0;
    // An active selection may hold nothing: with the caret already on the first line, the key
    // turned selactive on, but there is no span to return.
    EXPECT_FALSE(memo.selectionspan(start, length));
    press(vk::Prior, {ssCtrl});
    EXPECT_FALSE(memo.selactive);
    EXPECT_EQ(memo.lines[0], "abc");
}

TEST_F(keys, CtrlShiftEnterSplitsTheLineAndSelectsNothing) {
    setlines({"ab  cd"});
    caret(0, 4);
    press(vk::Return, {ssCtrl, ssShift});
    EXPECT_EQ(memo.lines.Count(), 2);
    // The caret stood before "cd", and the two blanks left at the end of the first line are gone
    // after the split.
    EXPECT_EQ(memo.lines[0], "ab");
    EXPECT_EQ(memo.lines[1], "cd");
    EXPECT_FALSE(memo.selactive);
    EXPECT_EQ(at(), std::make_pair(1, 0));
}

TEST_F(keys, AltAndEscOnlyBringTheCaretBackIntoView) {
    memo.lines.Clear();
    for (int i = 0; i < 50; ++i) memo.lines.Add("x");
    caret(2, 1);
    press(vk::Right, {ssShift});
    // The bar counts in pixels, 32 to a line, and is set together with topline so that the two
    // agree.
    window.vert.SetPosition(40 * 32);
    memo.topline = 40; // scrolled away with the bar
    press(vk::Down, {ssAlt});
    // Alt+Down scrolls the view back to the caret's line but does not move the caret down.
    EXPECT_EQ(memo.topline, 2);
    EXPECT_EQ(at(), std::make_pair(2, 2));
    memo.busy = true;
    press(vk::Escape);
    // Escape clears busy and leaves the selection and the caret as they were.
    EXPECT_FALSE(memo.busy);
    EXPECT_TRUE(memo.selactive);
    EXPECT_EQ(at(), std::make_pair(2, 2));
}

} // namespace
} // namespace kanokpad::testing
