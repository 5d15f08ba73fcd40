// A document read in the background: its lines are those of a whole read wherever the pieces
// fall; what is typed meanwhile stays; what needs the rest waits for it; and a read that
// fails half-way fails as a load does.
#include "engine/findreplace.h"
#include "enginefixture.h"
#include "gatedsource.h"
#include "lines.h"
#include "tempfiles.h"
#include "text/backgroundload.h"
#include "text/fileerror.h"
#include <new>

namespace kanokpad {
namespace {

using namespace std::chrono_literals;
using testing::gatedsource;
using testing::numbered;

// Every way the text may be cut into reads, against the same text split whole.
TEST(backgroundload, PiecesSplitAsTheWholeText) {
    const std::string texts[] = {
        "",       "one",          "a\r\nb\r\n", "a\r\rb\n\nc",
        "a\rb\r", "a\r\nb\rc\nd", "ab\0cd\ne",  std::string("x\r\n\0y", 5),
        "\n\n\n",
    };
    for (const std::string& text : texts)
        for (std::size_t step : {1u, 2u, 3u, 64u}) {
            SCOPED_TRACE(::testing::PrintToString(text) + " in reads of " + std::to_string(step));
            backgroundload load(
                [&](const std::function<bool(std::string_view)>& take) {
                    for (std::size_t at = 0; at < text.size(); at += step)
                        if (!take(std::string_view(text).substr(at, step))) return;
                },
                0, 1);
            TStringList got, whole;
            while (!load.take(got, 1s)) {
            }
            whole.SetText(text);
            EXPECT_EQ(linesof(got), linesof(whole));
            const std::string brk = firstlinebreak(text);
            EXPECT_EQ(got.LineBreak, brk.empty() ? "\r\n" : brk);
        }
}

class captionwindow : public testing::testwindow {
  public:
    void SetCaption(const std::string& c) override {
        testwindow::SetCaption(c);
        if (c.rfind("Loading ", 0) == 0 && onprogress) onprogress();
    }
    std::function<void()> onprogress;
};

class loadtest : public testing::enginetest {
  protected:
    static constexpr int kFirst = 300, kAll = 5000;
    loadtest() {
        memo.setup(window);
        window.SetCaption("big.txt-KANOKPAD");
    }
    void start(gatedsource& source) {
        memo.startload("big.txt", source.source(), 0);
        ASSERT_TRUE(memo.loading());
        ASSERT_EQ(memo.lines.Count(), kFirst);
    }
    // The rest is let through once something waits for it.
    void openonwait(gatedsource& source) {
        window.onprogress = [&source] { source.open(); };
    }
    captionwindow window;
    gatedsource whole{numbered(0, kFirst), numbered(kFirst, kAll)};
};

TEST_F(loadtest, WhatIsTypedMeanwhileStaysAndUndoes) {
    start(whole);
    memo.keypress('X');
    TKey down = vk::Down;
    memo.keydown(down, TShiftState());
    memo.keypress('Y');
    whole.open();
    memo.awaitall();
    EXPECT_FALSE(memo.loading());
    EXPECT_EQ(memo.lines.Count(), kAll);
    EXPECT_EQ(memo.lines[0], "Xline 0");
    EXPECT_EQ(memo.lines[1], "lYine 1");
    EXPECT_EQ(memo.lines[kAll - 1], "line " + std::to_string(kAll - 1));
    EXPECT_TRUE(memo.modified);
    memo.undo();
    memo.undo();
    EXPECT_EQ(memo.lines[0], "line 0");
    EXPECT_FALSE(memo.modified) << "back at the text as read";
    EXPECT_EQ(window.caption, "big.txt-KANOKPAD");
}

TEST_F(loadtest, WhatNeedsTheRestWaitsForIt) {
    struct step {
        const char* name;
        std::function<void(tm&)> act;
        std::function<void(tm&)> check;
    };
    const std::string last = "line " + std::to_string(kAll - 1);
    const step steps[] = {
        {"Ctrl+End",
         [](tm& m) {
             TKey end = vk::End;
             m.keydown(end, TShiftState{ssCtrl});
         },
         [](tm& m) { EXPECT_EQ(m.curline, kAll); }},
        {"Page Down past the lines in",
         [](tm& m) {
             for (int i = 0; i < kFirst; ++i) {
                 TKey next = vk::Next;
                 m.keydown(next, TShiftState());
             }
         },
         [](tm& m) {
             EXPECT_GT(m.curline, kFirst);
             EXPECT_EQ(m.lines[m.curline], "line " + std::to_string(m.curline));
         }},
        {"Select All", [](tm& m) { m.selectall(); },
         [](tm& m) {
             textoffset start;
             std::int32_t length;
             ASSERT_TRUE(m.selectionspan(start, length));
             EXPECT_EQ(length, m.lines.TextLength());
         }},
        {"Find Next",
         [&](tm& m) { EXPECT_EQ(m.findnext(findquery{last}, false), tm::findstatus::found); },
         [](tm& m) { EXPECT_EQ(m.curline, kAll - 1); }},
    };
    for (const step& s : steps) {
        SCOPED_TRACE(s.name);
        gatedsource source(numbered(0, kFirst), numbered(kFirst, kAll));
        start(source);
        openonwait(source);
        s.act(memo);
        EXPECT_FALSE(memo.loading());
        EXPECT_EQ(memo.lines.Count(), kAll);
        s.check(memo);
        EXPECT_EQ(window.caption, "big.txt-KANOKPAD");
        memo.newtext();
    }
}

// Files of both kinds, large enough to come in many reads, whose reads split UTF-8's
// sequences and CR LF: the lines, their break and the kind are those of a whole load.
TEST_F(loadtest, AFileReadInTheBackgroundIsTheFileLoadedWhole) {
    std::string tis, utf8 = "\xEF\xBB\xBF";
    for (int i = 0; i < 60000; ++i) {
        tis += "\xA1\xD2\xC3 " + std::to_string(i) + "\r\n";
        utf8 += "กา " + std::to_string(i) + (i % 3 ? "\r\n" : "\n");
    }
    for (const std::string* text : {&tis, &utf8}) {
        testing::tempdir dir;
        const std::string path = (dir.path / "doc.txt").string();
        testing::writefile(path, *text);
        memo.loadfromfile(path);
        const std::vector<std::string> whole = linesof(memo.lines);
        const std::string brk = memo.lines.LineBreak;
        const TEncoding kind = memo.encoding;
        memo.beginload(path);
        memo.awaitall();
        EXPECT_EQ(linesof(memo.lines), whole);
        EXPECT_EQ(memo.lines.LineBreak, brk);
        EXPECT_EQ(memo.encoding, kind);
        EXPECT_FALSE(memo.modified);
    }
}

TEST_F(loadtest, ANewDocumentDropsTheLoad) {
    start(whole);
    whole.open(); // the rest may come in while the new document is made: it is dropped
    memo.newtext();
    EXPECT_FALSE(memo.loading());
    EXPECT_EQ(linesof(memo.lines), std::vector<std::string>{""});
}

TEST_F(loadtest, AReadThatFailsHalfWayFailsAsALoad) {
    gatedsource failing(numbered(0, kFirst), numbered(kFirst, kAll), true);
    start(failing);
    memo.keypress('X');
    openonwait(failing);
    TKey end = vk::End;
    EXPECT_THROW(memo.keydown(end, TShiftState{ssCtrl}), EFileError);
    EXPECT_FALSE(memo.loading());
    EXPECT_EQ(linesof(memo.lines), std::vector<std::string>{""});
    EXPECT_FALSE(memo.modified);
    EXPECT_FALSE(memo.history.canundo());
    EXPECT_EQ(memo.curline, 0);
    EXPECT_EQ(window.caption, "big.txt-KANOKPAD");
}

// Out of memory while the window takes the lines in: all that was read goes, as in a failed
// read, and not just what the reading thread still held.
TEST_F(loadtest, RunningOutWhileTheLinesComeInFailsAsALoad) {
    start(whole);
    window.vert.OnChange = [this] {
        window.vert.OnChange = nullptr;
        throw std::bad_alloc();
    };
    whole.open();
    EXPECT_THROW(memo.awaitall(), std::bad_alloc);
    EXPECT_FALSE(memo.loading());
    EXPECT_EQ(linesof(memo.lines), std::vector<std::string>{""});
    EXPECT_EQ(window.caption, "big.txt-KANOKPAD");
    EXPECT_TRUE(memo.pumpload());
}

} // namespace
} // namespace kanokpad
