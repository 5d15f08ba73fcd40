// Printing: the page bitmap's size and margins, the cells laid out on it as on the screen,
// line advance and page sends, the caption, Esc, and what makes a print do nothing.
#include "data/chartables.h"
#include "enginefixture.h"
#include "fakefont.h"
#include <vector>

namespace kanokpad::testing {
namespace {

class printing : public enginetest {
  protected:
    printing() {
        // Every glyph solid ink, so each cell that holds a glyph shows as ink.
        TBitmap sheet(192, 102);
        sheet.Canvas().Brush.Color = clBlack;
        for (int code = 0xA1; code <= 0xFF; ++code)
            sheet.Canvas().FillRect(tm::glyphrect(static_cast<unsigned char>(code)));
        memo.Assign(sheet);
        window.Canvas().fonts = &font;
        window.caption = "doc-KANOKPAD";
    }
    recordingprinter& printer() { return window.printer; }
    void newprinter() {
        window.printer = recordingprinter();
        window.printer.window = &window;
    }
    const TBitmap& page(std::size_t i) { return printer().pages.at(i).bitmap; }
    void large() {
        memo.zoom = 2;
        memo.setmetrics();
    }
    // `count` lines of `cells` consonants each.
    void consonantlines(int count, int cells) {
        memo.lines.Clear();
        for (int i = 0; i < count; ++i) memo.lines.Add(std::string(std::size_t(cells), '\xA1'));
        memo.modified = false;
    }
    void select(int line1, int col1, int line2, int col2) {
        memo.curline = line1, memo.curcol = displaycol(col1);
        memo.beginselection();
        memo.curline = line2, memo.curcol = displaycol(col2);
        memo.extendselection();
    }
    void pressesc() {
        TKey key = vk::Escape;
        memo.keydown(key, TShiftState());
    }
    // Which cells of a page hold ink, row by row, counted from the print area's corner.
    std::vector<std::string> inkcells(const TBitmap& bm, int left, int top, int rows, int cols) {
        std::vector<std::string> out;
        for (int r = 0; r < rows; ++r) {
            std::string row;
            for (int c = 0; c < cols; ++c) {
                TRect cell{left + c * memo.cellw, top + r * memo.lineh, 0, 0};
                cell.Right = cell.Left + memo.cellw, cell.Bottom = cell.Top + memo.lineh;
                row += inkbounds(bm, cell).empty() ? '.' : '#';
            }
            out.push_back(row);
        }
        return out;
    }
    // The smallest rectangle holding every pixel within r that is not white.
    static TRect inkbounds(const TBitmap& bm, TRect r = {0, 0, 1 << 30, 1 << 30}) {
        r = r.intersected({0, 0, bm.Width(), bm.Height()});
        TRect ink;
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x)
                if (bm.pixel(x, y) != clWhite) ink = ink.united({x, y, x + 1, y + 1});
        return ink;
    }
    // The bytes that the font wrote in the first n cells of a row of the worked example's page.
    std::string textrow(const TBitmap& bm, int row, int n) {
        std::string s;
        for (int c = 0; c < n; ++c)
            s += char(fake_char_at(bm, 80 + c * memo.cellw + memo.textdx,
                                   55 + row * memo.lineh + memo.baseoff, clBlack));
        return s;
    }
    FakeFont font;
};

// 600 dpi on a 96 dpi screen, 4800 x 6600 printer pixels: scale 6, a page bitmap of 800 x 1100
// with its print area from (80, 55) to (760, 1045).
TEST_F(printing, WorkedExampleRowsAndPages) {
    struct size {
        int zoom, cellsperrow, rowsperpage;
    };
    for (const size& k : {size{1, 56, 30}, size{2, 28, 15}}) {
        SCOPED_TRACE(k.zoom);
        newprinter();
        if (k.zoom == 2) large();
        // One line that takes two rows, then enough lines to spill one row onto page 2.
        consonantlines(k.rowsperpage, 1);
        memo.lines.Put(0, std::string(std::size_t(k.cellsperrow + 1), '\xA1'));
        window.processed = 0;
        memo.print(true);

        EXPECT_EQ(printer().log, "begin draw newpage draw end ");
        ASSERT_EQ(printer().pages.size(), 2u);
        EXPECT_EQ(memo.printtotal, 2);
        for (const auto& sent : printer().pages) {
            EXPECT_EQ(sent.bitmap.Width(), 800);
            EXPECT_EQ(sent.bitmap.Height(), 1100);
            EXPECT_EQ(sent.dest, (TRect{0, 0, 4800, 6600}));
        }
        std::vector<std::string> first(std::size_t(k.rowsperpage),
                                       "#" + std::string(std::size_t(k.cellsperrow), '.'));
        first[0] = std::string(std::size_t(k.cellsperrow), '#') + ".";
        EXPECT_EQ(inkcells(page(0), 80, 55, k.rowsperpage, k.cellsperrow + 1), first);
        // Nothing strays into the margins: the last cell of a row ends at 752, the last row
        // of a page within 1045.
        const int lastrow = 55 + (k.rowsperpage - 1) * memo.lineh;
        EXPECT_EQ(inkbounds(page(0)),
                  (TRect{80, 55 + memo.baseoff, 752, lastrow + memo.baseoff + memo.glyphh}));
        EXPECT_EQ(inkbounds(page(1)),
                  (TRect{80, 55 + memo.baseoff, 80 + memo.cellw, 55 + memo.baseoff + memo.glyphh}));
        // Pending events are let through once per printed line, not per row or cell.
        EXPECT_EQ(window.processed, k.rowsperpage);
    }
}

// Each cell's text goes to the printer with the cell's corner on the page bitmap: a base with
// its marks is one cell; an empty line has none.
TEST_F(printing, TheTextOfEachCellGoesWithIt) {
    memo.lines.SetText("\xA1\xD4\xE8"
                       "b\r\n\r\nc\r\n");
    memo.print(true);
    EXPECT_EQ(printer().cells,
              (std::vector<std::string>{"80,55:\xA1\xD4\xE8", "92,55:b", "80,119:c"}));
}

TEST_F(printing, ScaleRoundsHalfToEven) {
    struct row {
        int ppi, width, height, scale, w, h;
    };
    const row table[] = {
        {240, 960, 1320, 2, 480, 660}, // 2.5
        {144, 960, 1320, 2, 480, 660}, // 1.5
        {48, 960, 1320, 1, 960, 1320}, // 0.5 rounds to 0, which means 1
        {30, 960, 1320, 1, 960, 1320}, {1200, 960, 1320, 12, 80, 110}, // 12.5
        {336, 960, 1320, 4, 240, 330},                                 // 3.5
        {240, 961, 963, 2, 480, 482}, // the page's sides round the same way
    };
    setlines({"\xA1"});
    for (const row& r : table) {
        SCOPED_TRACE(r.ppi);
        newprinter();
        printer().ppi = r.ppi, printer().width = r.width, printer().height = r.height;
        memo.print(true);
        ASSERT_EQ(printer().pages.size(), 1u);
        EXPECT_EQ(page(0).Width(), r.w);
        EXPECT_EQ(page(0).Height(), r.h);
        EXPECT_EQ(printer().pages[0].dest, (TRect{0, 0, r.w * r.scale, r.h * r.scale}));
    }
}

// At scale 1 the print area is the page less 1/10 on the left, 1/20 on the right and 1/20 at
// the top and the bottom; a row or a cell that fits exactly is used.
TEST_F(printing, PrintAreaLimits) {
    struct row {
        int width, height;
        std::initializer_list<std::string> text;
        const char* log;
        TRect ink; // on the first page
    };
    const std::string two = "\xA1\xA1";
    const row table[] = {
        {500, 30, {"\xA1"}, "begin end ", {}}, // rows 1..28: too short
        {12, 500, {"\xA1"}, "begin end ", {}}, // columns 1..10: too narrow
        {500, 34, {"\xA1", "\xA1"}, "begin draw newpage draw end ", {50, 11, 62, 27}},
        {500, 70, {"\xA1", "\xA1"}, "begin draw end ", {50, 13, 62, 61}}, // two rows fit exactly
        {13, 500, {two}, "begin draw end ", {1, 35, 13, 83}},             // one cell a row, exactly
    };
    for (const row& r : table) {
        SCOPED_TRACE(::testing::Message() << r.width << "x" << r.height);
        newprinter();
        printer().ppi = 96, printer().width = r.width, printer().height = r.height;
        window.warnings.clear();
        setlines(r.text);
        memo.print(true);
        EXPECT_EQ(printer().log, r.log);
        EXPECT_EQ(window.caption, "doc-KANOKPAD");
        if (printer().pages.empty()) {
            EXPECT_EQ(window.warnings, std::vector<std::string>{"Paper too small. No printing"});
        } else {
            EXPECT_TRUE(window.warnings.empty());
            EXPECT_EQ(inkbounds(page(0)), r.ink);
        }
    }
}

TEST_F(printing, SelectionFromMidLineToMidLine) {
    setlines({"abcdef", "ghijkl", "mnop"});
    select(0, 3, 1, 2);
    memo.curline = 2, memo.curcol = displaycol(1);
    memo.print(false);

    ASSERT_EQ(printer().pages.size(), 1u);
    EXPECT_EQ(textrow(page(0), 0, 3), "def");
    EXPECT_EQ(textrow(page(0), 1, 2), "gh");
    EXPECT_EQ(inkcells(page(0), 80, 55, 3, 4), (std::vector<std::string>{"###.", "##..", "...."}));
    // The text, the caret and the selection are as they were; the document counts as changed.
    EXPECT_EQ(memo.lines.Text(), "abcdef\r\nghijkl\r\nmnop\r\n");
    EXPECT_TRUE(memo.modified);
    EXPECT_TRUE(memo.selactive);
    EXPECT_EQ(memo.anchorpos.v, 3);
    EXPECT_EQ(memo.endpos.v, 10);
    EXPECT_EQ(memo.curline, 2);
    EXPECT_EQ(memo.curcol.v, 1);
}

TEST_F(printing, NothingToPrintDoesNothing) {
    struct row {
        const char* what;
        bool whole;
        bool emptylist;
    };
    const row table[] = {{"the selection when there is none", false, false},
                         {"a document without lines", true, true}};
    for (const row& r : table) {
        SCOPED_TRACE(r.what);
        if (r.emptylist)
            setlines({});
        else
            setlines({"abc"});
        memo.printlines.SetText("earlier");
        memo.print(r.whole);
        EXPECT_EQ(printer().log, "");
        EXPECT_FALSE(memo.modified);
        EXPECT_EQ(memo.printlines.Text(), "earlier\r\n");
        EXPECT_EQ(window.caption, "doc-KANOKPAD");
        EXPECT_TRUE(window.warnings.empty());
    }
}

TEST_F(printing, OneEmptyLinePrintsOneBlankPage) {
    memo.print(true);
    EXPECT_EQ(printer().log, "begin draw end ");
    ASSERT_EQ(printer().pages.size(), 1u);
    EXPECT_TRUE(inkbounds(page(0)).empty());
    EXPECT_TRUE(memo.modified);
}

TEST_F(printing, NoTrailingEmptyPageWhenTheLastLineFillsItsPage) {
    struct row {
        int lines, cells;
        const char* log;
    };
    const row table[] = {
        {30, 1, "begin draw end "},
        {31, 1, "begin draw newpage draw end "},
        {60, 1, "begin draw newpage draw end "},
        {1, 56 * 30, "begin draw end "}, // one line wrapped onto every row of the page
        {1, 56 * 30 + 1, "begin draw newpage draw end "},
    };
    for (const row& r : table) {
        SCOPED_TRACE(::testing::Message() << r.lines << " lines of " << r.cells);
        newprinter();
        consonantlines(r.lines, r.cells);
        memo.print(true);
        EXPECT_EQ(printer().log, r.log);
        EXPECT_EQ(memo.printtotal, int(printer().pages.size()));
    }
}

// The number of pages is known before the first goes out, for the progress of a long print:
// a cell is a byte with the marks stacked onto it, and a mark after a font-drawn byte is a
// cell of its own.
TEST_F(printing, KnowsItsPagesBeforeSendingThem) {
    struct row {
        const char* what;
        std::string cell; // repeated 56 x 30 times, a page of cells when each is one
        int pages;
    };
    const row table[] = {
        {"consonants with two marks", "\xA1\xD4\xE8", 1},
        {"a letter with a tone mark", "a\xE8", 2},
    };
    for (const row& r : table) {
        SCOPED_TRACE(r.what);
        newprinter();
        std::string line;
        for (int i = 0; i < 56 * 30; ++i) line += r.cell;
        memo.lines.Clear();
        memo.lines.Add(line);
        int firstseen = -1;
        window.onprocessmessages = [&] {
            if (firstseen < 0) firstseen = memo.printtotal;
        };
        memo.print(true);
        EXPECT_EQ(firstseen, r.pages);
        EXPECT_EQ(int(printer().pages.size()), r.pages);
    }
}

TEST_F(printing, CaptionShowsThePageBeingSentAndIsRestored) {
    consonantlines(31, 1);
    memo.print(true);
    ASSERT_EQ(printer().pages.size(), 2u);
    EXPECT_EQ(printer().pages[0].caption, "Printing page 1 - ESC to break");
    EXPECT_EQ(printer().pages[1].caption, "Printing page 2 - ESC to break");
    EXPECT_EQ(window.caption, "doc-KANOKPAD");
}

TEST_F(printing, EscBetweenLinesAbortsTheJob) {
    struct row {
        int after; // lines printed when Esc arrives
        const char* log;
        std::size_t pages;
    };
    const row table[] = {{1, "begin abort ", 0}, {31, "begin draw newpage abort ", 1}};
    for (const row& r : table) {
        SCOPED_TRACE(r.after);
        newprinter();
        consonantlines(40, 1);
        window.processed = 0;
        window.onprocessmessages = [&] {
            if (window.processed == r.after) pressesc();
        };
        memo.print(true);
        EXPECT_EQ(printer().log, r.log);
        EXPECT_EQ(printer().pages.size(), r.pages);
        EXPECT_EQ(window.processed, r.after); // no further line is laid out
        EXPECT_EQ(window.caption, "doc-KANOKPAD");
        EXPECT_FALSE(memo.busy);
    }
    // With no job running, Esc leaves the printer alone.
    window.onprocessmessages = nullptr;
    newprinter();
    pressesc();
    EXPECT_EQ(printer().log, "");
}

// The pages are read from the document as they go out; an edit let through between two lines
// changes what is still to come on paper no more than what went before.
TEST_F(printing, AnEditWhilePrintingLeavesThePrintedTextAsItWas) {
    struct row {
        const char* what;
        bool whole;
        std::function<void()> edit;
    };
    const row table[] = {
        {"a line deleted", true, [&] { memo.lines.Delete(2); }},
        {"the lines replaced", true, [&] { memo.lines.SetText("x\r\ny\r\n"); }},
        {"a selection's last line changed", false, [&] { memo.lines.Put(2, "zz"); }},
    };
    for (const row& r : table) {
        SCOPED_TRACE(r.what);
        newprinter();
        setlines({"abcdef", "ghijkl", "mnop", "qrs"});
        if (!r.whole) select(0, 3, 2, 2);
        window.processed = 0;
        window.onprocessmessages = [&] {
            if (window.processed == 1) r.edit();
        };
        memo.print(r.whole);
        window.onprocessmessages = nullptr;
        ASSERT_EQ(printer().pages.size(), 1u);
        const std::vector<std::string> printed =
            r.whole ? std::vector<std::string>{"abcdef", "ghijkl", "mnop", "qrs"}
                    : std::vector<std::string>{"def", "ghijkl", "mn"};
        for (std::size_t i = 0; i < printed.size(); ++i)
            EXPECT_EQ(textrow(page(0), int(i), int(printed[i].size())), printed[i]);
    }
}

// The page shows each cell exactly as the screen shows it unselected: the real glyph sheet with
// a tone above an upper vowel, a below vowel, a font-drawn letter, and a Tab as 0x7F.
TEST_F(printing, CellsAreTheScreensWithoutSelectionColour) {
    TBitmap sheet;
    ASSERT_TRUE(sheet.loadpbm(glyphsheet_pbm, glyphsheet_pbm_size));
    memo.Assign(sheet);
    setlines({"\xA1\xD4\xE8"
              "a\t\xA2\xD8"});
    memo.selectall();
    memo.print(true);
    ASSERT_EQ(printer().pages.size(), 1u);
    const TBitmap& bm = page(0);
    for (int y = 0; y < bm.Height(); ++y)
        for (int x = 0; x < bm.Width(); ++x)
            ASSERT_TRUE(bm.pixel(x, y) == clWhite || bm.pixel(x, y) == clBlack) << x << "," << y;
    EXPECT_EQ(textrow(bm, 0, 3).substr(1), "a\x7F");

    memo.cancelselection();
    memo.drawlines(0, 0, 0, 4);
    int differ = 0;
    for (int y = 0; y < memo.lineh; ++y)
        for (int x = 0; x < 4 * memo.cellw; ++x)
            differ += bm.pixel(80 + x, 55 + y) != window.backing.pixel(x, y);
    EXPECT_EQ(differ, 0);
    EXPECT_FALSE(
        inkbounds(bm, {80, 55, 80 + memo.cellw, 55 + memo.toptoneoff + memo.markh}).empty());
}

TEST_F(printing, PrinterErrorEndsTheJobAndRestoresTheCaption) {
    setlines({"\xA1", "\xA1"});
    printer().failondraw = true;
    EXPECT_THROW(memo.print(true), EPrinterError);
    EXPECT_EQ(printer().log, "begin abort ");
    EXPECT_FALSE(printer().Printing());
    EXPECT_EQ(window.caption, "doc-KANOKPAD");
    // The next print is not refused for a job left open.
    printer().failondraw = false;
    memo.print(true);
    EXPECT_EQ(printer().log, "begin abort begin draw end ");
}

} // namespace
} // namespace kanokpad::testing
