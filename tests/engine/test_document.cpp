// The engine's document operations and the mapping between positions.
#include "enginefixture.h"
#include "tempfiles.h"
#include "text/fileerror.h"
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

namespace kanokpad::testing {
namespace {

using document = enginetest;

TEST_F(document, NewDocumentIsOneEmptyLine) {
    EXPECT_EQ(memo.lines.Count(), 1);
    EXPECT_EQ(memo.lines.Text(), "\r\n");
    EXPECT_FALSE(memo.modified);
    EXPECT_EQ(memo.textpos(0, displaycol(5)).v, 0);
    EXPECT_EQ(memo.textpos(1, displaycol(0)).v, 2);
    bytecol col(-1);
    EXPECT_EQ(memo.posline(textoffset(2), col), 1);
    EXPECT_EQ(col.v, 0);
    EXPECT_GT(window.invalidations, 0);
}

TEST_F(document, ChangeMarksModifiedAndFollowsScrollRange) {
    memo.lines.Add("x");
    EXPECT_TRUE(memo.modified);
    // Add appends to the empty line of a new document, so the count is 2. The range goes past the
    // text by vislines and one more line, each lineh high.
    EXPECT_EQ(window.vert.Range(), (2 + memo.vislines + 1) * memo.lineh);
}

TEST_F(document, CursorLineText) {
    setlines({"one", "two"});
    memo.curline = 1;
    EXPECT_EQ(memo.cursorlinetext(), "two");
    memo.curline = 2;
    EXPECT_EQ(memo.cursorlinetext(), "");
}

// Every line is written back with the file's first line break; a file without one, and a
// new document, get CR LF.
TEST_F(document, LoadSplitsAtEveryLineBreakAndSavesTheFirstOne) {
    tempdir dir;
    struct row {
        std::string file;
        std::vector<std::string> lines;
        std::string saved;
    };
    // A CR that ends the first 256 KB read, with its LF in the next.
    const std::string longline(256 * 1024 - 1, 'x');
    // In the sixth row LF comes first, so the CR LF, the CR and the missing break after d are all
    // saved as LF. In the last two rows the text ends at the first NUL, and an LF behind it does
    // not count as the first break. Their lengths are given because a string built from the bare
    // literal would stop at the NUL.
    const row rows[] = {
        {"", {""}, "\r\n"},
        {"one", {"one"}, "one\r\n"},
        {"a\r\nb\r\n", {"a", "b"}, "a\r\nb\r\n"},
        {"a\nb\n", {"a", "b"}, "a\nb\n"},
        {"a\rb\r", {"a", "b"}, "a\rb\r"},
        {"a\nb\r\nc\rd", {"a", "b", "c", "d"}, "a\nb\nc\nd\n"},
        {"a\r\rb", {"a", "", "b"}, "a\r\rb\r"},
        {"a\r", {"a"}, "a\r"},
        {longline + "\r\nb\n", {longline, "b"}, longline + "\r\nb\r\n"},
        {std::string("ab\0cd\nef", 8), {"ab"}, "ab\r\n"},
        {std::string("\0abc", 4), {""}, "\r\n"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.saved);
        writefile(dir.path / "in.txt", r.file);
        // Sets modified and leaves a line that the load must replace, so the checks below cannot
        // pass on the old state.
        memo.lines.Add("old");
        memo.loadfromfile((dir.path / "in.txt").string());
        ASSERT_EQ(memo.lines.Count(), int(r.lines.size()));
        for (int i = 0; i < memo.lines.Count(); ++i) EXPECT_EQ(memo.lines[i], r.lines[i]);
        EXPECT_FALSE(memo.modified);
        // Adding a line and deleting it again leaves the text as loaded but sets modified, so the
        // check after the save shows that savetofile clears the flag.
        memo.lines.Add("x");
        memo.lines.Delete(memo.lines.Count() - 1);
        memo.savetofile((dir.path / "out.txt").string());
        EXPECT_FALSE(memo.modified);
        EXPECT_EQ(readfile(dir.path / "out.txt"), r.saved);
    }
    memo.newtext();
    memo.savetofile((dir.path / "out.txt").string());
    EXPECT_EQ(readfile(dir.path / "out.txt"), "\r\n");
}

TEST_F(document, LoadOfAMissingFileRaisesAndLeavesOneEmptyLine) {
    setlines({"keep"});
    memo.curline = 0;
    // The old text is given up even though the file cannot be opened: "keep" is gone and one empty
    // line remains.
    EXPECT_THROW(memo.loadfromfile("/nonexistent/dir/file.txt"), EFileError);
    EXPECT_EQ(memo.lines.Count(), 1);
    EXPECT_EQ(memo.lines[0], "");
    EXPECT_FALSE(memo.modified);
}

TEST_F(document, LoadOfMoreLinesThanADocumentHoldsRaisesAndLeavesOneEmptyLine) {
    tempdir dir;
    const fs::path name = dir.path / "lines.txt";
    for (int extra : {0, 1}) {
        // A break ends a line without starting another, so maxlines breaks make exactly maxlines
        // lines and still load; one more is over the limit.
        writefile(name, std::string(std::size_t(tm::maxlines + extra), '\n'));
        if (extra == 0) {
            memo.loadfromfile(name.string());
            EXPECT_EQ(memo.lines.Count(), tm::maxlines);
        } else {
            EXPECT_THROW(memo.loadfromfile(name.string()), EFileError);
            EXPECT_EQ(memo.lines.Count(), 1);
            EXPECT_EQ(memo.lines[0], "");
            EXPECT_FALSE(memo.modified);
        }
    }
}

TEST_F(document, FailedSaveRaisesAndKeepsModified) {
    memo.lines.Add("x");
    ASSERT_TRUE(memo.modified);
    EXPECT_THROW(memo.savetofile("/nonexistent/dir/file.txt"), EFileError);
    EXPECT_TRUE(memo.modified);
}

// ---- position mapping ----

TEST(mapping, ColumnsOfALineWithAToneMark) {
    const std::string s = "\xA1\xE8\xA2";
    EXPECT_EQ(tm::indexcol(s, bytecol(3)).v, 2);
    // colindex gives the 1-based index of the byte that begins a cell: cell 1 is A2 at index 3,
    // past the mark, and cell 2, just beyond the line, is 4. indexcol goes the other way and
    // counts cells in the first n bytes, so the mark at n = 2 adds none.
    const std::int32_t colindex[] = {1, 3, 4};
    for (int c = 0; c < 3; ++c) EXPECT_EQ(tm::colindex(s, displaycol(c)).v, colindex[c]) << c;
    const std::int32_t indexcol[] = {0, 1, 1, 2};
    for (int n = 0; n <= 3; ++n) EXPECT_EQ(tm::indexcol(s, bytecol(n)).v, indexcol[n]) << n;
    EXPECT_EQ(tm::colindex("", displaycol(3)).v, 4);
    // Past the end, the index the cell would have if the line were padded with spaces.
    EXPECT_EQ(tm::colindex(s, displaycol(5)).v, 7);
}

TEST_F(document, TextPositions) {
    setlines({"ab", "\xA1\xE8\xA2", "\xE8\xA1", ""});
    // Line starts, with two bytes for each CR LF: 2 + 2 = 4, 4 + 3 + 2 = 9 and 9 + 2 + 2 = 13.
    const int l1 = 4, l2 = 9, l3 = 13;
    struct row {
        int line, col, off;
    };
    const row rows[] = {
        {1, 0, l1},
        {1, 1, l1 + 2},
        {1, 2, l1 + 3},
        {1, 9, l1 + 3},
        // A leading mark is column 0 for textpos, though colindex passes over it.
        {2, 0, l2},
        {2, 1, l2 + 1},
        {2, 2, l2 + 2},
        {3, 0, l3},
        {3, 4, l3},
        {4, 0, l3 + 2},
    };
    for (const row& r : rows)
        EXPECT_EQ(memo.textpos(r.line, displaycol(r.col)).v, r.off) << r.line << "," << r.col;
    EXPECT_EQ(tm::colindex("\xE8\xA1", displaycol(0)).v, 2);
    EXPECT_EQ(memo.linecols(1).v, 2);
    EXPECT_EQ(memo.linecols(4).v, 0);
}

TEST_F(document, LineOfAnOffset) {
    setlines({"ab", "cde"});
    struct row {
        int off, line, col;
    };
    const row rows[] = {{0, 0, 0}, {2, 0, 2}, {3, 0, 0}, {4, 1, 0},
                        {7, 1, 3}, {8, 1, 0}, {9, 2, 0}};
    for (const row& r : rows) {
        bytecol col(-1);
        EXPECT_EQ(memo.posline(textoffset(r.off), col), r.line) << r.off;
        EXPECT_EQ(col.v, r.col) << r.off;
    }
}

// The mapping as a scan of the text form would compute it, for comparison.
textoffset scantextpos(const std::string& text, int line, int col) {
    std::size_t r = 0;
    for (int k = line; k > 0;)
        if (text[r++] == '\r') --k;
    if (r < text.size() && text[r] == '\n') ++r;
    if (r >= text.size() || text[r] == '\r') return textoffset(std::int32_t(r));
    while (col > 0) {
        // Looking at the byte after r passes a mark together with its base, without using up a
        // column. For A1 E8 A2 and col 1, E8 moves r to 1 and A2 moves it to 2. The CR ends the
        // walk, which clips a column past the end.
        unsigned char b = text[r + 1];
        if (!(b == 0xD1 || (b >= 0xD4 && b <= 0xD9) || (b >= 0xE7 && b <= 0xEC))) --col;
        ++r;
        if (b == '\r') break;
    }
    return textoffset(std::int32_t(r));
}

// Walks back to the nearest CR or LF, counting bytes for the column, then counts the CRs before
// that place. An offset between CR and LF stops on the CR itself, which the second loop leaves
// out, so the line is the one it ends.
int scanposline(const std::string& text, textoffset off, std::int32_t& col) {
    col = 0;
    std::int32_t p = off.v;
    while (p > 0) {
        --p;
        if (text[p] == '\r' || text[p] == '\n') break;
        ++col;
    }
    int line = 0;
    while (p > 0)
        if (text[--p] == '\r') ++line;
    return line;
}

TEST_F(document, MappingAgreesWithAScanOfTheTextForm) {
    std::mt19937 rng(7);
    const char alphabet[] = {'a', ' ', '\xA1', '\xD4', '\xE8', '\xD8', '\xE7'};
    for (int round = 0; round < 20; ++round) {
        memo.lines.Clear();
        int n = 1 + int(rng() % 8);
        for (int i = 0; i < n; ++i) {
            std::string s;
            for (int k = int(rng() % 6); k > 0; --k) s += alphabet[rng() % sizeof alphabet];
            memo.lines.Add(s);
        }
        const std::string text = memo.lines.Text();
        // Lines have at most 5 bytes, so columns up to 7 also test the clipping. Line n is the
        // place below the text and is tried at column 0 alone.
        for (int line = 0; line <= n; ++line)
            for (int col = 0; col < (line == n ? 1 : 8); ++col)
                ASSERT_EQ(memo.textpos(line, displaycol(col)), scantextpos(text, line, col))
                    << "round " << round << " line " << line << " col " << col;
        for (textoffset off; off.v <= std::int32_t(text.size()); ++off) {
            bytecol col;
            std::int32_t expect = 0;
            ASSERT_EQ(memo.posline(off, col), scanposline(text, off, expect)) << off;
            ASSERT_EQ(col.v, expect) << off;
        }
    }
}

TEST(mapping, OrderRange) {
    std::int32_t l1 = 3, l2 = 1, c1 = 7, c2 = 2;
    // A line and its column move together: (3, 7) to (1, 2) becomes (1, 2) to (3, 7). On one line
    // the columns decide, and an empty range gives false and stays as it was.
    EXPECT_TRUE(tm::orderrange(l1, l2, c1, c2));
    EXPECT_EQ((std::array{l1, c1, l2, c2}), (std::array{1, 2, 3, 7}));
    l1 = l2 = 4;
    c1 = 9, c2 = 3;
    EXPECT_TRUE(tm::orderrange(l1, l2, c1, c2));
    EXPECT_EQ((std::array{c1, c2}), (std::array{3, 9}));
    l1 = l2 = 2;
    c1 = c2 = 5;
    EXPECT_FALSE(tm::orderrange(l1, l2, c1, c2));
    EXPECT_EQ((std::array{l1, c1, l2, c2}), (std::array{2, 5, 2, 5}));
}

} // namespace
} // namespace kanokpad::testing
