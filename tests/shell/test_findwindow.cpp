// The Find and Replace window: opened by Ctrl+H with the selection as its query, typing into
// its fields by the built-in layout with the mark rules, text that TIS-620 cannot hold
// refused with a note, and the commands with what they say in the status line.
#include "app/qt/findwindow.h"
#include "tests/shell/windowfixture.h"
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace kanokpad {
namespace {

class findwindow : public windowtest {
  protected:
    void setlines(std::initializer_list<std::string> text) {
        window.memo->lines.Clear();
        for (const auto& s : text) window.memo->lines.Add(s);
    }
    qtfindwindow& open() {
        QTest::keyClick(textsurface(), Qt::Key_H, Qt::ControlModifier);
        Tffind* f = window.findwindow();
        EXPECT_TRUE(f && f->window().Visible());
        return static_cast<qtfindwindow&>(f->window());
    }
    static QWidget* field(qtqueryfield& f) { return f.widget(); }
    std::string status() {
        return static_cast<qtfindwindow&>(window.findwindow()->window())
            .status->text()
            .toStdString();
    }
};

TEST_F(findwindow, CtrlHOpensItWithTheSelectedText) {
    setlines({"one two", "three"});
    window.memo->setcursor(0, displaycol(4));
    QTest::keyClick(textsurface(), Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(textsurface(), Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(textsurface(), Qt::Key_Right, Qt::ShiftModifier);
    qtfindwindow& f = open();
    EXPECT_EQ(f.windowTitle(), "Find and Replace");
    EXPECT_EQ(f.Findtext.text(), "two");
    EXPECT_TRUE(f.Wraparound->isChecked());
    EXPECT_FALSE(f.Matchcase->isChecked() || f.Wholewords->isChecked() ||
                 f.Inselection->isChecked());
    // Typing replaces the query, which was all selected.
    QTest::keyClicks(field(f.Findtext), "thr");
    EXPECT_EQ(f.Findtext.text(), "thr");
    QTest::keyClick(field(f.Findtext), Qt::Key_Return);
    EXPECT_EQ(window.memo->selectedtext(), "thr");
    EXPECT_EQ(std::pair(window.memo->curline, window.memo->curcol.v), std::pair(1, 3));
    // Ctrl+H in the window takes the keyboard back to the query, all of it selected.
    f.Replacetext.widget()->setFocus();
    QTest::keyClick(field(f.Replacetext), Qt::Key_H, Qt::ControlModifier);
    QTest::keyClicks(field(f.Findtext), "one");
    EXPECT_EQ(f.Findtext.text(), "one");
    QTest::keyClick(field(f.Findtext), Qt::Key_Escape);
    EXPECT_FALSE(f.isVisible());
}

// F2 switches the built-in layout for the fields as for the document; the marks typed
// compose on their cell, so a second tone mark replaces the first.
TEST_F(findwindow, TypesThroughTheBuiltInLayoutWithTheMarkRules) {
    qtfindwindow& f = open();
    QTest::keyClick(field(f.Findtext), Qt::Key_F2);
    EXPECT_TRUE(window.memo->thaikbd);
    QTest::keyClicks(field(f.Findtext), "djh");
    EXPECT_EQ(f.Findtext.text(), "\xA1\xE9");
    QTest::keyClick(field(f.Findtext), Qt::Key_F2);
    EXPECT_FALSE(window.memo->thaikbd);
    QTest::keyClicks(field(f.Findtext), "d");
    EXPECT_EQ(f.Findtext.text(), "\xA1\xE9"
                                 "d");
    // A second line never starts: Down and Ctrl+Enter do nothing here.
    QTest::keyClick(field(f.Findtext), Qt::Key_Down);
    QTest::keyClick(field(f.Findtext), Qt::Key_Return, Qt::ControlModifier);
    QTest::keyClicks(field(f.Findtext), "x");
    EXPECT_EQ(f.Findtext.text(), "\xA1\xE9"
                                 "dx");
    // Backspace takes a cell, Delete the top mark of one, as in the document.
    QTest::keyClick(field(f.Findtext), Qt::Key_Backspace);
    QTest::keyClick(field(f.Findtext), Qt::Key_Home);
    QTest::keyClick(field(f.Findtext), Qt::Key_Delete);
    EXPECT_EQ(f.Findtext.text(), "\xA1"
                                 "d");
}

// An input method's commit goes through the same rules: a tone typed before its vowel ends up
// after it.
TEST_F(findwindow, InputMethodCommitsComposeAsTyping) {
    qtfindwindow& f = open();
    QInputMethodEvent commit;
    commit.setCommitString(QString::fromUtf8("\u0e01\u0e48\u0e38"));
    QApplication::sendEvent(field(f.Findtext), &commit);
    EXPECT_EQ(f.Findtext.text(), "\xA1\xD8\xE8");
}

TEST_F(findwindow, RefusesWhatTis620CannotHold) {
    qtfindwindow& f = open();
    QTest::keyClicks(field(f.Findtext), "ab");
    QGuiApplication::clipboard()->setText(QString::fromUtf8("caf\u00e9"));
    QTest::keyClick(field(f.Findtext), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(f.Findtext.text(), "ab");
    EXPECT_EQ(status(), "Not pasted: TIS-620 has no code for some of its characters");
    QKeyEvent typed(QEvent::KeyPress, Qt::Key_Eacute, Qt::NoModifier, QString::fromUtf8("\u00e9"));
    QApplication::sendEvent(field(f.Findtext), &typed);
    EXPECT_EQ(f.Findtext.text(), "ab");
    EXPECT_EQ(status(), "TIS-620 has no code for that character");
    // Thai from another program pastes, its first line only.
    QGuiApplication::clipboard()->setText(QString::fromUtf8("\u0e01\u0e32\nnext"));
    QTest::keyClick(field(f.Findtext), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(f.Findtext.text(), "ab\xA1\xD2");
}

TEST_F(findwindow, CommandsSayWhatTheyDid) {
    setlines({"cat concat", "Cat cat"});
    qtfindwindow& f = open();
    EXPECT_FALSE(f.FindNext->isEnabled()); // nothing to look for yet
    QTest::keyClicks(field(f.Findtext), "cat");
    EXPECT_TRUE(f.FindNext->isEnabled());
    window.memo->setcursor(1, displaycol(7));
    f.FindNext->click();
    EXPECT_EQ(status(), "Passed the end: found from the start");
    EXPECT_EQ(std::pair(window.memo->anchorline, window.memo->anchorcol.v), std::pair(0, 0));
    f.FindPrevious->click();
    EXPECT_EQ(status(), "Passed the start: found from the end");
    f.Wraparound->setChecked(false);
    f.FindNext->click();
    EXPECT_EQ(status(), "Not found");
    f.Wholewords->setChecked(true);
    f.Matchcase->setChecked(true);
    QTest::keyClicks(field(f.Replacetext), "dog");
    f.ReplaceAll->click();
    EXPECT_EQ(status(), "2 replaced");
    EXPECT_EQ(window.memo->lines[0], "dog concat");
    EXPECT_EQ(window.memo->lines[1], "Cat dog");
    // One step back takes all of them.
    window.memo->undo();
    EXPECT_EQ(window.memo->lines[0], "cat concat");
    EXPECT_EQ(window.memo->lines[1], "Cat cat");
    f.ReplaceAll->click();
    window.memo->setcursor(0, displaycol(0));
    f.ReplaceAll->click();
    EXPECT_EQ(status(), "Not found");
}

} // namespace
} // namespace kanokpad
