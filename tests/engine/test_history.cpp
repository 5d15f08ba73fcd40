// Undo and redo: what makes one step, where undo and redo leave the caret and the selection,
// the saved state, the memory that steps keep, and the edit records that observers receive.
#include "historycheck.h"
#include "screenfixture.h"
#include <functional>
#include <gtest/gtest.h>

namespace kanokpad::testing {
namespace {

class history : public screentest {
  public:
    history() {
        memo.history.clock = [this] { return now; };
    }
    void type(std::string_view bytes) {
        for (char b : bytes) memo.keypress(b);
    }
    void key(TKey k, bool ctrl = false) {
        TShiftState shift;
        if (ctrl) shift << ssCtrl;
        memo.keydown(k, shift);
    }
    void at(int line, int col) { memo.setcursor(line, displaycol(col)); }
    std::string text() const { return memo.lines.Text(); }
    // The texts that undoing step after step goes through, until nothing is left to undo.
    std::vector<std::string> undoall() {
        std::vector<std::string> seen;
        while (memo.history.canundo()) {
            memo.undo();
            seen.push_back(text());
        }
        return seen;
    }
    std::int64_t now = 0;
};

struct groupcase {
    const char* name;
    std::function<void(history&)> edit;
    std::vector<std::string> undone; // the text after each undo
};

// What one undo takes back: a run of typing or of deleting on one line, or one other change.
TEST_F(history, StepsFollowRunsOfTypingAndDeleting) {
    const groupcase cases[] = {
        {"a typed run with its marks is one step",
         [](history& h) { h.type("\xA1\xD4\xE8\xA2"); },
         {"ab\r\n"}},
        {"a pause ends a run",
         [](history& h) {
             h.type("x");
             h.now += 1500;
             h.type("y");
         },
         {"abx\r\n", "ab\r\n"}},
        {"the caret moved by a key ends a run",
         [](history& h) {
             h.type("x");
             h.key(vk::Left);
             h.key(vk::Right);
             h.type("y");
         },
         {"abx\r\n", "ab\r\n"}},
        {"a run of Backspace is one step, typing after it another",
         [](history& h) {
             h.key(vk::Back);
             h.key(vk::Back);
             h.type("z");
         },
         {"\r\n", "ab\r\n"}},
        {"a run of Delete is one step",
         [](history& h) {
             h.at(0, 0);
             h.key(vk::Delete);
             h.key(vk::Delete);
         },
         {"ab\r\n"}},
        {"each line key is a step of its own",
         [](history& h) {
             h.key('N', true);
             h.key('N', true);
             h.key('Y', true);
         },
         {"\r\n\r\nab\r\n", "\r\nab\r\n", "ab\r\n"}},
        {"Backspace joining two lines is one step with the run before it",
         [](history& h) {
             h.key(vk::Return, true);
             h.key(vk::Back);
         },
         {"ab\r\n\r\n", "ab\r\n"}},
    };
    for (const groupcase& c : cases) {
        SCOPED_TRACE(c.name);
        load({"ab"});
        memo.setcursor(0, displaycol(2));
        c.edit(*this);
        EXPECT_EQ(undoall(), c.undone);
    }
}

// Replace All and the like: changes far apart, made within one step, go back together.
TEST_F(history, AnEditStepHoldsEditsFarApart) {
    load({"one", "two", "three"});
    {
        editstep all(memo);
        memo.lines.Put(0, "ONE");
        memo.lines.Put(2, "THREE");
    }
    EXPECT_EQ(undoall(), std::vector<std::string>{"one\r\ntwo\r\nthree\r\n"});
    memo.redo();
    EXPECT_EQ(text(), "ONE\r\ntwo\r\nTHREE\r\n");
}

// Text put back is selected, the caret after it; text taken away leaves the caret where it
// stood, with no selection; either way in view, and the screen as a repaint draws it.
TEST_F(history, UndoAndRedoLandOnTheChange) {
    std::vector<std::string> text(60, "line");
    load(text);
    select(40, 2, 42, 1);
    memo.cutselection();
    caret(0, 0);
    memo.undo();
    EXPECT_TRUE(memo.selactive);
    EXPECT_EQ(memo.anchorpos, memo.textpos(40, displaycol(2)));
    EXPECT_EQ(memo.endpos, memo.textpos(42, displaycol(1)));
    EXPECT_EQ(memo.curline, 42);
    EXPECT_EQ(memo.curcol.v, 1);
    EXPECT_LE(memo.topline, 42);
    EXPECT_GT(memo.topline + memo.vislines, 42);
    EXPECT_EQ(stalecells(), "");

    caret(0, 0);
    memo.redo();
    EXPECT_FALSE(memo.selactive);
    EXPECT_EQ(memo.curline, 40);
    EXPECT_EQ(memo.curcol.v, 2);
    EXPECT_EQ(memo.lines[40], "liine");
    EXPECT_EQ(stalecells(), "");

    caret(3, 4);
    type("xyz");
    memo.undo();
    EXPECT_FALSE(memo.selactive);
    EXPECT_EQ(memo.curline, 3);
    EXPECT_EQ(memo.curcol.v, 4);
    EXPECT_EQ(stalecells(), "");
}

// Where the text repeats, an edit could be put in more than one place: undo puts the caret
// where the user typed or deleted, and redo selects what was typed there.
TEST_F(history, RepeatedTextLandsWhereTheEditWasMade) {
    struct repeatcase {
        const char* line;
        int col;
        std::function<void(history&)> edit;
        std::string undone, redone; // "anchor-caret" of the selection, or the caret alone
    };
    const repeatcase cases[] = {
        {"ab", 2, [](history& h) { h.type("b"); }, "2", "2-3"},
        {"\xA1\xD2", 0, [](history& h) { h.type("\xA1\xE7"); }, "0", "0-1"},
        {"abbb", 3, [](history& h) { h.key(vk::Back); }, "2-3", "2"},
    };
    auto landing = [this] {
        const std::string caret = std::to_string(memo.curcol.v);
        return memo.selactive ? std::to_string(memo.anchorcol.v) + "-" + caret : caret;
    };
    for (const repeatcase& c : cases) {
        SCOPED_TRACE(c.line);
        load({c.line});
        memo.setcursor(0, displaycol(c.col));
        c.edit(*this);
        memo.undo();
        EXPECT_EQ(landing(), c.undone);
        memo.redo();
        EXPECT_EQ(landing(), c.redone);
    }
}

TEST_F(history, TheDocumentIsUnmodifiedOnlyAtTheSavedState) {
    load({"ab"});
    memo.setcursor(0, displaycol(2));
    type("c");
    EXPECT_TRUE(memo.modified);
    memo.undo();
    EXPECT_FALSE(memo.modified) << "back at the loaded text";
    memo.redo();
    EXPECT_TRUE(memo.modified);

    memo.history.marksaved(); // as a save does
    memo.modified = false;
    memo.undo();
    EXPECT_TRUE(memo.modified);
    memo.redo();
    EXPECT_FALSE(memo.modified) << "back at the saved text";

    // A new edit after an undo past the save leaves the saved state out of reach.
    memo.undo();
    type("d");
    while (memo.history.canundo()) {
        memo.undo();
        EXPECT_TRUE(memo.modified);
    }
}

// New and Open start an empty history; Undo and Redo then change nothing, the selection and
// its highlight included.
TEST_F(history, ANewTextHasNothingToUndo) {
    type("abc");
    memo.newtext();
    EXPECT_FALSE(memo.history.canundo());
    EXPECT_FALSE(memo.history.canredo());
    memo.selectall();
    repaint();
    memo.undo();
    memo.redo();
    EXPECT_TRUE(memo.selactive);
    EXPECT_EQ(stalecells(), "");
}

// The oldest steps go once the budget is spent, the latest always stays.
TEST_F(history, TheBudgetDropsTheOldestStepsAndKeepsTheLatest) {
    memo.history.budget = 4000;
    load({""});
    for (int i = 0; i < 10; ++i) {
        window.clipboard.SetAsText(std::string(1000, char('a' + i)));
        memo.setcursor(0, displaycol(0));
        memo.paste();
    }
    EXPECT_LE(memo.history.memory(), 4000u + 10'000u) << "the document's length is the budget";
    EXPECT_LT(undoall().size(), 10u);
    memo.history.clear();

    window.clipboard.SetAsText(std::string(50'000, 'x'));
    memo.paste();
    EXPECT_TRUE(memo.history.canundo()) << "the latest step stays whatever its size";
}

// Select All and Delete on a long text, undone and redone: the removed bytes are kept once.
TEST_F(history, ALargeDeletionIsKeptOnceAndGoesBackWhole) {
    std::vector<std::string> text;
    for (int i = 0; i < 5000; ++i) text.push_back("line " + std::to_string(i) + " \xA1\xD4\xE8");
    load(text);
    const std::string before = this->text();
    memo.selectall();
    memo.deleteselection();
    EXPECT_EQ(this->text(), "\r\n");
    EXPECT_LE(double(memo.history.memory()), 1.1 * double(before.size()));
    memo.undo();
    EXPECT_EQ(this->text(), before);
    EXPECT_EQ(memo.anchorpos.v, 0);
    EXPECT_EQ(memo.endpos, textoffset(before.size() - 2));
    memo.redo();
    EXPECT_EQ(this->text(), "\r\n");
}

// An observer sees every change as edit records, which give the text when applied in turn.
TEST_F(history, ObserversReceiveEveryChange) {
    load({"ab", "cd"});
    auto copy = std::make_unique<replica>(memo);
    memo.setcursor(1, displaycol(1));
    type("x");
    key(vk::Back);
    key(vk::Return, true);
    key('Y', true);
    window.clipboard.SetAsText("p\r\nq");
    memo.paste();
    memo.undo();
    memo.undo();
    memo.redo();
    EXPECT_EQ(copy->check(), "");
    copy.reset();
    type("more");
}

} // namespace
} // namespace kanokpad::testing
