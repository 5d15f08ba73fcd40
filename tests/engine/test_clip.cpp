// Cut, copy, delete and paste: the lines, caret and clipboard they leave, the screen after
// them, and that editing only the lines a span touches gives what a rebuild of the whole text
// gives.
#include "lines.h"
#include "screenfixture.h"
#include <random>
#include <stdexcept>
#include <vector>

namespace kanokpad::testing {
namespace {

// Selects, cuts, copies and pastes in an editor on a test window, first over tables of worked
// cases and then over random texts. The fixture's OnChange counts reports and passes each on to
// lineschanged; as it is assigned over whatever handler was there, leaving out that call would
// keep the editor from hearing of its own edits. For the random runs a second editor makes the
// same edit by replacing its whole text, and the two must agree in lines, number of reports and
// modified flag.
class clip : public screentest {
  protected:
    clip() {
        memo.lines.OnChange = [this] {
            ++reports;
            memo.lineschanged();
        };
    }
    std::pair<int, int> at() const { return {memo.curline, memo.curcol.v}; }
    void clipboard(const std::string& text) { window.clipboard.SetAsText(text); }
    int reports = 0;
};

// One selection, the text it must yield and the lines and caret left once that text is gone.
// Columns count cells, not bytes. The caret ends at the earlier end of the span whichever way it
// was selected, so the forward and backward rows share one result.
struct removecase {
    const char* what;
    lines_t before;
    int line1, col1, line2, col2; // anchor, then moving end
    lines_t after;
    std::string removed;
    int toline, tocol;
};

// cell3 is three bytes in one column: a consonant carrying two marks. In the row that uses it,
// columns 1 to 3 therefore cover four bytes, cell3 and kha.
const std::string ka = "\xA1", kha = "\xA2", cell3 = "\xA1\xD4\xE8";

// A line number equal to the line count, with column 0, is the place after the last line break.
// That is why removing to the end of "ab", "cd" takes the final CR LF too, and why removing
// everything still leaves one empty line.
const removecase removals[] = {
    {"within a line", {"abcdef"}, 0, 2, 0, 5, {"abf"}, "cde", 0, 2},
    {"across a line break", {"abcde", "fghij"}, 0, 3, 1, 2, {"abchij"}, "de\r\nfg", 0, 3},
    {"backward", {"abcde", "fghij"}, 1, 2, 0, 3, {"abchij"}, "de\r\nfg", 0, 3},
    {"whole lines", {"ab", "cd", "ef"}, 1, 0, 2, 0, {"ab", "ef"}, "cd\r\n", 1, 0},
    {"to the end of the document", {"ab", "cd"}, 0, 1, 2, 0, {"a"}, "b\r\ncd\r\n", 0, 1},
    {"everything", {"ab", "cd"}, 2, 0, 0, 0, {""}, "ab\r\ncd\r\n", 0, 0},
    {"cells with marks", {ka + cell3 + kha + "x"}, 0, 1, 0, 3, {ka + "x"}, cell3 + kha, 0, 1},
};

TEST_F(clip, CutRemovesWhatItCopies) {
    for (const removecase& c : removals) {
        SCOPED_TRACE(c.what);
        load(c.before);
        select(c.line1, c.col1, c.line2, c.col2);
        // Read before the cut, since afterwards there is no selection left to give a text.
        EXPECT_EQ(memo.selectiontext(), c.removed);
        memo.cutselection();
        EXPECT_EQ(memo.selectiontext(), "");
        EXPECT_EQ(linesof(memo.lines), c.after);
        EXPECT_EQ(window.clipboard.text, c.removed);
        EXPECT_EQ(at(), std::make_pair(c.toline, c.tocol));
        EXPECT_FALSE(memo.selactive);
        EXPECT_TRUE(memo.modified);
        EXPECT_EQ(stalecells(), "");
    }
}

TEST_F(clip, DeleteRemovesAndLeavesTheClipboard) {
    // Set once, before the loop, and checked after it: a single case that wrote to the clipboard
    // would show at the end.
    clipboard("kept");
    for (const removecase& c : removals) {
        SCOPED_TRACE(c.what);
        load(c.before);
        select(c.line1, c.col1, c.line2, c.col2);
        memo.deleteselection();
        EXPECT_EQ(linesof(memo.lines), c.after);
        EXPECT_EQ(at(), std::make_pair(c.toline, c.tocol));
        EXPECT_EQ(stalecells(), "");
    }
    EXPECT_EQ(window.clipboard.text, "kept");
}

TEST_F(clip, CopyLeavesTheLinesButCountsAsAChange) {
    load({"abcde", "fghij"});
    select(0, 3, 1, 2);
    // Loading may have raised reports of its own; from here only the copy can count.
    reports = 0;
    memo.copyselection();
    EXPECT_EQ(window.clipboard.text, "de\r\nfg");
    EXPECT_EQ(linesof(memo.lines), (lines_t{"abcde", "fghij"}));
    EXPECT_TRUE(memo.modified);
    EXPECT_EQ(reports, 1);
    EXPECT_TRUE(memo.selactive);
}

TEST_F(clip, AnEmptySelectionOrNoneChangesNothing) {
    load({"abc"});
    clipboard("kept");
    // The first round has a selection of no width at column 1. The second has none at all, which
    // holds only because cancelselection ends the first round, so the order of the two values
    // matters.
    for (bool empty : {true, false}) {
        if (empty) select(0, 1, 0, 1);
        memo.cutselection();
        memo.copyselection();
        memo.deleteselection();
        EXPECT_EQ(linesof(memo.lines), lines_t{"abc"});
        EXPECT_EQ(window.clipboard.text, "kept");
        EXPECT_FALSE(memo.modified);
        memo.cancelselection();
    }
}

TEST_F(clip, RemovalEndsAnArmedDrag) {
    load({"abc def"});
    select(0, 4, 0, 7);
    // The drag is armed by hand, as if the mouse had gone down on the selection. With the selected
    // text gone there is nothing to drag, so both the flag and the cursor must go back.
    memo.dragmove = true;
    window.cursor = crDrag;
    memo.deleteselection();
    EXPECT_FALSE(memo.dragmove);
    EXPECT_EQ(window.cursor, crIBeam);
}

// A window whose clipboard cannot take a text, as when it is larger than memory allows.
class fullwindow : public testwindow {
  public:
    class fullclipboard : public memoryclipboard {
      public:
        void SetAsText(std::string_view) override { throw std::bad_alloc(); }
    } board;
    TClipboard& Clipboard() override { return board; }
};

// Holds the cut to its order: the copy comes first, and an exception from it leaves before any
// text is removed. Were the removal first, the text would be lost from both the document and the
// clipboard.
TEST(clipfailure, ACutThatCannotCopyRemovesNothing) {
    fullwindow window;
    tm memo;
    memo.setup(window);
    memo.lines.Put(0, "abcdef");
    memo.modified = false;
    memo.setcursor(0, displaycol(1));
    // The anchor is taken from the caret, so it is set at column 1 before the caret moves on to 4;
    // the selection is then "bcd".
    memo.beginselection();
    memo.setcursor(0, displaycol(4));
    memo.extendselection();
    EXPECT_THROW(memo.cutselection(), std::bad_alloc);
    EXPECT_EQ(memo.lines[0], "abcdef");
    EXPECT_FALSE(memo.modified);
    EXPECT_TRUE(memo.selactive);
}

// A paste at a caret that does not move: the expected caret is the line and col given here, even
// when the text holds line breaks.
struct pastecase {
    const char* what;
    lines_t before;
    int line, col;
    std::string text;
    lines_t after;
};

// A caret at or past the end of its line leaves one space after the pasted text: "ab" with the
// caret at 4 is padded to five characters, and "X" goes in before the last, giving "ab  X ". An
// empty text still pads. The row with NUL bytes passes its length, 7, as a plain literal would
// stop at the first NUL.
const pastecase pastes[] = {
    {"two lines in the middle of a line", {"abcdef"}, 0, 3, "XY\r\nZ", {"abcXY", "Zdef"}},
    {"in the middle adds no space", {"abc"}, 0, 1, "X", {"aXbc"}},
    {"into an empty line leaves one space after", {""}, 0, 0, "ab", {"ab "}},
    {"beyond the end pads to the caret", {"ab"}, 0, 4, "X", {"ab  X "}},
    {"at the end", {"ab"}, 0, 2, "X", {"abX "}},
    {"before a cell with marks", {ka + cell3}, 0, 1, "X", {ka + "X" + cell3}},
    {"two lines below the document", {"ab"}, 2, 0, "X", {"ab", "", "X "}},
    {"LF-only line breaks", {""}, 0, 0, "a\nb\nc", {"a", "b", "c "}},
    {"lone CR line breaks", {"xy"}, 0, 1, "a\rb", {"xa", "by"}},
    {"a break at the end of the text", {"xy"}, 0, 1, "ab\r\n", {"xab", "y"}},
    {"empty lines", {"xy"}, 0, 1, "\r\n\n\r", {"x", "", "", "y"}},
    {"an empty text pads the line", {"ab"}, 0, 4, "", {"ab   "}},
    {"only the NUL bytes are left out",
     {"ab", "cd"},
     0,
     1,
     std::string("X\0Y\r\n\0Z", 7),
     {"aXY", "Zb", "cd"}},
    {"no filtering of other bytes", {""}, 0, 0, "\t\x80\xFF", {"\t\x80\xFF "}},
    {"a mark joins the cell before the caret", {ka + kha}, 0, 1, "\xE8", {ka + "\xE8" + kha}},
};

TEST_F(clip, PasteInsertsAtTheCaretWhichStays) {
    for (const pastecase& c : pastes) {
        SCOPED_TRACE(c.what);
        load(c.before);
        caret(c.line, c.col);
        clipboard(c.text);
        memo.paste();
        EXPECT_EQ(linesof(memo.lines), c.after);
        EXPECT_EQ(at(), std::make_pair(c.line, c.col));
        EXPECT_TRUE(memo.modified);
        EXPECT_EQ(stalecells(), "");
    }
}

TEST_F(clip, PasteDropsTheSelectionUnlessTheClipboardIsEmpty) {
    load({"abcdef"});
    select(0, 1, 0, 3);
    // Nothing has been put on this test's clipboard yet, so this paste must do nothing. That
    // differs from a clipboard set to an empty text, which pads the line and marks a change.
    memo.paste();
    EXPECT_TRUE(memo.selactive);
    EXPECT_FALSE(memo.modified);
    clipboard("X");
    memo.paste();
    EXPECT_FALSE(memo.selactive);
    // The selected "bc" is still there: a paste drops the selection without replacing its text,
    // and "X" goes in at the caret, column 3.
    EXPECT_EQ(memo.lines[0], "abcXdef");
    EXPECT_EQ(at(), std::make_pair(0, 3));
    EXPECT_EQ(stalecells(), "");
}

TEST_F(clip, PasteFromAnotherSourceLeavesTheClipboard) {
    load({"abcdef"});
    clipboard("C");
    memoryclipboard other;
    // This source is still empty, so nothing may change; a paste that fell back on the window's
    // clipboard would put in "C".
    memo.paste(other);
    EXPECT_FALSE(memo.modified);
    other.SetAsText("O\r\nP");
    caret(0, 2);
    memo.paste(other);
    EXPECT_EQ(linesof(memo.lines), (lines_t{"abO", "Pcdef"}));
    EXPECT_EQ(window.clipboard.text, "C");
    EXPECT_EQ(stalecells(), "");
}

TEST_F(clip, APasteThatWouldPassTheMostLinesDoesNothing) {
    // Each LF ends a line, so this makes maxlines - 2 lines. The first text has three breaks and
    // would give maxlines + 1, so it is refused whole; the second has one and gives maxlines - 1.
    memo.lines.SetText(std::string(std::size_t(tm::maxlines - 2), '\n'));
    memo.modified = false;
    caret(0, 0);
    clipboard("a\r\nb\rc\n"); // three lines more
    memo.paste();
    EXPECT_EQ(memo.lines.Count(), tm::maxlines - 2);
    EXPECT_FALSE(memo.modified);
    clipboard("a\r\nb"); // two
    memo.paste();
    EXPECT_EQ(memo.lines.Count(), tm::maxlines - 1);
}

TEST_F(clip, CutThenPasteElsewhere) {
    load({"one two", "three"});
    select(0, 4, 0, 7);
    memo.cutselection();
    caret(1, 5);
    memo.paste();
    EXPECT_EQ(linesof(memo.lines), (lines_t{"one ", "threetwo "}));
    EXPECT_EQ(stalecells(), "");
}

// Pasted from the menu, lines go in at the caret though the view was scrolled away from it:
// the lines in view have moved.
TEST_F(clip, APasteOfLinesAboveTheViewRedrawsIt) {
    std::vector<std::string> page;
    // Neighbouring lines differ in letter and length, so a row left undrawn after the lines shift
    // cannot pass for the right one.
    for (int i = 0; i < 20; ++i) page.push_back(std::string(std::size_t(i % 7 + 1), 'a' + i % 26));
    load(page);
    window.vert.SetPosition(10 * memo.lineh);
    // Brings the screen up to date with the scrolled view, so that what is stale later comes from
    // the paste alone.
    repaint();
    ASSERT_EQ(memo.topline, 10);
    clipboard("x\r\ny\r\n");
    memo.paste();
    EXPECT_EQ(memo.lines.Count(), 22);
    EXPECT_EQ(stalecells(), "");
}

// A window narrower than one cell shows the column after the caret's; a paste redraws it.
TEST_F(clip, APasteInAWindowNarrowerThanACell) {
    window.setclientsize(8, 250);
    memo.resize();
    load({ka + kha + "\xA3"});
    caret(0, 1);
    repaint(); // the view scrolled to show column 2, as the paint after it does
    ASSERT_EQ(memo.leftcol.v, 2);
    clipboard("\xA4");
    memo.paste();
    EXPECT_EQ(memo.lines[0], ka + "\xA4" + kha + "\xA3");
    EXPECT_EQ(stalecells(), "");
}

// At the left edge of the view the redraw still reaches the partly visible last column and
// row, where the text moved too.
TEST_F(clip, RedrawReachesThePartlyVisibleCells) {
    std::string wide;
    // Letters alternate, so moving the text by one column changes every cell it passes over, out
    // to the edge of the view.
    for (int i = 0; i < 45; ++i) wide += i % 2 ? 'a' : 'z';
    const lines_t page(12, wide);
    struct step {
        const char* what;
        int line1, col1, line2, col2; // a selection to delete, or the caret for a paste
        const char* text;             // pasted when not null
    };
    const step steps[] = {
        {"one-line paste", 0, 0, 0, 0, "x"},
        {"paste of lines", 0, 0, 0, 0, "x\r\ny"},
        {"one-line delete", 0, 0, 0, 1, nullptr},
        {"delete across lines", 0, 0, 1, 1, nullptr},
        {"delete of everything", 12, 0, 0, 0, nullptr},
    };
    for (const step& st : steps) {
        SCOPED_TRACE(st.what);
        load(page);
        if (st.text) {
            caret(st.line1, st.col1);
            clipboard(st.text);
            memo.paste();
        } else {
            select(st.line1, st.col1, st.line2, st.col2);
            memo.deleteselection();
        }
        EXPECT_EQ(stalecells(), "");
    }
}

// ---- against a rebuild of the whole text ----

// What the operations do when they hand the whole edited text back to the list.
class reference {
  public:
    reference() {
        memo.setup(window);
        memo.lines.OnChange = [this] {
            ++reports;
            memo.lineschanged();
        };
    }
    void deletespan(textoffset start, std::int32_t length) {
        std::string t = memo.lines.Text();
        t.erase(std::size_t(start.v), std::size_t(length));
        memo.lines.SetText(t);
    }
    // Lines are added until the caret's line exists, then that line is padded through the caret's
    // own column, and only then is the text put in. The padded line must be stored before Text and
    // textpos are asked, as both work on the lines in the list.
    void paste(const std::string& text) {
        while (memo.curline >= memo.lines.Count()) memo.lines.Add("");
        std::string s = memo.lines[memo.curline];
        if (s.empty()) s = " ";
        const auto i = std::size_t(tm::colindex(s, memo.curcol).v);
        while (s.size() < i) s += ' ';
        memo.lines.Put(memo.curline, s);
        std::string t = memo.lines.Text();
        t.insert(std::size_t(memo.textpos(memo.curline, memo.curcol).v), text);
        memo.lines.SetText(t);
    }
    testwindow window;
    tm memo;
    int reports = 0;
};

// Runs the same random edit on the fixture's editor and on the reference.
class rebuild : public clip {
  protected:
    // A document of a few short lines of letters, spaces and marks, some of them empty.
    lines_t randomlines() {
        static const char alphabet[] = {'a', 'b', ' ', '\xA1', '\xD4', '\xE8'};
        lines_t out(std::uniform_int_distribution<int>(1, 6)(random));
        for (auto& s : out) {
            s.resize(std::size_t(std::uniform_int_distribution<int>(0, 6)(random)));
            for (char& c : s) c = alphabet[pick(sizeof alphabet)];
        }
        return out;
    }
    std::string randomtext() {
        // CR and LF are drawn separately, so pairs, lone ones and LF before CR all turn up; the
        // marks can land at the start of a text and join the cell before the caret.
        static const char alphabet[] = {'x', '\xA2', '\xE8', '\r', '\n'};
        std::string s(std::size_t(pick(8)), ' ');
        for (char& c : s) c = alphabet[pick(sizeof alphabet)];
        return s;
    }
    // Gives 0 to n - 1. n must be at least 1, since the distribution has no valid range for 0;
    // callers that may have nothing left to choose from add one.
    int pick(std::size_t n) { return std::uniform_int_distribution<int>(0, int(n) - 1)(random); }
    void loadboth(const lines_t& text) {
        load(text);
        ref.memo.lines.BeginUpdate();
        ref.memo.lines.Clear();
        for (const auto& s : text) ref.memo.lines.Add(s);
        ref.memo.lines.EndUpdate();
        // Cleared last, because filling the two lists sets off reports and may mark them changed.
        memo.modified = ref.memo.modified = false;
        reports = ref.reports = 0;
    }
    void expectsame() {
        EXPECT_EQ(linesof(memo.lines), linesof(ref.memo.lines));
        // Equal lines are not enough: an edit in place must also report as many times as the
        // whole-text route does.
        EXPECT_EQ(reports, ref.reports);
        EXPECT_EQ(memo.modified, ref.memo.modified);
    }
    // A fixed seed repeats the same rounds on each run with the same library, so the round number
    // in a failure's trace is enough to find it again.
    std::mt19937 random{20240611};
    reference ref;
};

TEST_F(rebuild, DeletingASpan) {
    for (int round = 0; round < 3000; ++round) {
        loadboth(randomlines());
        const int total = int(memo.lines.TextLength());
        const int start = pick(std::size_t(total) + 1);
        // Both ends may equal the text's end, so empty spans occur. Offsets count bytes, line
        // breaks included, so a span may also part a CR from its LF: taking one byte at 1 from
        // "a\r\nb\r\n" leaves "a\nb\r\n", still two lines.
        const int length = pick(std::size_t(total - start) + 1);
        SCOPED_TRACE(::testing::Message()
                     << "round " << round << " span " << start << "+" << length);
        memo.deletespan(textoffset(start), length);
        ref.deletespan(textoffset(start), length);
        expectsame();
        if (HasFailure()) break;
    }
}

TEST_F(rebuild, Pasting) {
    for (int round = 0; round < 3000; ++round) {
        loadboth(randomlines());
        const std::string text = randomtext();
        // Reaches up to one line beyond the first place below the document, and the columns go to
        // 9 while lines hold at most 6 bytes, so both kinds of padding are met.
        memo.curline = ref.memo.curline = pick(std::size_t(memo.lines.Count() + 2));
        memo.curcol = ref.memo.curcol = displaycol(pick(10));
        SCOPED_TRACE(::testing::Message() << "round " << round);
        clipboard(text);
        memo.paste();
        ref.paste(text);
        expectsame();
        EXPECT_EQ(at(), std::make_pair(ref.memo.curline, ref.memo.curcol.v));
        if (HasFailure()) break;
    }
}

TEST_F(rebuild, CopyingASpan) {
    for (int round = 0; round < 500; ++round) {
        loadboth(randomlines());
        const std::string text = memo.lines.Text();
        // Text is not empty even for one empty line, which still has its break, so start is a
        // valid offset. The length is at least 1, as an empty copy would not give the one report
        // expected below.
        const int start = pick(text.size());
        const int length = 1 + pick(text.size() - std::size_t(start));
        memo.copyspan(textoffset(start), length);
        EXPECT_EQ(window.clipboard.text, text.substr(std::size_t(start), std::size_t(length)));
        EXPECT_EQ(linesof(memo.lines), linesof(ref.memo.lines));
        EXPECT_EQ(reports, 1);
        if (HasFailure()) break;
    }
}

} // namespace
} // namespace kanokpad::testing
