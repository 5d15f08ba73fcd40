// The document as assistive technology reads it: character offsets against a plain reading of
// the text form, text of ranges, the caret and selection, cells, words and rectangles.
#include "engine/charchanges.h"
#include "engine/wordbreak.h"
#include "enginefixture.h"
#include "platform/collate.h"
#include "text/encoding.h"
#include "thaitext.h"
#include <functional>
#include <gtest/gtest.h>
#include <tuple>
#include <vector>

namespace kanokpad {
namespace {

using testing::tis;
using testing::utf8;

// Tests the engine's character offsets against a model built separately from the text form, so an
// error in the engine's own arithmetic cannot also creep into the expected values. An offset
// counts a stacked mark as a character of its own and a line break as one, and every line, the
// last included, ends in a break.
class access : public testing::enginetest {
  protected:
    // Each character of the text form as Unicode would read it, CR LF as one "\n".
    std::vector<std::string> modelchars() const {
        // Text() joins lines with CR LF, so a CR is taken as the start of a pair and the byte
        // after it is skipped. A document with a lone CR inside a line would lose a character
        // here.
        const std::string text = memo.lines.Text();
        std::vector<std::string> out;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '\r') {
                out.push_back("\n");
                ++i; // its LF
                continue;
            }
            std::string c;
            // Converting one byte at a time keeps one entry per code page byte, so an index into
            // the result is a character offset even where the UTF-8 form is several bytes long.
            appendutf8(c, text.substr(i, 1));
            out.push_back(c);
        }
        return out;
    }
    void keys(TKey key, TShiftState shift = {}) { memo.keydown(key, shift); }
};

// Empty lines, a stacked mark, and bytes the code page has no character for.
TEST_F(access, OffsetsAndTextFollowThePlainReadingOfTheTextForm) {
    // With their breaks the lines take 3, 1, 4, 4 and 1 characters, 13 in all. The explicit length
    // 3 builds the fourth line from exactly those bytes.
    setlines({"ab", "", tis("ก่ข"), std::string("\x81x\xFF", 3), ""});
    const std::vector<std::string> model = modelchars();
    ASSERT_EQ(memo.charcount(), charoffset(model.size()));

    std::string all;
    for (const std::string& c : model) all += c;
    EXPECT_EQ(memo.chartext(0, memo.charcount()), all);
    // Offsets 1 to 4 are b, its break, the empty line's break and the first Thai letter; the end
    // offset is exclusive.
    EXPECT_EQ(memo.chartext(1, 5), "b\n\n" + utf8(tis("ก")));
    EXPECT_EQ(memo.chartext(3, 3), "");
    // A start below zero and an end past the text are cut to the text's bounds instead of failing.
    EXPECT_EQ(memo.chartext(-5, 2), "ab");
    EXPECT_EQ(memo.chartext(memo.charcount() - 1, memo.charcount() + 9), "\n");

    for (charoffset c = 0; c <= memo.charcount(); ++c) {
        // Starting from -1 shows that charline really sets the column, as -1 is no valid answer.
        bytecol col(-1);
        const std::int32_t line = memo.charline(c, col);
        EXPECT_EQ(memo.tochar(line, col), c) << "character " << c;
        if (c < memo.charcount()) {
            EXPECT_EQ(memo.chartext(c, c + 1), model[std::size_t(c)]) << "character " << c;
            // Equality is allowed because the offset of a line break maps to the column just after
            // the line's last byte.
            EXPECT_LE(col.v, memo.lines.length(line));
        }
    }
    bytecol col(-1);
    // The end of the text has a position of its own: column 0 of the line after the last, which
    // tochar must map back to the same offset.
    EXPECT_EQ(memo.charline(memo.charcount(), col), memo.lines.Count());
    EXPECT_EQ(col.v, 0);
}

TEST_F(access, CaretAndSelectionAreCharacterOffsets) {
    // The lines begin at offsets 0, 4 and 9, and the text ends at 11. Columns in the cases are
    // display cells, so column 1 of the second line lies past both the letter and its mark: 4 + 2
    // = 6.
    setlines({"abc", tis("ก่ขค"), "x"});
    struct {
        std::int32_t line, col;
        charoffset expected;
    } cases[] = {
        {0, 0, 0},  {0, 2, 2},  {0, 9, 3}, // beyond the line's end: its line break
        {1, 1, 6},                         // after the cell of ก and its tone mark
        {3, 0, 11}, {7, 4, 11},            // below the last line: the end of the text
    };
    for (const auto& t : cases) {
        memo.setcursor(t.line, displaycol(t.col));
        EXPECT_EQ(memo.caretchar(), t.expected) << "line " << t.line << " column " << t.col;
    }

    memo.setcursor(1, displaycol(0));
    keys(vk::Right, {ssShift});
    keys(vk::Right, {ssShift});
    charoffset from = 0, to = 0;
    ASSERT_TRUE(memo.selectedchars(from, to));
    EXPECT_EQ(from, 4);
    EXPECT_EQ(to, 7) << "two cells, the first with its mark";
    EXPECT_EQ(memo.caretchar(), 7);

    // The first argument is the anchor and the second the moving end. selectedchars still reports
    // the range in ascending order, while the caret stands at 1.
    memo.selectchars(7, 1); // backwards, across a line break
    ASSERT_TRUE(memo.selectedchars(from, to));
    EXPECT_EQ(from, 1);
    EXPECT_EQ(to, 7);
    EXPECT_EQ(memo.caretchar(), 1);

    // Setting the caret by offset also drops the selection made above; 9 is the start of the third
    // line.
    memo.setcaretchar(9);
    EXPECT_FALSE(memo.selectedchars(from, to));
    EXPECT_EQ(memo.caretchar(), 9);
    EXPECT_EQ(memo.curline, 2);
}

