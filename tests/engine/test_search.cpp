// Search: findtext against a plain scan of the text form, and the search that moves the
// selection onto the next occurrence.
#include "enginefixture.h"
#include <random>
#include <vector>

namespace kanokpad::testing {
namespace {

// Every offset tried in turn over the text form, which ends at its first NUL byte: the
// definition that findtext must agree with. A start before the text is taken as its beginning.
std::optional<textoffset> plainscan(std::string_view pattern, const std::string& text,
                                    textoffset start) {
    const char* t = text.c_str();
    for (auto i = std::size_t(std::max(start.v, 0)); i <= text.size() && t[i] != '\0'; ++i) {
        std::size_t k = 0;
        while (k < pattern.size() && t[i + k] != '\0' && t[i + k] == pattern[k]) ++k;
        if (k == pattern.size()) return textoffset(std::int32_t(i));
    }
    return {};
}

// An occurrence's offset, -1 for none.
int at(std::optional<textoffset> found) {
    return found ? found->v : -1;
}

class findtext : public enginetest {};

TEST_F(findtext, Cases) {
    setlines({"abab aab", "", "xa\xE8y", "aaa", "tail"});
    // The text form: "abab aab\r\n\r\nxa\xE8y\r\naaa\r\ntail\r\n", 29 bytes.
    struct {
        std::string_view pattern;
        int start, want; // -1: none
    } cases[] = {
        {"ab", 0, 0},                         // at the very start
        {"ab", 2, 2},                         // starting on one
        {"ab", 3, 6},                         // the third, in "aab"
        {"ab", 7, -1},                        // none after the last
        {"aa", 18, 18},                       // overlapping: the first of two in "aaa"
        {"aa", 19, 19},                       // and the second
        {"aa", 20, -1},                       // only one "a" is left
        {"ta", 21, 23},                       // from a CR to the next line
        {"ail", 22, 24},                      // from an LF
        {"a\xE8", 0, 13},                     // a mark is a byte like any other
        {"tail", 0, 23},                      // at the end of the last line
        {"tail\r\n", 0, 23},                  // with its break
        {"b\r\n\r\nx", 0, 7},                 // across an empty line
        {"\r\n", 9, 10},                      // the next break
        {"\n", 9, 9},                         // a lone LF
        {"\nxa", 0, 11},                      //
        {"a\nx", 0, -1},                      // an LF always follows a CR
        {"y\r", 0, 15},                       //
        {"", 4, 4},                           // the empty pattern is found where the scan starts
        {"", 28, 28},                         //
        {"", 29, -1},                         //
        {"tail", 30, -1},                     // a start past the end
        {"tail", -3, 23},                     // and one before the start
        {"q", 0, -1},                         // no occurrence
        {"AB", 0, -1},                        // no case folding
        {"tail\r\n\r", 0, -1},                // longer than what is left
        {std::string_view("a\0b", 3), 0, -1}, // the text form holds no NUL
    };
    const std::string text = memo.lines.Text();
    ASSERT_EQ(text.size(), 29u);
    for (const auto& c : cases) {
        const textoffset start(c.start);
        EXPECT_EQ(at(memo.findtext(c.pattern, start)), c.want) << c.pattern << " from " << start;
        EXPECT_EQ(at(plainscan(c.pattern, text, start)), c.want) << c.pattern << " from " << start;
    }
}

// Random documents over a small alphabet, so that patterns occur often and in overlapping
// runs; lines longer than the store's blocks and edits that reshape them; patterns taken from
// the text form (breaks included) and made up.
TEST_F(findtext, AgreesWithThePlainScan) {
    std::mt19937 rng(2024);
    const std::string alphabet = "ab \xE8\xA1";
    auto randstring = [&](std::size_t len) {
        std::string s(len, ' ');
        for (char& c : s) c = alphabet[rng() % alphabet.size()];
        return s;
    };
    for (int doc = 0; doc < 12; ++doc) {
        memo.lines.Clear();
        int nlines = 1 + int(rng() % 300);
        for (int i = 0; i < nlines; ++i) {
            std::size_t len = rng() % 10 == 0 ? rng() % 5000 : rng() % 12;
            memo.lines.Add(randstring(len));
        }
        for (int e = 0; e < 50; ++e) {
            int i = int(rng() % std::uint32_t(memo.lines.Count()));
            if (rng() % 2)
                memo.lines.Insert(i, randstring(rng() % 40));
            else if (memo.lines.Count() > 1)
                memo.lines.Delete(i);
        }
        const std::string text = memo.lines.Text();
        for (int probe = 0; probe < 400; ++probe) {
            std::string pattern;
            if (rng() % 3) {
                std::size_t at = rng() % text.size();
                pattern = text.substr(at, 1 + rng() % 8);
            } else {
                pattern = randstring(1 + rng() % 6);
            }
            const textoffset start(std::int32_t(rng() % (text.size() + 3)));
            ASSERT_EQ(at(memo.findtext(pattern, start)), at(plainscan(pattern, text, start)))
                << "document " << doc << ", pattern of " << pattern.size() << " from " << start;
        }
    }
}

class search : public enginetest {
  protected:
    // Selects columns c1 up to c2 of a line, forward, as Shift and the arrows would.
    void select(int line, int c1, int c2) { select(line, c1, line, c2); }
    void select(int l1, int c1, int l2, int c2) {
        memo.curline = l1, memo.curcol = displaycol(c1);
        memo.beginselection();
        memo.curline = l2, memo.curcol = displaycol(c2);
        memo.extendselection();
    }
    // Where the selection and the caret stand: line:anchor-end, caret line:column.
    std::string state() {
        if (!memo.selactive)
            return "none " + std::to_string(memo.curline) + ":" + std::to_string(memo.curcol.v);
        return std::to_string(memo.anchorline) + ":" + std::to_string(memo.anchorcol.v) + "-" +
               std::to_string(memo.endline) + ":" + std::to_string(memo.endcol.v) + " caret " +
               std::to_string(memo.curline) + ":" + std::to_string(memo.curcol.v);
    }
    bool highlighted(int line, int c) {
        return window.backing.pixel((c - memo.leftcol.v) * memo.cellw + 5,
                                    (line - memo.topline) * memo.lineh + 2) == clYellow;
    }
};

TEST_F(search, StepsThroughEachOccurrenceThenReportsTheEnd) {
    setlines({"ab ab ab"});
    select(0, 0, 2);
    ASSERT_TRUE(memo.search());
    EXPECT_EQ(state(), "0:3-0:5 caret 0:5");
    EXPECT_TRUE(highlighted(0, 3));
    EXPECT_FALSE(highlighted(0, 0));
    EXPECT_EQ(memo.selectedtext(), "ab");
    ASSERT_TRUE(memo.search());
    EXPECT_EQ(state(), "0:6-0:8 caret 0:8");
    EXPECT_FALSE(memo.search());
    EXPECT_EQ(state(), "none 0:8");
    EXPECT_FALSE(highlighted(0, 6));
    EXPECT_FALSE(memo.search());
}

TEST_F(search, FindsNothingItShouldNot) {
    // No case folding.
    setlines({"ab AB Ab"});
    select(0, 0, 2);
    EXPECT_FALSE(memo.search());
    EXPECT_EQ(state(), "none 0:2");
    // The only other "aa" begins inside the selection.
    setlines({"aaa"});
    select(0, 0, 2);
    EXPECT_FALSE(memo.search());
    // Occurrences before the selection are never found.
    setlines({"xy", "xy"});
    select(1, 0, 2);
    EXPECT_FALSE(memo.search());
    // Without a selection nothing changes, not even the caret.
    memo.curline = 1, memo.curcol = displaycol(5);
    EXPECT_FALSE(memo.search());
    EXPECT_EQ(state(), "none 1:5");
}

TEST_F(search, FindsTheEndOfTheLastLineBelowTheViewAndScrollsToIt) {
    std::initializer_list<std::string> text = {
        "key", "", "", "", "", "", "",
        "",    "", "", "", "", "", "",
        "",    "", "", "", "", "", std::string(60, '.') + "key"};
    setlines(text);
    ASSERT_LT(memo.vislines, 20);
    select(0, 0, 3);
    ASSERT_TRUE(memo.search());
    EXPECT_EQ(state(), "20:60-20:63 caret 20:63");
    EXPECT_EQ(memo.topline, 20 - memo.vislines + 1);
    EXPECT_EQ(memo.leftcol.v, 63 - memo.viscols + 1);
    EXPECT_TRUE(highlighted(20, 60));
    EXPECT_TRUE(highlighted(20, 62));
}

TEST_F(search, AnOccurrencePastTheCaretsLastColumnIsSelectedWhole) {
    const int last = memo.lastcaretcol().v;
    setlines({"key " + std::string(std::size_t(last), '.') + "key."});
    select(0, 0, 3);
    ASSERT_TRUE(memo.search());
    EXPECT_EQ(memo.selectedtext(), "key");
    EXPECT_EQ(state(), "0:" + std::to_string(last + 4) + "-0:" + std::to_string(last + 7) +
                           " caret 0:" + std::to_string(last));
}

TEST_F(search, AWholeLineSelectedToTheNextLineIsSearchedAsItsText) {
    setlines({"cat", "the cat sat", "cat"});
    select(0, 0, 1, 0);
    ASSERT_TRUE(memo.search());
    EXPECT_EQ(state(), "1:4-1:7 caret 1:7");
    ASSERT_TRUE(memo.search());
    EXPECT_EQ(state(), "2:0-2:3 caret 2:3");
}

TEST_F(search, ASelectionOverTwoLinesIsNotSearchedAndStays) {
    setlines({"ab", "ab", "ab", "ab"});
    select(0, 0, 2, 0);
    EXPECT_FALSE(memo.search());
    EXPECT_EQ(state(), "0:0-2:0 caret 2:0");
    EXPECT_TRUE(highlighted(1, 1));
}

// A consonant with a tone mark, then one with a vowel and a tone mark: two columns, five bytes.
TEST_F(search, MarksAtTheEndTakeNoColumns) {
    const std::string word = "\xA1\xE8\xA2\xD4\xE8";
    setlines({word + " " + word + "x"});
    select(0, 0, 2);
    ASSERT_EQ(memo.selectedtext(), word);
    ASSERT_TRUE(memo.search());
    EXPECT_EQ(state(), "0:3-0:5 caret 0:5");
    EXPECT_EQ(memo.selectedtext(), word);
    EXPECT_EQ(memo.anchorpos.v, 6);
    EXPECT_EQ(memo.endpos.v, 11);
}

} // namespace
} // namespace kanokpad::testing
