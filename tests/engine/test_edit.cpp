// Line editing through the keys: Ctrl+Enter, Ctrl+Delete, Ctrl+Y, Ctrl+N, Backspace and
// Delete; the lines and caret they leave, and that the screen shows them.
#include "lines.h"
#include "screenfixture.h"
#include <vector>

namespace kanokpad::testing {
namespace {

// A consonant, an upper vowel, a tone mark and another consonant: three bytes in one cell.
const std::string cell3 = "\xA1\xD4\xE8";
// ka is also the base byte of cell3, so what is left of that cell once its marks are deleted can
// be written with it.
const std::string ka = "\xA1", kha = "\xA2";

// Keys go straight to the engine's keydown. The lines and the caret come back as plain values, so
// that a whole result can be compared at once and printed when it differs.
class edit : public screentest {
  protected:
    void press(TKey key, TShiftState shift = {}) { memo.keydown(key, shift); }
    lines_t text() const { return linesof(memo.lines); }
    std::pair<int, int> at() const { return {memo.curline, memo.curcol.v}; }
};

// One command as a before and after pair. Columns are display cells, not bytes, and a caret line
// equal to the number of lines, or greater, means a place below the text.
struct editcase {
    const char* what;
    std::vector<std::string> before;
    int line, col;
    TKey key;
    TShiftState shift;
    std::vector<std::string> after;
    int toline, tocol;
    bool changes; // whether the list reports a change (and the document becomes modified)
};

const TShiftState ctrl{ssCtrl}, none{};

// clang-format off
const editcase cases[] = {
    {"split drops the space before the split", {"ab cd"}, 0, 3, vk::Return, ctrl, {"ab", "cd"}, 1, 0, true},
    {"split keeps the spaces after it", {"ab  cd"}, 0, 3, vk::Return, ctrl, {"ab", " cd"}, 1, 0, true},
    {"split at a mark cell", {ka + cell3 + kha}, 0, 1, vk::Return, ctrl, {ka, cell3 + kha}, 1, 0, true},
    {"split at the end inserts an empty line", {"ab  ", "x"}, 0, 4, vk::Return, ctrl, {"ab  ", "", "x"}, 1, 0, true},
    {"split beyond the end", {"ab"}, 0, 7, vk::Return, ctrl, {"ab", ""}, 1, 0, true},
    {"split below the last line", {"ab"}, 2, 1, vk::Return, ctrl, {"ab"}, 2, 1, false},
    {"Ctrl+Delete", {"a", "b", "c"}, 1, 3, vk::Delete, ctrl, {"a", "c"}, 1, 3, true},
    {"Ctrl+Y on the last line", {"a", "b"}, 1, 0, 'Y', ctrl, {"a"}, 1, 0, true},
    {"Ctrl+Y on the only line", {"abc"}, 0, 2, 'Y', ctrl, {""}, 0, 2, true},
    {"Ctrl+Y below the last line", {"abc"}, 1, 0, 'Y', ctrl, {"abc"}, 1, 0, false},
    {"Ctrl+N", {"a", "b", "c"}, 2, 5, 'N', ctrl, {"a", "b", "", "c"}, 2, 5, true},
    {"Ctrl+N below the last line", {"a"}, 1, 0, 'N', ctrl, {"a"}, 1, 0, false},
    {"Backspace takes a cell with its marks", {ka + cell3 + kha}, 0, 2, vk::Back, none, {ka + kha}, 0, 1, true},
    {"Backspace beyond the end only moves", {"ab"}, 0, 5, vk::Back, none, {"ab"}, 0, 4, true},
    {"Shift+Backspace", {"abc"}, 0, 3, vk::Back, TShiftState{ssShift}, {"ab"}, 0, 2, true},
    {"Backspace at the start of the document", {"ab"}, 0, 0, vk::Back, none, {"ab"}, 0, 0, false},
    {"Backspace below the last line", {"ab"}, 1, 1, vk::Back, none, {"ab"}, 1, 1, false},
    {"Backspace joins to the end of the line above", {"x", "y", ka + "\xE8" + "bcd", "ef"}, 3, 0, vk::Back, none,
     {"x", "y", ka + "\xE8" + "bcdef"}, 2, 4, true},
    {"the join keeps the trailing spaces above", {"ab  ", "cd"}, 1, 0, vk::Back, none, {"ab  cd"}, 0, 4, true},
    {"joined lines of exactly 1024 bytes", {std::string(1000, 'a'), std::string(24, 'b')}, 1, 0, vk::Back, none,
     {std::string(1000, 'a') + std::string(24, 'b')}, 0, 1000, true},
    {"a join over 1024 bytes is ignored", {std::string(1000, 'a'), std::string(25, 'b')}, 1, 0, vk::Back, none,
     {std::string(1000, 'a'), std::string(25, 'b')}, 1, 0, false},
    {"Delete takes the tone mark first", {cell3 + kha}, 0, 0, vk::Delete, none, {ka + "\xD4" + kha}, 0, 0, true},
    {"Delete takes a plain cell", {"abc"}, 0, 1, vk::Delete, none, {"ac"}, 0, 1, true},
    {"Delete at the end does nothing", {"ab", "cd"}, 0, 2, vk::Delete, none, {"ab", "cd"}, 0, 2, false},
    {"Delete below the last line", {"ab"}, 1, 0, vk::Delete, none, {"ab"}, 1, 0, false},
};
// clang-format on

TEST_F(edit, Commands) {
    for (const editcase& c : cases) {
        SCOPED_TRACE(c.what);
        // One memo serves all the cases, and those with the caret near column 1000 can leave the
        // view scrolled. Starting from the top left keeps a case independent of the one before it.
        memo.topline = 0;
        memo.leftcol = displaycol(0);
        load(c.before);
        memo.setcursor(c.line, displaycol(c.col));
        // Brings the screen up to date with the caret and text before the key, so a stale cell
        // found afterwards is one that the key failed to redraw.
        repaint();
        TKey key = c.key;
        press(key, c.shift);
        EXPECT_EQ(text(), c.after);
        EXPECT_EQ(at(), std::make_pair(c.toline, c.tocol));
        // This follows the list's report, not a comparison of the text: Backspace from column 5 to
        // 4 beyond the end of "ab" leaves the line as it was and still counts as a change.
        EXPECT_EQ(memo.modified, c.changes);
        EXPECT_EQ(stalecells(), "");
    }
}

// A key drops the blanks at the end of the line it types on; control bytes among them showed
// cells of their own, which go from the screen too.
TEST_F(edit, TypingThatDropsControlBytesRedrawsTheirCells) {
    struct row {
        const char* what;
        std::string line;
        int col;
        char key;
        std::string after;
    };
    // Neither key adds anything to the line. The space typed at column 8 would itself be a
    // trailing blank, and the mark is not put on z, yet both drop the control byte, so the line
    // gets shorter and its old cells must be cleared.
    const row rows[] = {
        {"a space beyond the end", "a\x11", 8, ' ', "a"},
        {"a mark that does not stack", "z\x10 ", 1, '\xE8', "z"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        load({r.line});
        caret(0, r.col);
        memo.keypress(r.key);
        EXPECT_EQ(text(), std::vector<std::string>{r.after});
        EXPECT_EQ(stalecells(), "");
    }
}

TEST_F(edit, DeleteTakesACellApartFromTheTop) {
    load({cell3 + kha});
    // Each Delete at column 0 takes the last byte of the cell: first E8, then D4, then the base.
    // The caret stays put, and kha moves into column 0 only after the third press.
    const std::vector<std::string> steps = {ka + "\xD4" + kha, ka + kha, kha};
    for (const auto& expected : steps) {
        press(vk::Delete);
        EXPECT_EQ(memo.lines[0], expected);
        EXPECT_EQ(stalecells(), "");
    }
}

TEST_F(edit, BackspaceAtTheLeftEdgeScrollsBack) {
    load({"abcdefghij"});
    caret(0, memo.viscols); // the view scrolls one column right
    caret(0, 1);
    // Checks the setup: column 1 must be the left edge of the view, or the Backspace below would
    // have nothing to scroll.
    ASSERT_EQ(memo.leftcol.v, 1);
    // Removes the a in column 0 and moves the caret there. That column is left of the view, so
    // leftcol has to fall to 0 and the whole row is drawn anew.
    press(vk::Back);
    EXPECT_EQ(memo.leftcol.v, 0);
    EXPECT_EQ(at(), std::make_pair(0, 0));
    EXPECT_EQ(memo.lines[0], "bcdefghij");
    EXPECT_EQ(stalecells(), "");
}

TEST_F(edit, SplitAndJoinScrollTheCaretIntoView) {
    load(std::vector<std::string>(12, "line"));
    const int last = memo.vislines - 1;
    caret(last, 2);
    // The caret is on the last visible row, so the new line begins one row below the view and
    // topline must go from 0 to 1.
    press(vk::Return, {ssCtrl});
    EXPECT_EQ(memo.topline, 1);
    EXPECT_EQ(memo.lines[last], "li");
    EXPECT_EQ(memo.lines[last + 1], "ne");
    EXPECT_EQ(stalecells(), "");

    caret(1, 0); // row 0 of the view: the join scrolls it up one line
    press(vk::Back);
    EXPECT_EQ(at(), std::make_pair(0, 4));
    EXPECT_EQ(memo.topline, 0);
    EXPECT_EQ(memo.lines[0], "lineline");
    EXPECT_EQ(stalecells(), "");
}

TEST_F(edit, DeleteWithASelectionRemovesItAndNothingElse) {
    load({"abcdef"});
    select(0, 1, 0, 4);
    press(vk::Delete);
    // The selection is bcd. A Delete that went on to take the cell at the caret as well would
    // leave "af".
    EXPECT_EQ(memo.lines[0], "aef");
    EXPECT_EQ(at(), std::make_pair(0, 1));
    EXPECT_FALSE(memo.selactive);
    EXPECT_EQ(stalecells(), "");
}

TEST_F(edit, BackspaceAndCtrlKeysDropTheSelectionFirst) {
    load({"abcdef", "ghi"});
    // The second round works on the result of the first. Backspace drops the selection and takes
    // only the d before the caret at column 4, giving "abcef"; Ctrl+N then puts an empty line
    // above it.
    for (TKey key : {TKey(vk::Back), TKey('N')}) {
        select(0, 1, 0, 4);
        press(key, key == vk::Back ? none : ctrl);
        EXPECT_FALSE(memo.selactive);
        EXPECT_EQ(stalecells(), "") << key;
    }
    EXPECT_EQ(text(), (std::vector<std::string>{"", "abcef", "ghi"}));
}

} // namespace
} // namespace kanokpad::testing
