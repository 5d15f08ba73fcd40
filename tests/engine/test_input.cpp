// Typing: the bytes a key sequence leaves in the line, the composition of Thai marks, the line
// limit, the cells a keystroke redraws, and the Thai keyboard mode with its caret.
#include "data/chartables.h"
#include "enginefixture.h"
#include "lines.h"
#include <set>
#include <vector>

namespace kanokpad::testing {
namespace {

// Sends bytes to a memo one key at a time and checks the stored line, the caret and the cells
// painted. The caret is a line and a display column, and a consonant shares its column with its
// marks, while the stored line keeps each mark as a byte of its own, so byte lengths and columns
// often differ. The table tests run their cases against one memo and load the text and caret anew
// for each. The drawing tests read the canvas callback or the backing bitmap, and the last test
// reads the keyboard table without a memo.
class input : public enginetest {
  protected:
    input(int width = 480) : enginetest(width, 320) {} // 10 rows of 40 cells at 480
    // Goes byte by byte, so a mark composes with whatever the bytes before it have left beside the
    // caret, and a refused byte does not stop those after it.
    void type(std::string_view keys) {
        for (char c : keys) memo.keypress(c);
    }
    lines_t text() const { return linesof(memo.lines); }
    // The column counts cells: after a consonant, a vowel and a tone, three bytes in all, it is 1.
    std::pair<int, int> caret() const { return {memo.curline, memo.curcol.v}; }
};

// With thai set, the keys pass through the layout, so "d" stores 0xA1; without it, Thai bytes are
// given directly. Both carets may lie past the end of a line or below the last one.
struct sequence {
    const char* what;
    std::vector<std::string> before;
    int line, col;
    bool thai;
    std::string keys;
    std::vector<std::string> after;
    int toline, tocol;
};

TEST_F(input, KeySequences) {
    const std::string a = "\xA1"; // the consonant the examples build on
    // Traced: "dbj" stores A1 D4 E8, u swaps the vowel alone and gives A1 D5 E8, H displaces both
    // marks and leaves A1 E7, and the caret stays at column 1 because marks take no cell. Blanks
    // at the end of a line are not stored: a space typed at column 2 of "ab" just moves the caret
    // to 3. The gap is filled when a visible character comes, so "c" at column 5 gives "ab", three
    // spaces and "c".
    const sequence table[] = {
        // The Thai layout: d b j, then u, H and h each change the same cell.
        {"d b j", {""}, 0, 0, true, "dbj", {a + "\xD4\xE8"}, 0, 1},
        {"new vowel keeps the tone", {""}, 0, 0, true, "dbju", {a + "\xD5\xE8"}, 0, 1},
        {"MaiTaiKhu takes vowel and tone", {""}, 0, 0, true, "dbjuH", {a + "\xE7"}, 0, 1},
        {"a tone replaces MaiTaiKhu", {""}, 0, 0, true, "dbjuHh", {a + "\xE9"}, 0, 1},
        {"tone replaces tone", {""}, 0, 0, true, "djh", {a + "\xE9"}, 0, 1},
        {"vowel goes before the tone", {""}, 0, 0, true, "djh6", {a + "\xD8\xE9"}, 0, 1},
        {"vowel replaces vowel", {a + "\xD4"}, 0, 1, false, "\xD8", {a + "\xD8"}, 0, 1},
        {"MaiTaiKhu replaces a vowel", {a + "\xD4"}, 0, 1, false, "\xE7", {a + "\xE7"}, 0, 1},
        {"vowel replaces MaiTaiKhu", {a + "\xE7"}, 0, 1, false, "\xD1", {a + "\xD1"}, 0, 1},
        {"MaiTaiKhu replaces a lone tone", {a + "\xEA"}, 0, 1, false, "\xE7", {a + "\xE7"}, 0, 1},
        {"on the cell left of the caret",
         {a + "\xA2"},
         0,
         1,
         false,
         "\xE8",
         {a + "\xE8\xA2"},
         0,
         1},
        {"sara aa takes a tone", {"\xD2"}, 0, 1, false, "\xE8", {"\xD2\xE8"}, 0, 1},
        {"a space takes a mark", {"a "}, 0, 2, false, "\xD4", {"a \xD4"}, 0, 2},
        {"mark after a Latin letter", {"a"}, 0, 1, false, "\xE8", {"a"}, 0, 1},
        {"mark after a non-base", {"\xC4\xCF"}, 0, 2, false, "\xE8\xD4", {"\xC4\xCF"}, 0, 2},
        {"mark at column 0", {""}, 0, 0, false, "\xE8", {"\xE8"}, 0, 1},
        {"mark at column 0 before text", {a}, 0, 0, false, "\xD4", {"\xD4" + a}, 0, 1},
        {"mark beyond the end", {"ab"}, 0, 5, false, "\xE8", {"ab   \xE8"}, 0, 5},
        {"letter beyond the end", {"ab"}, 0, 5, false, "c", {"ab   c"}, 0, 6},
        {"space at the end", {"ab"}, 0, 2, false, " ", {"ab"}, 0, 3},
        {"space before text", {"ab"}, 0, 1, false, " ", {"a b"}, 0, 2},
        {"typing trims what a file left", {"ab \t  "}, 0, 0, false, "c", {"cab"}, 0, 1},
        {"a space among blanks trims them all", {"ab      \x01"}, 0, 6, false, " ", {"ab"}, 0, 7},
        {"below the last line",
         {"x", "y", "z"},
         5,
         3,
         false,
         "q",
         {"x", "y", "z", "", "", "   q"},
         5,
         4},
        {"insert, nothing overwritten", {"ac"}, 0, 1, false, "b", {"abc"}, 0, 2},
        {"mode off: d is d", {""}, 0, 0, false, "d", {"d"}, 0, 1},
        {"mode on: digits and signs", {""}, 0, 0, true, "1!", {"\xC5."}, 0, 2},
        {"mode on: space and Thai bytes as typed",
         {""},
         0,
         0,
         true,
         "\xA1 \xA2",
         {a + " \xA2"},
         0,
         3},
    };
    for (const sequence& r : table) {
        SCOPED_TRACE(r.what);
        memo.lines.Clear();
        for (const auto& s : r.before) memo.lines.Add(s);
        memo.reset();
        // Set for each row, so that no row runs with the keyboard mode of the row before it.
        memo.thaikbd = r.thai;
        memo.setcursor(r.line, displaycol(r.col));
        type(r.keys);
        EXPECT_EQ(text(), r.after);
        EXPECT_EQ(caret(), std::make_pair(r.toline, r.tocol));
    }
}

TEST_F(input, AMarkAtTheLeftEdgeOfAScrolledViewIsAByteOfItsOwn) {
    setlines({std::string(60, 'a')});
    // Column 50 lies outside the 40-column view and scrolls it to the right; coming back to 11
    // then scrolls left just far enough to make 11 the leftmost column. Going straight to 11 would
    // leave the view unscrolled, and the mark would have a visible cell on its left.
    memo.setcursor(0, displaycol(50));
    memo.setcursor(0, displaycol(11));
    ASSERT_EQ(memo.leftcol.v, 11);
    type("\xE8");
    // The mark is neither joined to the letter at column 10 nor dropped, as it would be after a
    // Latin letter in view. It goes in at byte 11, with 49 of the 60 letters after it, and takes a
    // column, so the caret moves to 12.
    EXPECT_EQ(memo.lines[0], std::string(11, 'a') + "\xE8" + std::string(49, 'a'));
    EXPECT_EQ(caret(), std::make_pair(0, 12));
}

TEST_F(input, RefusedBytesChangeNothing) {
    setlines({"ab"});
    memo.setcursor(0, displaycol(1));
    // The selection tells the two outcomes apart: a refused byte leaves it standing, while the
    // accepted "c" at the end drops it.
    memo.beginselection();
    memo.setcursor(0, displaycol(2));
    memo.extendselection();
    for (int b : {0x00, 0x08, 0x09, 0x0D, 0x1B, 0x1F, 0x7F, 0x80, 0x9F, 0xFA, 0xFF}) {
        // Where char is signed, the values from 0x80 up arrive as negative numbers and must still
        // be refused.
        memo.keypress(char(b));
        EXPECT_EQ(memo.lines[0], "ab") << b;
    }
    EXPECT_FALSE(memo.modified);
    EXPECT_TRUE(memo.selactive);
    EXPECT_EQ(caret(), std::make_pair(0, 2));
    type("c");
    EXPECT_FALSE(memo.selactive);
    EXPECT_TRUE(memo.modified);
}

TEST_F(input, ALineOfExactly1024BytesRefusesEveryCharacter) {
    setlines({std::string(1024, 'x')});
    memo.setcursor(0, displaycol(0));
    memo.beginselection();
    memo.setcursor(0, displaycol(3));
    memo.extendselection();
    // A letter, a consonant and a mark are each refused, and before anything else happens: the
    // selection stays and the text does not count as modified.
    type("a\xA1\xE8");
    EXPECT_EQ(memo.lines.length(0), 1024);
    EXPECT_TRUE(memo.selactive);
    EXPECT_FALSE(memo.modified);
    // One byte less, or more (only a file or a paste makes such a line), and typing goes on.
    for (int n : {1023, 1025}) {
        setlines({std::string(std::size_t(n), 'x')});
        type("a");
        // The limit acts at exactly 1024 bytes and not as an upper bound: 1023 grows to 1024, and
        // 1025 grows to 1026.
        EXPECT_EQ(memo.lines.length(0), n + 1);
    }
}

// At 12 pixels a cell, 1000 pixels hold 83 whole columns. With 40 columns the caret stops at 1062,
// too early for this test.
class wideinput : public input {
  protected:
    wideinput() : input(1000) {} // 83 columns, so the caret reaches column 1100
};

TEST_F(wideinput, TheLimitLooksAtTheLineBeforeItIsFilled) {
    setlines({"ab"});
    memo.setcursor(0, displaycol(1100));
    ASSERT_EQ(memo.curcol.v, 1100);
    // The line holds 2 bytes when its length is tested, so "c" is taken, although filling up to
    // column 1100 and adding the letter brings it to 1101. The next key finds 1101, which is not
    // 1024, and is taken as well.
    type("c");
    EXPECT_EQ(memo.lines.length(0), 1101);
    type("d");
    EXPECT_EQ(memo.lines.length(0), 1102);
}

// The cells a keystroke repaints: every cell that a drawing other than the caret's one-pixel
// lines touches.
TEST_F(input, AKeystrokeRedrawsItsRowFromTheCaretAndAMarkOneCell) {
    setlines({"abc", "\xA1\xA2\xA3"});
    std::set<std::pair<int, int>> cells; // row, column
    window.Canvas().OnDraw = [&](const TRect& r) {
        if (r.Width() <= 1 || r.Height() <= 1) return;
        // Right and Bottom lie just outside the rectangle, hence the minus one: pixels 24 to 36
        // give 35 / 12 = 2, so column 2 alone, where 36 / 12 would add column 3.
        for (int y = r.Top / memo.lineh; y <= (r.Bottom - 1) / memo.lineh; ++y)
            for (int x = r.Left / memo.cellw; x <= (r.Right - 1) / memo.cellw; ++x)
                cells.emplace(y, x);
    };
    memo.setcursor(1, displaycol(2));
    type("x");
    std::set<std::pair<int, int>> row;
    // Columns 2 to 39 of row 1 are expected: the new letter shifts all that stands to its right,
    // while the cells left of the caret keep their picture.
    for (int c = 2; c * memo.cellw < window.ClientWidth(); ++c) row.emplace(1, c);
    EXPECT_EQ(cells, row);

    cells.clear();
    type("\xE8"); // dropped after a Latin letter, but its cell is still drawn
    EXPECT_EQ(cells, (std::set<std::pair<int, int>>{{1, 2}}));
    EXPECT_EQ(memo.lines[1], "\xA1\xA2x\xA3");
    cells.clear();
    memo.setcursor(1, displaycol(2));
    type("\xE8");
    // The caret at column 2 has the consonant A2 on its left, in column 1. The mark adds a byte
    // but no column, so the "x" after it stays in place and one cell is enough.
    EXPECT_EQ(cells, (std::set<std::pair<int, int>>{{1, 1}}));
    EXPECT_EQ(memo.lines[1], "\xA1\xA2\xE8x\xA3");
}

// What an input method sees of the caret line: byte columns, not display columns, and the
// spaces that a character typed past the end will bring.
TEST_F(input, TheInputContextIsTheCaretLineAroundTheCaret) {
    // The "b" is at byte 600 and the "c" at 601, one on each side of the caret, so a cut that is
    // off by one byte shows in the comparison.
    const std::string longline = std::string(600, 'a') + "bc" + std::string(5000, 'd');
    struct row {
        const char* what;
        std::string line;
        int curline, col;
        std::string text;
        int caret;
    };
    // Up to 256 bytes are given on each side of the caret. At column 601 the text starts at byte
    // 601 - 256 = 345 and the caret is at 256 within it. At column 600 of "ab" those 256 bytes are
    // all filling spaces, so the letters themselves drop out. Column 3 after a marked consonant is
    // byte 4.
    const row rows[] = {
        {"within the line", "ab\xA1\xE8", 0, 2, "ab\xA1\xE8", 2},
        {"after a cell with a mark", "ab\xA1\xE8", 0, 3, "ab\xA1\xE8", 4},
        {"one past the end", "ab", 0, 3, "ab ", 3},
        {"far past the end", "ab", 0, 600, std::string(256, ' '), 256},
        {"below the text", "ab", 1, 2, "  ", 2},
        {"in a long line", longline, 0, 601, longline.substr(345, 512), 256},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        setlines({r.line});
        memo.setcursor(r.curline, displaycol(r.col));
        const tm::inputcontext context = memo.caretcontext();
        EXPECT_EQ(context.text, r.text);
        EXPECT_EQ(context.caret, r.caret);
    }
}

TEST_F(input, F2SwitchesTheCaretBetweenUnderlineAndBar) {
    auto ink = [&](int x, int y) { return window.backing.pixel(x, y) == clBlack; };
    memo.setcursor(0, displaycol(2));
    memo.showcaret();
    // Two probes tell the shapes apart: 5 pixels into the cell on the row above loweroff is inked
    // by the underline, and the cell's left edge 5 pixels down by the bar. The caret's cell holds
    // no text, so black there is the caret.
    const int x = 2 * memo.cellw, under = memo.loweroff - 1;
    EXPECT_TRUE(ink(x + 5, under));
    EXPECT_FALSE(ink(x, 5));
    memo.togglekeyboard();
    EXPECT_TRUE(memo.thaikbd);
    EXPECT_FALSE(ink(x + 5, under));
    EXPECT_TRUE(ink(x, 5));
    // This stores 0xA1 and moves the caret to column 3, so the probes that follow look one cell
    // further right.
    type("d");
    memo.togglekeyboard();
    EXPECT_FALSE(memo.thaikbd);
    EXPECT_TRUE(ink(x + memo.cellw + 5, under));
    EXPECT_FALSE(ink(x + memo.cellw, 5));
    type("d");
    // The literal is in two pieces because a hex escape takes in every hex digit that follows, and
    // "d" is one.
    EXPECT_EQ(memo.lines[0], "  \xA1"
                             "d");
}

TEST(KeyboardLayout, MapsTheTypedCharacters) {
    struct row {
        char typed;
        unsigned char thai;
    };
    const row examples[] = {{'d', 0xA1}, {'1', 0xC5}, {'j', 0xE8},
                            {'b', 0xD4}, {'6', 0xD8}, {'H', 0xE7}};
    for (const row& r : examples) EXPECT_EQ(KeyboardLayout[r.typed], r.thai) << r.typed;

    // Exactly sixteen used entries give ASCII, five of them themselves: a slip in the table
    // shows here.
    std::string ascii, same;
    for (int c = 0x21; c <= 0x7E; ++c) {
        unsigned char b = KeyboardLayout[static_cast<unsigned char>(c)];
        // Both strings collect the key typed, not the character it gives: "!" is in the first
        // because it gives a full stop. The loop runs in code order, so each string can be
        // compared whole.
        if (b < 0x80) ascii += char(c);
        if (b == c) same += char(c);
        if (b >= 0x80) {
            EXPECT_TRUE(GlyphChars.contains(b)) << c;
        }
    }
    EXPECT_EQ(ascii, "!\"23?BMWXYZ\\`|}~");
    EXPECT_EQ(same, "?\\`|~");
}

} // namespace
} // namespace kanokpad::testing
