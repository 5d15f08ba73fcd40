// The segmenter: runs split into dictionary words and unknown stretches, against a table of
// runs whose splits are known; and the word-list pass that uses it on the document.
#include "engine/wordbreak.h"
#include "enginefixture.h"
#include "platform/collate.h"
#include "thaitext.h"
#include <gtest/gtest.h>

namespace kanokpad {
namespace {

using testing::tis;
using testing::utf8;

void fill(TStringList& list, std::initializer_list<const char*> words) {
    thaicollation::apply(list);
    list.SetSorted(true);
    for (const char* w : words) list.Add(tis(w));
}

// Known words joined by "|", unknown ones in brackets.
std::string splitof(const wordbreaker& breaker, std::string_view run) {
    std::vector<wordpiece> pieces;
    breaker.split(run, pieces);
    std::string out;
    std::uint32_t at = 0;
    for (const wordpiece& p : pieces) {
        EXPECT_EQ(p.start, at) << "pieces must follow each other";
        at = p.start + p.length;
        std::string word = utf8(run.substr(p.start, p.length));
        if (!out.empty()) out += '|';
        out += p.known ? word : "[" + word + "]";
    }
    EXPECT_EQ(at, run.size()) << "pieces must cover the run";
    return out;
}

TEST(WordBreak, SplitsRunsAsTheTableSays) {
    TStringList dictionary;
    fill(dictionary, {"ไป", "มา", "ไปมา", "มาก", "ตา", "ตาก", "ลม", "กลม", "นก", "เขา", "ไม", "กิน",
                      "ข้าว", "กำ", "ok", "word"});
    wordbreaker breaker(dictionary);
    struct row {
        const char *run, *split;
    };
    const row rows[] = {
        {"ไปมา", "ไปมา"},    // the fewest words
        {"ไปมาก", "ไป|มาก"}, // no byte left out beats the longest first word
        {"ตากลม", "ตาก|ลม"}, // as good either way: the longer first word
        {"กินข้าว", "กิน|ข้าว"},
        {"นกเขา", "นก|เขา"}, // a leading vowel is read with its consonant
        {"ไม้", "[ไม้]"},      // no word ends before a mark of its cell
        {"ข้าวไม้", "ข้าว|[ไม้]"},
        {"เขามาไป", "เขา|มา|ไป"},
        {"กขคมา", "[กขค]|มา"}, // one unknown stretch, however many cells
        {"ไปกขคไป", "ไป|[กขค]|ไป"},
        {"เเขา", "[เเขา]"}, // no word begins just after a leading vowel
        {"กํา", "กํา"},       // SARA AM spelt in two is the same word
        {"กํามา", "กํา|มา"},
        {"OKไป", "OK|ไป"},  // case does not count, inside Thai runs too
        {"okay", "[okay]"}, // without Thai letters: one word
        {"WORD", "WORD"},
        {"๑๒๓", "[๑๒๓]"},
    };
    for (const row& r : rows) EXPECT_EQ(splitof(breaker, tis(r.run)), r.split) << r.run;
}

TEST(WordBreak, HoldsWhatTheDictionaryLookupFinds) {
    TStringList dictionary;
    fill(dictionary, {"word", "กำ", "เขา", ""});
    wordbreaker breaker(dictionary);
    for (const char* w : {"word", "WoRd", "กำ", "กํา", "เขา", ""}) {
        EXPECT_TRUE(breaker.holds(tis(w))) << w;
        EXPECT_GE(dictionary.IndexOf(tis(w)), 0) << w;
    }
    for (const char* w : {"words", "wor", "กา", "เข"}) {
        EXPECT_FALSE(breaker.holds(tis(w))) << w;
        EXPECT_EQ(dictionary.IndexOf(tis(w)), -1) << w;
    }
}

// Words of the list with a Latin tail each, enough of them to make the list a large one:
// they sort among the list's own words but match no Thai run without that tail.
void addtails(TStringList& dictionary, std::uint32_t count) {
    std::string text = dictionary.Text();
    const int words = dictionary.Count();
    for (std::uint32_t i = 0; i < count; ++i) {
        text += dictionary.view(int(i % std::uint32_t(words)));
        text += 'z';
        for (std::uint32_t v = i; v; v /= 26) text += char('a' + v % 26);
        text += "\r\n";
    }
    dictionary.SetText(text);
}

// Past a size the dictionary is kept another way: it must split and look words up as the
// small one does, the tails at its slices' edges found as well.
TEST(WordBreak, ALargeDictionarySplitsAsItsOwnWordsDo) {
    const std::initializer_list<const char*> own = {"ไป",  "มา",  "ไปมา", "มาก", "ตาก", "ลม",
                                                    "กลม", "เขา", "ข้าว",  "กำ",  "ok",  ""};
    TStringList small, large;
    fill(small, own);
    fill(large, own);
    addtails(large, 150000);
    ASSERT_GT(large.Count(), 150000);
    const wordbreaker few(small), many(large);
    for (const char* run : {"ไปมาก", "ตากลม", "นกเขามาไป", "กขคมา", "กํามา", "OKไป", "ข้าวไม้"})
        EXPECT_EQ(splitof(many, tis(run)), splitof(few, tis(run))) << run;
    for (const char* w : {"ไป", "ไปมา", "กํา", "OK", "", "ไปz", "ไปzb", "มาzaz"})
        EXPECT_EQ(many.holds(tis(w)), large.IndexOf(tis(w)) >= 0) << w;
    for (int i : {0, 16383, 16384, 65536, large.Count() - 1})
        EXPECT_TRUE(many.holds(large.view(i))) << i;
    EXPECT_FALSE(many.holds(tis("ไปม")));
    EXPECT_FALSE(many.holds(tis("ไปzzzzzz")));
}

TEST(WordBreak, WithAnEmptyDictionaryEveryRunIsOneUnknownWord) {
    TStringList dictionary;
    wordbreaker breaker(dictionary);
    EXPECT_EQ(splitof(breaker, tis("ไปมา")), "[ไปมา]");
    EXPECT_EQ(splitof(breaker, "abc"), "[abc]");
}

TEST(WordBreak, RunsAreTheStretchesOfWordCharacters) {
    const std::string line = tis("  ไป, ok_1*  มา-x\t");
    std::vector<std::string> runs;
    std::size_t start = 0, end = 0;
    for (std::size_t from = 0; wordbreaker::nextrun(line, from, start, end); from = end)
        runs.push_back(utf8(line.substr(start, end - start)));
    EXPECT_EQ(runs, (std::vector<std::string>{"ไป", "ok_1*", "มา", "x"}));
}

// ---- the word-list pass ----

class wordlistpass : public testing::enginetest {
  protected:
    wordlistpass() {
        fill(dictionary, {"ไป", "มา", "ข้าว", "ok"});
        setlines({tis("ไปมา กขค มา"), tis("ok xyz ข้าวไม้"), ""});
        window.caption = "doc-KANOKPAD";
    }
    // The selection as the search leaves it: anchored at the word's start, the caret after it.
    void expectselected(int line, int col1, int col2, const char* word) {
        EXPECT_TRUE(memo.selactive);
        EXPECT_EQ(memo.curline, line);
        EXPECT_EQ(memo.anchorline, line);
        EXPECT_EQ(memo.anchorcol.v, col1);
        EXPECT_EQ(memo.curcol.v, col2);
        EXPECT_EQ(memo.endcol.v, col2);
        EXPECT_EQ(utf8(memo.selectedtext()), word);
    }
    TStringList dictionary;
};

TEST_F(wordlistpass, SelectsEachUnknownWordInTurnThenStays) {
    memo.wordlist(dictionary);
    expectselected(0, 5, 8, "กขค");
    memo.wordlist(dictionary);
    expectselected(1, 3, 6, "xyz");
    memo.wordlist(dictionary);
    // After the marks of ข้าว: the columns count cells, not bytes.
    expectselected(1, 10, 12, "ไม้");
    memo.wordlist(dictionary);
    expectselected(1, 10, 12, "ไม้");
    EXPECT_FALSE(memo.busy);
    EXPECT_EQ(window.caption, "doc-KANOKPAD");
    EXPECT_GT(window.processed, 0);
}

TEST_F(wordlistpass, StartsAtTheCaretAndCountsTheWordItStandsIn) {
    memo.setcursor(0, displaycol(6));
    memo.wordlist(dictionary);
    expectselected(0, 5, 8, "กขค");
    memo.cancelselection();
    memo.setcursor(0, displaycol(8));
    memo.wordlist(dictionary);
    expectselected(1, 3, 6, "xyz");
}

TEST_F(wordlistpass, ShowsItsProgressInTheCaption) {
    std::vector<std::string> captions;
    window.onprocessmessages = [&] { captions.push_back(window.caption); };
    memo.setcursor(1, displaycol(0));
    memo.wordlist(dictionary);
    ASSERT_FALSE(captions.empty());
    EXPECT_EQ(captions[0], "Checking line 2 of 3 - ESC to break");
    EXPECT_EQ(window.caption, "doc-KANOKPAD");
}

TEST_F(wordlistpass, EscStopsItWithNothingChanged) {
    memo.setcursor(0, displaycol(2));
    window.onprocessmessages = [this] {
        TKey esc = vk::Escape;
        memo.keydown(esc, {});
    };
    memo.wordlist(dictionary);
    EXPECT_FALSE(memo.selactive);
    EXPECT_EQ(memo.curline, 0);
    EXPECT_EQ(memo.curcol.v, 2);
    EXPECT_FALSE(memo.busy);
    EXPECT_EQ(window.caption, "doc-KANOKPAD");
}

TEST_F(wordlistpass, PassesOverMarksWithoutACellOfTheirOwn) {
    setlines({" \xD8 zz", "\xD8\xD8 yy"});
    memo.wordlist(dictionary);
    expectselected(0, 2, 4, "zz");
    memo.wordlist(dictionary);
    expectselected(1, 1, 3, "yy");
}

TEST_F(wordlistpass, ReadsTheDocumentAsTheMessagesLeaveIt) {
    window.onprocessmessages = [this] {
        window.onprocessmessages = nullptr;
        memo.lines.Put(0, tis("มา zz"));
    };
    memo.wordlist(dictionary);
    expectselected(0, 3, 5, "zz");
}

} // namespace
} // namespace kanokpad