TEST_F(access, CellsWordsAndLinesAroundAnOffset) {
    TStringList dictionary;
    thaicollation::apply(dictionary);
    dictionary.SetSorted(true);
    for (const char* w : {"ไป", "มา"}) dictionary.Add(tis(w));
    const wordbreaker words(dictionary);
    // Offsets: the two Thai words fill 0 to 3, the spaces 4 and 5, ab_1 6 to 9, the comma and
    // space 10 and 11, the last Thai cells 12 to 14, the break 15. The empty line has only its
    // break at 16, and the text ends at 17.
    setlines({tis("ไปมา  ab_1, ก่ข"), ""});
    struct span {
        charoffset start, end;
    };
    auto cell = [&](charoffset c) {
        span s{};
        memo.charcell(c, s.start, s.end);
        return s;
    };
    // A null breaker is a valid argument: Thai text is then taken as one unbroken run, 0 to 4
    // rather than 0 to 2 and 2 to 4.
    auto word = [&](const wordbreaker* w, charoffset c) {
        span s{};
        memo.charword(w, c, s.start, s.end);
        return s;
    };
    auto line = [&](charoffset c) {
        span s{};
        memo.charlinespan(c, s.start, s.end);
        return s;
    };
    struct {
        charoffset c;
        span cell, word, run, line;
    } cases[] = {
        // ไป|มา split by the dictionary; one run without it
        {0, {0, 1}, {0, 2}, {0, 4}, {0, 16}},         {3, {3, 4}, {2, 4}, {0, 4}, {0, 16}},
        {4, {4, 5}, {4, 6}, {4, 6}, {0, 16}},         // the spaces between words
        {7, {7, 8}, {6, 10}, {6, 10}, {0, 16}},       // ASCII word characters
        {10, {10, 11}, {10, 12}, {10, 12}, {0, 16}},  // ", "
        {13, {12, 14}, {12, 15}, {12, 15}, {0, 16}},  // on the tone mark: its cell is ก's
        {15, {15, 16}, {15, 16}, {15, 16}, {0, 16}},  // the line break alone
        {16, {16, 17}, {16, 17}, {16, 17}, {16, 17}}, // the empty line's break
        {17, {17, 17}, {17, 17}, {17, 17}, {17, 17}}, // the end of the text
    };
    for (const auto& t : cases) {
        const span s[] = {cell(t.c), word(&words, t.c), word(nullptr, t.c), line(t.c)};
        const span want[] = {t.cell, t.word, t.run, t.line};
        const char* what[] = {"cell", "word", "run", "line"};
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(s[k].start, want[k].start) << what[k] << " at " << t.c;
            EXPECT_EQ(s[k].end, want[k].end) << what[k] << " at " << t.c;
        }
    }
}

// Gathers the changes of an operation as a reader is told of them.
class charlistener : public editobserver {
  public:
    explicit charlistener(tm& memo) : memo(memo), changes(memo) { memo.watch(*this); }
    ~charlistener() override { memo.unwatch(*this); }
    void edited(const editrecord& edit) override { changes.add(edit); }
    std::vector<tm::charedit> take() { return changes.take(); }

  private:
    tm& memo;
    charchanges changes;
};

// The text a reader holds that began with `text` and followed the changes.
std::string followed(std::string text, const std::vector<tm::charedit>& told) {
    // Steps over a lead byte and then its continuation bytes, those of the form 10xxxxxx. In two
    // Thai letters of three bytes each, character 1 begins at byte 3. An offset past the end stops
    // at the end, which keeps the compare below in range.
    auto utf8at = [&](charoffset n) { // the byte where character n begins
        std::size_t i = 0;
        for (; i < text.size() && n > 0; --n) do
                ++i;
            while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80);
        return i;
    };
    // Changes are applied in the order told, so each offset refers to the text as the earlier
    // changes left it.
    for (const tm::charedit& c : told) {
        const std::size_t at = utf8at(c.at);
        // The marker text differs from the document's, so a wrong removal shows up as a failed
        // comparison in the caller.
        if (text.compare(at, c.removed.size(), c.removed) != 0)
            return "<removed what is not there>";
        text.replace(at, c.removed.size(), c.inserted);
    }
    return text;
}

