// TStringList: splitting and the text form, change reports, offsets checked against a plain
// vector after edits that reshape the store, and files.
#include "listcheck.h"
#include "tempfiles.h"
#include "text/fileerror.h"
#include "text/stringlist.h"
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace kanokpad {
namespace {

using testing::readfile;
using testing::writefile;

// Adds to the shared tempdir a way to name a file within it, as the std::string that the file
// helpers and the list's load and save are given here.
struct tempdir : testing::tempdir {
    std::string file(const std::string& name) const { return (path / name).string(); }
};

TEST(StringListText, SplitsAtEveryKindOfBreakAndStopsAtNul) {
    struct row {
        std::string text;
        lines_t lines;
    };
    // CR LF is one break, LF CR is two: in "a\n\rb" the LF ends "a" and the CR ends an empty line.
    // A break ends a line and does not open another, so "a\r\n" is one line. A NUL stops the split
    // even between the two halves of a break: in "a\r\0\nb" the CR has already ended "a", and the
    // LF is never reached. The rows holding a NUL pass their length, since a string built from a
    // bare literal would stop there.
    const row rows[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\n", {"a"}},
        {"a\r\n\r\n", {"a", ""}},
        {"\n", {""}},
        {"\r", {""}},
        {"\r\n", {""}},
        {"a\rb", {"a", "b"}},
        {"a\nb\n", {"a", "b"}},
        {"a\n\rb", {"a", "", "b"}},
        {"a\r\r\nb", {"a", "", "b"}},
        {"a\r\nb\rc\nd\r\n\ne", {"a", "b", "c", "d", "", "e"}},
        {std::string("ab\0cd\r\nef", 9), {"ab"}},
        {std::string("\0abc\r\n", 6), {}},
        {std::string("a\r\n\0b", 5), {"a"}},
        {std::string("a\r\0\nb", 5), {"a"}},
        {"\xA1\xD1\xE8 \xFF\x01", {"\xA1\xD1\xE8 \xFF\x01"}},
    };
    for (const row& r : rows) {
        // The leading colons are needed: inside kanokpad a plain "testing" names
        // kanokpad::testing, not the GoogleTest namespace.
        SCOPED_TRACE(::testing::PrintToString(r.text));
        TStringList list;
        list.SetText(r.text);
        expectsame(list, r.lines);
    }
}

// The argument of the second SetText is a view of a line that the call is about to discard, so its
// bytes must be read before the old lines go.
TEST(StringListText, SetTextReplacesEverythingAndMayReadItsOwnLines) {
    TStringList list;
    list.SetText("one\r\ntwo\r\nthree");
    list.SetText(list.view(1));
    expectsame(list, {"two"});
    list.SetText("");
    expectsame(list, {});
}

TEST(StringListText, EditsMayTakeTheirTextFromTheList) {
    TStringList list;
    list.SetText("alpha\r\nbeta\r\n");
    list.Insert(1, list.view(0));
    list.Put(2, list.view(2).substr(1));
    list.Add(list.view(1));
    list.Splice(0, 2, 1, list.view(0));
    expectsame(list, {"alalphaha", "alpha", "eta", "alpha"});
}

TEST(StringListChanges, ReportsOncePerChange) {
    struct row {
        const char* name;
        std::function<void(TStringList&)> act;
        int reports;
    };
    // Each action starts from the lines a, b, c with no update open. What counts is whether the
    // lines change: clearing an empty list or adding a repeat to a sorted one reports nothing,
    // while a load that fails still reports once, because it empties the list. In the last row the
    // Put makes the lines z, b, c and reports, and the sort then moves z to the end and reports
    // again.
    const row rows[] = {
        {"Add", [](TStringList& l) { l.Add("x"); }, 1},
        {"Insert", [](TStringList& l) { l.Insert(1, "x"); }, 1},
        {"Delete", [](TStringList& l) { l.Delete(0); }, 1},
        {"Put", [](TStringList& l) { l.Put(1, "x"); }, 1},
        {"Clear", [](TStringList& l) { l.Clear(); }, 1},
        {"Clear, then Clear of empty",
         [](TStringList& l) {
             l.Clear();
             l.Clear();
         },
         1},
        {"SetText", [](TStringList& l) { l.SetText("p\r\nq\r\nr"); }, 1},
        {"SetText empty", [](TStringList& l) { l.SetText(""); }, 1},
        {"LoadFromFile missing",
         [](TStringList& l) {
             EXPECT_THROW(l.LoadFromFile("/nonexistent/kanokpad.txt"), EFileError);
         },
         1},
        {"updates defer to one",
         [](TStringList& l) {
             l.BeginUpdate();
             l.Add("x");
             l.Delete(0);
             l.SetText("z");
             l.EndUpdate();
         },
         1},
        {"update without change",
         [](TStringList& l) {
             l.BeginUpdate();
             l.EndUpdate();
         },
         0},
        {"sorted duplicate Add",
         [](TStringList& l) {
             l.SetSorted(true); // already in order: no change
             l.BeginUpdate();
             EXPECT_EQ(l.Add("b"), 1);
             l.EndUpdate();
         },
         0},
        {"sorting reorders",
         [](TStringList& l) {
             l.Put(0, "z");
             l.SetSorted(true);
         },
         2},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        TStringList list;
        list.SetText("a\r\nb\r\nc\r\n");
        int reports = 0;
        // Set only after the starting text is in place, so that loading it is not counted.
        list.OnChange = [&reports] { ++reports; };
        // Before the first change is made the lines are still the old ones.
        std::string before;
        // An empty string marks that nothing has been captured yet, which works because the
        // starting text is not empty. Later calls within the same action, as when several edits
        // share one update, would see lines already changed and are ignored.
        list.OnChanging = [&] {
            if (before.empty()) before = list.Text();
        };
        r.act(list);
        EXPECT_EQ(reports, r.reports);
        if (r.reports > 0) {
            EXPECT_EQ(before, "a\r\nb\r\nc\r\n");
        }
    }
}

// Updates nest by depth: the inner EndUpdate stays silent, and the outer one reports once for both
// "x" and "y". Once no update is open, the Add of "z" reports at once.
TEST(StringListChanges, NestedUpdatesReportAtTheOutermostEnd) {
    TStringList list;
    int reports = 0;
    list.OnChange = [&reports] { ++reports; };
    list.BeginUpdate();
    list.BeginUpdate();
    list.Add("x");
    list.EndUpdate();
    EXPECT_EQ(reports, 0);
    list.Add("y");
    list.EndUpdate();
    EXPECT_EQ(reports, 1);
    list.Add("z");
    EXPECT_EQ(reports, 2);
}

TEST(StringListChanges, LoadFromFileReportsOnce) {
    tempdir dir;
    writefile(dir.file("a.txt"), "1\r\n2\r\n");
    writefile(dir.file("empty.txt"), "");
    TStringList list;
    int reports = 0;
    list.OnChange = [&reports] { ++reports; };
    list.LoadFromFile(dir.file("a.txt"));
    EXPECT_EQ(reports, 1);
    // An empty file still counts as a change, since it takes away the two lines loaded before it.
    list.LoadFromFile(dir.file("empty.txt"));
    EXPECT_EQ(reports, 2);
    EXPECT_EQ(list.Count(), 0);
}

TEST(StringListOffsets, EmptyDocumentAndEmptyLines) {
    TStringList list;
    EXPECT_EQ(list.TextLength(), 0);
    EXPECT_EQ(list.linestart(0), 0);
    EXPECT_EQ(list.lineat(0), 0);
    list.SetText("\r\n\r\n");
    expectsame(list, {"", ""});
    EXPECT_EQ(list.lineat(3), 1);
}

// Random edits in bursts at one place, which split and merge blocks and pages, with the
// occasional line far longer than a block.
TEST(StringListOffsets, AgreeWithAPlainVectorAfterEdits) {
    std::mt19937 rng(12345);
    // One line in twenty may reach 5999 bytes; the others stay below 90. The bytes run from 0xA1
    // to 0xEC, so no line holds a break or a NUL, which would make the list split it where the
    // model does not.
    auto randline = [&rng] {
        std::size_t len = rng() % 20 == 0 ? rng() % 6000 : rng() % 90;
        std::string s(len, ' ');
        for (char& c : s) c = static_cast<char>(0xA1 + rng() % 76);
        return s;
    };
    lines_t model;
    for (int i = 0; i < 6000; ++i) model.push_back(randline());
    TStringList list;
    list.SetText(textof(model));
    expectsame(list, model);

    // A random index below n, which must not be zero. Callers pass size() + 1 for an insertion, as
    // the end is a valid place, and size() for a line that must exist.
    auto at = [&rng](std::size_t n) { return static_cast<int>(rng() % n); };
    auto insert = [&](int i) {
        std::string s = randline();
        model.insert(model.begin() + i, s);
        list.Insert(i, s);
    };
    auto erase = [&](int i) {
        model.erase(model.begin() + i);
        list.Delete(i);
    };

    // The model starts with 6000 lines and each step removes at most one, so at least 3000 remain
    // and there is a line to pick at every step.
    for (int op = 0; op < 3000; ++op) {
        switch (rng() % 4) {
        case 0:
            insert(at(model.size() + 1));
            break;
        case 1:
            erase(at(model.size()));
            break;
        case 2: {
            int i = at(model.size());
            model[std::size_t(i)] = randline();
            list.Put(i, model[std::size_t(i)]);
            break;
        }
        default: {
            // A few bytes of a line, the range running past its end now and then.
            int i = at(model.size());
            std::string& m = model[std::size_t(i)];
            const std::size_t from = rng() % (m.size() + 3), count = rng() % 8;
            const std::string s = randline().substr(0, rng() % 4);
            // A start past the line's end means the end: on a 2-byte line a splice at 4 appends
            // its text. The model has to clamp the start itself, because std::string::replace
            // throws beyond the size, but it shortens an overlong count on its own.
            list.Splice(i, from, count, s);
            m.replace(std::min(from, m.size()), count, s);
        }
        }
    }
    expectsame(list, model);

    for (int burst = 0; burst < 6; ++burst) {
        int place = at(model.size());
        for (int n = 0; n < 1500; ++n) insert(place);
        expectsame(list, model);
        // The place is drawn from the first size() - 1000 lines, so 1000 deletions at that one
        // index always find a line there. Each burst leaves the list 500 lines longer.
        place = at(model.size() - 1000);
        for (int n = 0; n < 1000; ++n) erase(place);
        expectsame(list, model);
    }
    int place = at(model.size() - 6000);
    for (int n = 0; n < 6000; ++n) erase(place);
    expectsame(list, model);

    while (model.size() > 3) erase(at(model.size()));
    expectsame(list, model);
    while (!model.empty()) erase(0);
    expectsame(list, model);
    // A list that was emptied line by line must accept lines again, first by Insert and then by
    // Add.
    insert(0);
    list.Add("end");
    model.push_back("end");
    expectsame(list, model);
}

// Replace takes any span of the text form, breaks and the bytes between CR and LF included,
// as long as what results is a text form: here the difference between the lines and changed
// ones, widened at random, small and of thousands of lines (rebuilt in one pass).
TEST(StringListOffsets, ReplaceAgreesWithTheTextForm) {
    std::mt19937 rng(777);
    auto randline = [&rng] { return std::string(rng() % 12, char('a' + rng() % 3)); };
    lines_t model;
    for (int i = 0; i < 3000; ++i) model.push_back(randline());
    TStringList list;
    list.SetText(textof(model));
    std::vector<std::int64_t> reported;
    // Keeps only the offset of each report; the list is cleared before each replacement, so the
    // check below also proves that there was exactly one.
    list.OnEdit = [&](const TTextEdit& e) { reported.push_back(e.at); };
    for (int op = 0; op < 300; ++op) {
        lines_t next = model;
        // Every fiftieth replacement may span up to 2500 lines, the others at most 3.
        const std::size_t many = op % 50 == 0 ? 2500 : 3;
        const std::size_t at = rng() % (next.size() + 1);
        switch (rng() % 3) {
        case 0:
            for (std::size_t k = 0; k < 1 + rng() % many; ++k)
                next.insert(next.begin() + std::ptrdiff_t(at), randline());
            break;
        case 1: {
            // The place may be just past the last line; the count is then 0 and nothing is erased.
            const std::size_t n =
                std::min(next.size() - std::min(at, next.size()), 1 + rng() % many);
            next.erase(next.begin() + std::ptrdiff_t(at), next.begin() + std::ptrdiff_t(at + n));
            break;
        }
        default:
            if (at < next.size()) next[at] = randline();
        }
        if (next.empty()) next.push_back("");
        const std::string a = textof(model), b = textof(next);
        std::size_t pre = 0, suf = 0;
        while (pre < std::min(a.size(), b.size()) && a[pre] == b[pre]) ++pre;
        // The common tail must not reach into the common head. Going from "a\r\na\r\n" to "a\r\n"
        // the head is 3 bytes, so the tail has to be 0 and the second line is what goes. An
        // unbounded tail would be 3 as well, and 3 - 3 - 3 would wrap around as an unsigned length
        // below.
        while (suf < std::min(a.size(), b.size()) - pre &&
               a[a.size() - 1 - suf] == b[b.size() - 1 - suf])
            ++suf;
        // Widening by up to 3 bytes on either side takes in bytes that are the same in both texts,
        // so the result does not change. A head that ended after a CR LF can now end between the
        // two. The inner minimum keeps the lengths from going below zero.
        pre -= std::min(pre, std::size_t(rng() % 4));
        suf -= std::min(suf, std::size_t(rng() % 4));
        reported.clear();
        list.Replace(std::int64_t(pre), std::string_view(a).substr(pre, a.size() - pre - suf),
                     std::string_view(b).substr(pre, b.size() - pre - suf));
        // The report must name the start that was passed in, not the first byte that really
        // differs.
        ASSERT_EQ(reported, std::vector<std::int64_t>{std::int64_t(pre)});
        model = next;
        // A fatal failure inside expectsame returns only from that helper. This wrapper ends the
        // test as well, so that later replacements do not run on a list that has already gone
        // astray.
        ASSERT_NO_FATAL_FAILURE(expectsame(list, model)) << "replacement " << op;
    }
}

// SpliceEach against the same splices made one by one on a plain vector, with lines that grow
// past a block's size and others that shrink; each report names the bytes that stand at its
// offset when it comes, and the reports applied in turn to the text give the text.
TEST(StringListSpliceEach, AgreesWithSplicesMadeOneByOne) {
    std::mt19937 rng(99);
    lines_t model;
    for (int i = 0; i < 12000; ++i) model.push_back(std::string(rng() % 100, char('a' + i % 26)));
    TStringList list;
    list.SetText(textof(model));
    const std::string grown(1500, 'G');
    for (int round = 0; round < 6; ++round) {
        const int first = int(rng() % model.size());
        const int last = std::min(int(model.size()) - 1, first + int(rng() % 8000));
        // A copy of the text that is changed only by the reports, so comparing it with the list at
        // the end of the round shows whether they tell the whole change, in an order that can be
        // replayed.
        std::string text = list.Text();
        int reports = 0, changes = 0;
        list.OnChange = [&changes] { ++changes; };
        list.OnEdit = [&](const TTextEdit& e) {
            ++reports;
            const int line = list.lineat(e.at);
            const std::string_view s = list.view(line);
            EXPECT_EQ(s.substr(std::size_t(e.at - list.linestart(line)), e.removed.size()),
                      e.removed);
            text.replace(std::size_t(e.at), e.removed.size(), e.inserted);
        };
        int want = 0;
        std::vector<std::vector<TLineSplice>> plans(model.size());
        for (int i = first; i <= last; ++i) {
            std::string& m = model[std::size_t(i)];
            // Offsets count from the line as it stands before any of its splices. They ascend and
            // lie at least 3 apart, so the 3-byte ranges neither overlap nor run past the line's
            // end.
            for (std::size_t at = rng() % 40; at + 3 <= m.size() && rng() % 3; at += 3 + rng() % 40)
                plans[std::size_t(i)].push_back(
                    {at, 3, rng() % 7 == 0 ? std::string_view(grown) : std::string_view("xy")});
            // Applied from the last to the first, so that the offsets still to come stay valid:
            // putting 1500 bytes in place of 3 at offset 5 first would move a splice meant for
            // offset 20 to 1517.
            for (auto c = plans[std::size_t(i)].rbegin(); c != plans[std::size_t(i)].rend(); ++c)
                m.replace(c->at, c->count, c->with), ++want;
        }
        list.SpliceEach(first, last, [&](int i, std::string_view, std::vector<TLineSplice>& out) {
            out = plans[std::size_t(i)];
        });
        // One edit report for each splice, but a single change report for the whole call, and none
        // when no line had a splice.
        EXPECT_EQ(reports, want);
        EXPECT_EQ(changes, want > 0 ? 1 : 0);
        EXPECT_EQ(text, list.Text());
        list.OnEdit = nullptr;
        expectsame(list, model);
    }
}

TEST(StringListOffsets, OneHugeLine) {
    std::string huge(12 * 1024 * 1024, '\xC1');
    TStringList list;
    list.SetText(huge);
    lines_t model{huge};
    expectsame(list, model);
    EXPECT_EQ(list.lineat(6 * 1024 * 1024), 0);

    // Short lines are placed on both sides of the 12 MB one, which is then replaced and at last
    // deleted; its neighbours and their offsets must come through each step.
    list.Insert(0, "before");
    list.Add("after");
    list.Put(1, huge + "!");
    list.Insert(2, "middle");
    model = {"before", huge + "!", "middle", "after"};
    expectsame(list, model);
    list.Delete(1);
    model.erase(model.begin() + 1);
    expectsame(list, model);
}

// A block keeps its line ends in 16 bits: a line amid short ones that grows past 64 KB at one
// stroke, by every edit that can do it, must leave the lines around it as they were.
TEST(StringListOffsets, ALineAmidShortOnesGrowsPast64KB) {
    // 70000 bytes pass the limit of 65535 in one edit. Two splices of 40000 for a single byte take
    // the 20-byte line to 40019 and then to 80018, so only the second passes it.
    const std::string big(70000, 'B'), more(40000, 'M');
    lines_t start;
    for (int i = 0; i < 20; ++i) start.push_back(std::string(20, char('a' + i)));
    struct edit {
        const char* name;
        std::function<void(TStringList&, lines_t&)> run;
    };
    const std::vector<edit> edits{
        {"Put", [&](TStringList& l, lines_t& m) { l.Put(5, big), m[5] = big; }},
        {"Insert",
         [&](TStringList& l, lines_t& m) { l.Insert(5, big), m.insert(m.begin() + 5, big); }},
        {"Splice twice",
         [&](TStringList& l, lines_t& m) {
             for (int n = 0; n < 2; ++n) l.Splice(5, 3, 1, more), m[5].replace(3, 1, more);
         }},
        {"Replace",
         [&](TStringList& l, lines_t& m) {
             l.Replace(l.linestart(5) + 2, "", big);
             m[5].insert(2, big);
         }},
        // Every line of the block grows, and only then is it cut.
        {"SpliceEach",
         [&](TStringList& l, lines_t& m) {
             // Here no line passes the limit alone: each grows to 20 - 1 + 5000 = 5019 bytes, but
             // the twenty together hold 100380.
             l.SpliceEach(0, 19, [&](int, std::string_view, std::vector<TLineSplice>& out) {
                 out = {{1, 1, std::string_view(more).substr(0, 5000)}};
             });
             for (auto& s : m) s.replace(1, 1, more.substr(0, 5000));
         }},
    };
    for (const edit& e : edits) {
        SCOPED_TRACE(e.name);
        TStringList list;
        list.SetText(textof(start));
        lines_t model = start;
        e.run(list, model);
        expectsame(list, model);
        // Edits on both sides of the grown line, to show that the store can still be changed there
        // and not only read.
        list.Put(4, "short");
        list.Delete(6);
        model[4] = "short";
        model.erase(model.begin() + 6);
        expectsame(list, model);
    }
}

TEST(StringListFiles, LoadingAMissingFileFailsAndEmpties) {
    TStringList list;
    list.SetText("old");
    try {
        list.LoadFromFile("/nonexistent/dir/x.txt");
        FAIL() << "no error";
    } catch (const EFileError& e) {
        // Then the system's own text for the error.
        const std::string prefix = "Cannot open file \"/nonexistent/dir/x.txt\". ";
        // The system's wording differs from one platform to another, so only the part before it is
        // compared, and then that something follows.
        EXPECT_TRUE(std::string(e.what()).starts_with(prefix)) << e.what();
        EXPECT_GT(std::string(e.what()).size(), prefix.size()) << e.what();
    }
    EXPECT_EQ(list.Count(), 0);

    tempdir dir;
    list.SetText("old");
    EXPECT_THROW(list.LoadFromFile(dir.path.string()), EFileError); // opens, but cannot be read
    EXPECT_EQ(list.Count(), 0);
}

// A last line without a break gains one when saved, so "one" comes back as "one\r\n". An empty
// list writes an empty file, leaving nothing of the longer content that was there.
TEST(StringListFiles, SavingWritesTheTextForm) {
    tempdir dir;
    writefile(dir.file("one.txt"), "one");
    TStringList list;
    list.LoadFromFile(dir.file("one.txt"));
    list.SaveToFile(dir.file("one.txt"));
    EXPECT_EQ(readfile(dir.file("one.txt")), "one\r\n");

    TStringList empty;
    empty.SaveToFile(dir.file("one.txt"));
    EXPECT_EQ(readfile(dir.file("one.txt")), "");

    EXPECT_THROW(list.SaveToFile("/nonexistent/dir/x.txt"), EFileError);
}

TEST(StringListFiles, EveryByteButTheBreaksRoundTrips) {
    std::string line;
    // NUL is left out because it would end the text on loading, and CR and LF because they would
    // split the line.
    for (int c = 1; c < 256; ++c)
        if (c != '\r' && c != '\n') line += static_cast<char>(c);
    tempdir dir;
    TStringList list;
    list.Add(line);
    list.Add("");
    list.Add(line);
    list.SaveToFile(dir.file("bytes.txt"));
    EXPECT_EQ(readfile(dir.file("bytes.txt")), textof({line, "", line}));
    TStringList back;
    back.LoadFromFile(dir.file("bytes.txt"));
    expectsame(back, {line, "", line});
}

// Files are read a buffer at a time; a CR LF whose halves land in different reads is still
// one break, and lines run on across reads. Lines of 4094 bytes after one of 4095 put a CR
// just before, and its LF just after, every multiple of 4 KB, wherever the buffers end. A
// text above 16 MB is built on a heap grown for huge pages.
TEST(StringListFiles, LoadingMatchesSetTextAcrossReadBoundaries) {
    std::string text(4095, 'a');
    text += "\r\n";
    while (text.size() < (3u << 20)) text += std::string(4094, '\xB1') + "\r\n";
    std::mt19937 rng(3);
    std::string mixed;
    while (mixed.size() < (2u << 20)) {
        mixed += std::string(rng() % 300, '\xD2');
        mixed += "\r\n\r\n\n\r"[rng() % 4];
        // A line of 100000 bytes spans at least 24 multiples of 4 KB, so it has to be pieced
        // together if the reads are that small.
        if (rng() % 100 == 0) mixed += std::string(100000, 'x');
    }
    std::string large;
    while (large.size() < (17u << 20)) large += mixed;
    tempdir dir;
    for (const std::string* t : {&text, &mixed, &large}) {
        writefile(dir.file("t.txt"), *t);
        // The same bytes go in by both routes, and SetText, which has them all at once, serves as
        // the reference for the load.
        TStringList loaded, set;
        loaded.LoadFromFile(dir.file("t.txt"));
        set.SetText(*t);
        ASSERT_EQ(loaded.Text(), set.Text());
        expectsame(loaded, linesof(set));
        loaded.SaveToFile(dir.file("u.txt"));
        EXPECT_EQ(readfile(dir.file("u.txt")), savedform(loaded));
    }
}

} // namespace
} // namespace kanokpad
