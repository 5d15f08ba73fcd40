// Find and replace with a typed query: finding forward and backward with and without the pass
// from the other end, case, whole words by the segmentation, replacing one occurrence, and
// Replace All against a plain replacement of the text form.
#include "engine/findreplace.h"
#include "engine/invariants.h"
#include "enginefixture.h"
#include "platform/collate.h"
#include "thaitext.h"
#include <cstdlib>
#include <filesystem>
#include <random>
#include <unistd.h>
#include <vector>

namespace kanokpad::testing {
namespace {

using status = tm::findstatus;

class findreplace : public enginetest {
  protected:
    void select(int line, int col1, int col2) {
        memo.setcursor(line, displaycol(col1));
        memo.beginselection();
        memo.setcursor(line, displaycol(col2));
        memo.extendselection();
    }
    // The selection as line, first column and last column + 1; -1s when there is none.
    std::vector<int> selection() const {
        if (!memo.selactive) return {-1, -1, -1};
        return {memo.anchorline, memo.anchorcol.v, memo.endcol.v};
    }
    // Every occurrence from the start on, in order, as (line, column).
    std::vector<std::pair<int, int>> all(const findquery& q) {
        memo.cancelselection();
        memo.setcursor(0, displaycol(0));
        std::vector<std::pair<int, int>> out;
        while (memo.findnext(q, false) == status::found)
            out.emplace_back(memo.anchorline, memo.anchorcol.v);
        return out;
    }
};

TEST_F(findreplace, FindsForwardBackwardAndFromTheOtherEnd) {
    setlines({"ab Ab ab", "", "xab", "tab AB"});
    struct {
        const char* query;
        bool matchcase, backward, wrap;
        std::vector<int> from; // caret (line, col), or a selection (line, col1, col2)
        status want;
        std::vector<int> selected;
    } cases[] = {
        {"ab", true, false, false, {0, 0}, status::found, {0, 0, 2}},
        {"ab", true, false, false, {0, 0, 2}, status::found, {0, 6, 8}}, // not Ab
        {"ab", false, false, false, {0, 0, 2}, status::found, {0, 3, 5}},
        {"AB", false, false, false, {2, 0}, status::found, {2, 1, 3}},
        {"ab", true, false, false, {3, 1, 3}, status::none, {3, 1, 3}}, // nothing changes
        {"ab", true, false, true, {3, 1, 3}, status::wrapped, {0, 0, 2}},
        {"ab", false, false, true, {3, 4, 6}, status::wrapped, {0, 0, 2}},
        {"xab", true, false, true, {2, 0, 3}, status::wrapped, {2, 0, 3}}, // itself, again
        {"ab", true, true, false, {2, 3}, status::found, {2, 1, 3}},
        {"ab", true, true, false, {2, 1, 3}, status::found, {0, 6, 8}},
        {"ab", true, true, false, {0, 0}, status::none, {-1, -1, -1}},
        {"ab", true, true, true, {0, 0}, status::wrapped, {3, 1, 3}},
        {"ab", false, true, true, {0, 0, 2}, status::wrapped, {3, 4, 6}},
        {"ab", true, false, false, {4, 0}, status::none, {-1, -1, -1}}, // caret below the text
        {"ab", true, true, false, {6, 2}, status::found, {3, 1, 3}},
        {"", false, false, true, {0, 0, 2}, status::none, {0, 0, 2}},         // an empty query
        {"abxabxab", false, false, true, {0, 0}, status::none, {-1, -1, -1}}, // longer than any
                                                                              // line
        {"b A", false, false, false, {0, 0}, status::found, {0, 1, 4}},
        {"b\r\n", false, false, true, {0, 0}, status::none, {-1, -1, -1}}, // never across lines
    };
    for (const auto& c : cases) {
        memo.cancelselection();
        if (c.from.size() == 2)
            memo.setcursor(c.from[0], displaycol(c.from[1]));
        else
            select(c.from[0], c.from[1], c.from[2]);
        const findquery q{c.query, c.matchcase};
        const status got = c.backward ? memo.findprevious(q, c.wrap) : memo.findnext(q, c.wrap);
        EXPECT_EQ(got, c.want) << c.query << " from " << c.from[0] << "," << c.from[1];
        EXPECT_EQ(selection(), c.selected) << c.query << " from " << c.from[0] << "," << c.from[1];
        EXPECT_EQ(invariantfault(memo), "");
        if (got != status::none) {
            EXPECT_EQ(memo.curline, c.selected[0]); // the caret at the occurrence's end
            EXPECT_EQ(memo.curcol.v, c.selected[2]);
        }
    }
}

// Matching is by bytes: a query finds a base without its marks, and the occurrence is
// selected over the cells it touches.
TEST_F(findreplace, OccurrencesNextToMarks) {
    setlines({tis("กี่ ก ที่ก")});
    EXPECT_EQ(all({tis("ก")}), (std::vector<std::pair<int, int>>{{0, 0}, {0, 2}, {0, 5}}));
    memo.cancelselection();
    memo.setcursor(0, displaycol(0));
    ASSERT_EQ(memo.findnext({tis("ก")}, false), status::found);
    EXPECT_EQ(selection(), (std::vector<int>{0, 0, 1}));
    // Marks alone take no cell: found, they select nothing, at the cell after them.
    EXPECT_EQ(all({tis("ี่")}), (std::vector<std::pair<int, int>>{{0, 1}, {0, 5}}));
    EXPECT_EQ(all({tis("กี"), false, true}), (std::vector<std::pair<int, int>>{}));
}

TEST_F(findreplace, WholeWordsByTheSegmentation) {
    TStringList dictionary;
    thaicollation::apply(dictionary);
    dictionary.SetSorted(true);
    for (const char* w : {"ตา", "ตาม", "มา", "ไป", "กิน", "ข้าว", "ข้า"}) dictionary.Add(tis(w));
    const wordbreaker words(dictionary);
    setlines({tis("ตาม ตา ไปตา ตามไป"), tis("กินข้าว ข้าวตา"), "cat concat cat. CAT _cat cat1 cat"});
    using places = std::vector<std::pair<int, int>>;
    struct {
        const char* query;
        bool matchcase;
        places want;
    } cases[] = {
        {"ตา", false, {{0, 4}, {0, 9}, {1, 9}}}, // not in ตาม, twice
        {"ตาม", false, {{0, 0}, {0, 12}}},
        {"ไป", false, {{0, 7}, {0, 15}}},
        {"ข้า", false, {}}, // ข้าว is one word
        {"ข้าว", false, {{1, 2}, {1, 6}}},
        {"cat", true, {{2, 0}, {2, 11}, {2, 30}}}, // not concat, CAT, _cat or cat1
        {"cat", false, {{2, 0}, {2, 11}, {2, 16}, {2, 30}}},
        {"cat.", false, {{2, 11}}},
        {" cat", false, {{2, 10}, {2, 15}, {2, 29}}}, // a query may begin with a non-word byte
    };
    for (const auto& c : cases) {
        const findquery q{tis(c.query), c.matchcase, true, &words};
        EXPECT_EQ(all(q), c.want) << utf8(tis(c.query));
    }
    // Without a segmenter only the ends of a run are word boundaries.
    EXPECT_EQ(all({tis("ตา"), false, true}), (places{{0, 4}}));
}

// The word list shipped with the program on real prose: every occurrence found as a whole
// word is a word of its run's split, and every such word is found.
TEST_F(findreplace, WholeWordsAgreeWithTheWordListSplitOnProse) {
    const char* dic = KANOKPAD_THAI_DIC;
    if (access(dic, R_OK) != 0) GTEST_SKIP() << "built without the Thai dictionary";
    TStringList dictionary;
    thaicollation::apply(dictionary);
    dictionary.SetSorted(true);
    dictionary.LoadFromFile(dic);
    const wordbreaker words(dictionary);
    memo.loadfromfile(
        (std::filesystem::path(__FILE__).parent_path().parent_path() / "fixtures/thai_prose.txt")
            .string());
    for (const char* word : {"นา", "ทุก", "ฝน", "ไป", "ตก", "น้ำ", "บ้าน"}) {
        const std::string w = tis(word);
        std::vector<std::pair<int, int>> split;
        std::size_t plain = 0;
        for (int i = 0; i < memo.lines.Count(); ++i) {
            const std::string s = memo.lines[i];
            for (std::size_t q = s.find(w); q != std::string::npos; q = s.find(w, q + 1)) ++plain;
            std::size_t start = 0, end = 0;
            for (std::size_t at = 0; wordbreaker::nextrun(s, at, start, end); at = end) {
                std::vector<wordpiece> pieces;
                words.split(std::string_view(s).substr(start, end - start), pieces);
                for (const wordpiece& p : pieces)
                    if (s.compare(start + p.start, p.length, w) == 0)
                        split.emplace_back(
                            i, tm::indexcol(s, bytecol(std::int32_t(start + p.start))).v);
            }
        }
        EXPECT_EQ(all({w, false, true, &words}), split) << word;
        EXPECT_GT(split.size(), 0u) << word;
        EXPECT_LE(split.size(), plain) << word;
    }
}

TEST_F(findreplace, ReplaceTakesTheSelectedOccurrenceAndFindsTheNext) {
    setlines({"one two one", tis("กี่ ก")});
    bool replaced = false;
    // Nothing selected: it only finds.
    EXPECT_EQ(memo.replacenext({"one"}, "1", false, replaced), status::found);
    EXPECT_FALSE(replaced);
    EXPECT_EQ(selection(), (std::vector<int>{0, 0, 3}));
    memo.modified = false;
    EXPECT_EQ(memo.replacenext({"one"}, "1", false, replaced), status::found);
    EXPECT_TRUE(replaced);
    EXPECT_TRUE(memo.modified);
    EXPECT_EQ(memo.lines[0], "1 two one");
    EXPECT_EQ(selection(), (std::vector<int>{0, 6, 9}));
    EXPECT_EQ(memo.replacenext({"ONE"}, "", false, replaced), status::none);
    EXPECT_TRUE(replaced);
    EXPECT_EQ(memo.lines[0], "1 two ");
    // A selection that is not an occurrence is left alone.
    select(0, 2, 5);
    EXPECT_EQ(memo.replacenext({"tw"}, "2", false, replaced), status::none);
    EXPECT_FALSE(replaced);
    EXPECT_EQ(memo.lines[0], "1 two ");
    // An occurrence selected with its cell's marks: only its own bytes are replaced.
    memo.cancelselection();
    memo.setcursor(1, displaycol(0));
    ASSERT_EQ(memo.findnext({tis("ก")}, false), status::found);
    EXPECT_EQ(memo.replacenext({tis("ก")}, tis("ข"), true, replaced), status::found);
    EXPECT_TRUE(replaced);
    EXPECT_EQ(memo.lines[1], tis("ขี่ ก"));
    EXPECT_EQ(selection(), (std::vector<int>{1, 2, 3}));
}

// What Replace All must give: the text form with every occurrence in [from, to) replaced,
// left to right, ASCII letters folded when asked.
std::string plainreplace(const std::string& text, const std::string& query, const std::string& with,
                         bool matchcase, std::size_t from, std::size_t to, std::int64_t& count) {
    auto fold = [matchcase](char c) {
        return !matchcase && c >= 'A' && c <= 'Z' ? char(c | 0x20) : c;
    };
    std::string out = text.substr(0, from);
    count = 0;
    std::size_t i = from;
    while (i < to) {
        bool match = i + query.size() <= to;
        for (std::size_t k = 0; match && k < query.size(); ++k)
            match = fold(text[i + k]) == fold(query[k]);
        if (match) {
            out += with;
            i += query.size();
            ++count;
        } else {
            out += text[i++];
        }
    }
    return out + text.substr(to);
}

TEST_F(findreplace, ReplaceAllAgreesWithAPlainReplacementOfTheTextForm) {
    std::mt19937 rng(23);
    const std::string alphabet = "aAb \xA1\xE8";
    auto randstring = [&](std::size_t len) {
        std::string s(len, ' ');
        for (char& c : s) c = alphabet[rng() % alphabet.size()];
        return s;
    };
    for (int doc = 0; doc < 40; ++doc) {
        memo.lines.Clear();
        const int nlines = 1 + int(rng() % 400);
        for (int i = 0; i < nlines; ++i)
            memo.lines.Add(randstring(rng() % 8 == 0 ? rng() % 3000 : rng() % 40));
        const std::string query = randstring(1 + rng() % 3);
        const std::string with = randstring(rng() % 5);
        const bool matchcase = rng() % 2, inselection = rng() % 3 == 0;
        const std::string text = memo.lines.Text();
        std::size_t from = 0, to = text.size();
        memo.cancelselection();
        memo.setcursor(int(rng() % std::uint32_t(nlines)), displaycol(int(rng() % 30)));
        const int caretline = memo.curline, caretcol = memo.curcol.v;
        if (inselection) {
            const int l1 = int(rng() % std::uint32_t(nlines)),
                      l2 = int(rng() % std::uint32_t(nlines));
            select(std::min(l1, l2), 0, 0);
            memo.setcursor(std::max(l1, l2), displaycol(int(rng() % 50)));
            memo.extendselection();
            from = std::size_t(std::min(memo.anchorpos, memo.endpos).v);
            to = std::size_t(std::max(memo.anchorpos, memo.endpos).v);
        }
        std::int64_t want = 0;
        const std::string expected = plainreplace(text, query, with, matchcase, from, to, want);
        const int invalidations = window.invalidations;
        const std::int64_t got = memo.replaceall({query, matchcase}, with, inselection);
        ASSERT_EQ(got, want) << "document " << doc;
        ASSERT_EQ(memo.lines.Text(), expected) << "document " << doc;
        ASSERT_EQ(invariantfault(memo), "") << "document " << doc;
        if (!inselection) {
            EXPECT_EQ(std::pair(memo.curline, memo.curcol.v), std::pair(caretline, caretcol));
        }
        if (got > 0) {
            EXPECT_FALSE(memo.selactive);
            EXPECT_GT(window.invalidations, invalidations);
        }
        if (expected != text) {
            // One step of the history, however many were replaced.
            memo.undo();
            ASSERT_EQ(memo.lines.Text(), text) << "document " << doc;
            memo.redo();
            ASSERT_EQ(memo.lines.Text(), expected) << "document " << doc;
            ASSERT_EQ(invariantfault(memo), "") << "document " << doc;
        }
    }
}

TEST_F(findreplace, ReplaceAllIsOneChange) {
    setlines({"a a", "b", "a"});
    int reports = 0;
    memo.lines.OnChange = [&] {
        ++reports;
        memo.lineschanged();
    };
    EXPECT_EQ(memo.replaceall({"a"}, "xy", false), 3);
    EXPECT_EQ(reports, 1);
    EXPECT_TRUE(memo.modified);
    memo.modified = false;
    EXPECT_EQ(memo.replaceall({"q"}, "xy", false), 0);
    EXPECT_EQ(reports, 1);
    EXPECT_FALSE(memo.modified);
    EXPECT_EQ(memo.replaceall({""}, "xy", false), 0);
    EXPECT_EQ(memo.replaceall({"a"}, "xy", true), 0); // no selection to replace within
}

} // namespace
} // namespace kanokpad::testing