TEST_F(access, EditsAreToldAsTheCharactersTheyChange) {
    struct change {
        charoffset at;
        std::string removed, inserted;
    };
    struct {
        const char* what;
        std::initializer_list<std::string> lines;
        std::int32_t line, col;
        std::function<void(tm&)> act;
        std::vector<change> told;
    } cases[] = {
        {"a letter typed", {tis("สว")}, 0, 1, [](tm& m) { m.keypress('a'); }, {{1, "", "a"}}},
        {"a tone mark stacked",
         {tis("กข")},
         0,
         1,
         [](tm& m) { m.keypress(char(0xE8)); },
         {{1, "", utf8("\xE8")}}},
        {"a tone mark replaced",
         {tis("ก่")},
         0,
         1,
         [](tm& m) { m.keypress(char(0xE9)); },
         {{1, utf8("\xE8"), utf8("\xE9")}}},
        {"Backspace joins two lines",
         {"ab", "cd"},
         1,
         0,
         [](tm& m) { m.backspace(); },
         {{2, "\n", ""}}},
        {"a line split", {"ab", "cd"}, 1, 1, [](tm& m) { m.lineop(13); }, {{4, "", "\n"}}},
        {"a line deleted",
         {"ab", "cd", "ef"},
         1,
         0,
         [](tm& m) { m.lineop(89); },
         {{3, "cd\n", ""}}},
        {"a selection across lines deleted",
         {"ab", "cd"},
         0,
         0,
         [](tm& m) {
             // Characters 1 to 3 are b, the line break and c, which the change must report as one
             // removal.
             m.selectchars(1, 4);
             m.deleteselection();
         },
         {{1, "b\nc", ""}}},
        {"lines pasted",
         {"ab", "cd"},
         1,
         1,
         [](tm& m) {
             // The pasted CR LF must be told as a single "\n", the same unit the offsets count.
             m.form->Clipboard().SetAsText("x\r\ny");
             m.paste();
         },
         {{4, "", "x\ny"}}},
    };
    for (const auto& t : cases) {
        setlines(t.lines);
        memo.setcursor(t.line, displaycol(t.col));
        const std::string before = memo.chartext(0, memo.charcount());
        // Created after the lines and caret are set, so that only the edits of the operation
        // itself are gathered.
        charlistener listener(memo);
        t.act(memo);
        const std::vector<tm::charedit> told = listener.take();
        // Tuples compare and print by value, which lets one EXPECT_EQ cover the number, order and
        // content of the changes.
        std::vector<std::tuple<charoffset, std::string, std::string>> got, want;
        for (const auto& c : told) got.emplace_back(c.at, c.removed, c.inserted);
        for (const auto& c : t.told) want.emplace_back(c.at, c.removed, c.inserted);
        EXPECT_EQ(got, want) << t.what;
        // The second check does not depend on the expected list: replaying the changes on the
        // earlier text must give the present document.
        EXPECT_EQ(followed(before, told), memo.chartext(0, memo.charcount())) << t.what;
    }
}

TEST_F(access, RectanglesAreTheCellsOnScreenAndPointsFindThem) {
    std::vector<std::string> text(40, "x");
    text[30] = tis("ก่ขค");
    memo.lines.BeginUpdate();
    memo.lines.Clear();
    for (const auto& s : text) memo.lines.Add(s);
    memo.lines.EndUpdate();
    memo.setcursor(30, displaycol(0)); // scrolled: line 30 is the last row in view
    const int w = memo.cellw, h = memo.lineh;
    // Rectangles are in window pixels, so the row is counted from topline; the assertion below
    // makes sure that the view has scrolled and this offset matters.
    const int y = (30 - memo.topline) * h;
    ASSERT_GT(memo.topline, 0);
    // The 30 lines above hold one letter and a break each, so this is 60. The mark at 61 shares
    // column 0 with its letter, and the break at 64 gets the cell after the last letter.
    const charoffset start = memo.tochar(30, bytecol(0));
    struct {
        charoffset c;
        int col;
    } cases[] = {{start, 0}, {start + 1, 0}, {start + 2, 1}, {start + 3, 2}, {start + 4, 3}};
    for (const auto& t : cases) {
        const TRect r = memo.charrect(t.c);
        EXPECT_EQ(r.Left, t.col * w) << "character " << t.c;
        EXPECT_EQ(r.Top, y);
        EXPECT_EQ(r.Right - r.Left, w);
        EXPECT_EQ(r.Bottom - r.Top, h);
    }
    // A character above the view still gets a rectangle, with a negative top, and is not reported
    // as empty.
    EXPECT_EQ(memo.charrect(0).Top, -memo.topline * h) << "out of view above";

    // A point in a cell that holds a letter and its mark gives the letter's offset, not the
    // mark's.
    EXPECT_EQ(memo.charatpoint(w / 2, y + 1), start);
    EXPECT_EQ(memo.charatpoint(w + 1, y + h - 1), start + 2);
    EXPECT_EQ(memo.charatpoint(20 * w, y), start + 4) << "past the line's end: its break";
    memo.setcursor(45, displaycol(0));
    EXPECT_EQ(memo.charatpoint(1, (40 - memo.topline) * h + 1), -1) << "below the text";
}

} // namespace
} // namespace kanokpad
