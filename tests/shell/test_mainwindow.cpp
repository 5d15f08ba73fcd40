// The main window as the user meets it: title, menu bar, shortcuts, keys on the surface.
#include "app/Deviroru.h"
#include "platform/qt/surface.h"
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace kanokpad {
namespace {

class mainwindow : public ::testing::Test {
  protected:
    mainwindow() {
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.textsurface()->setFocus();
    }
    QWidget* surface() { return window.textsurface(); }
    Divizevav window;
};

TEST_F(mainwindow, StartsAsANewUntitledDocument) {
    EXPECT_EQ(window.windowTitle(), "noname.txt-KANOKPAD");
    EXPECT_EQ(window.filename, "noname.txt");
    EXPECT_EQ(window.dicname, "noname.dic");
    EXPECT_EQ(window.memo->lines.Count(), 1);
    EXPECT_FALSE(window.memo->modified);
    EXPECT_EQ(window.memo->zoom, 1);
    EXPECT_EQ(window.memo->selcolor, clYellow);
    EXPECT_TRUE(window.Smallfont->isChecked());
    EXPECT_EQ(window.size(), QSize(474, 296));
}

TEST_F(mainwindow, MenuBarInDisplayOrder) {
    QStringList bar;
    for (QAction* a : window.menuBar()->actions()) bar << a->objectName() + "=" + a->text();
    EXPECT_EQ(bar.join(' ').toStdString(),
              "fileopt=&File editopt=&Edit Mouseinput=&Mouseinput keyboard=&Keyboard "
              "searches=&Search Fontopt=F&ont Dictionary=&Dictionary Wordlist=&Wordlist "
              "about=&About...");
    auto entries = [](QMenu* menu) {
        QStringList out;
        for (QAction* a : menu->actions()) out << a->objectName() + "=" + a->text();
        return out.join('|').toStdString();
    };
    EXPECT_EQ(entries(window.fileopt),
              "newfilesel=&New|Openfilesel=&Open...\tCtrl+O|savefilesel=&Save\tCtrl+S|"
              "SavefileAssel=Save &As...|N1=|Printsel=&Print...|N2=|exitsel=E&xit");
    EXPECT_EQ(entries(window.editopt),
              "Cutsel=Cu&t\tCtrl+X|Copysel=&Copy\tCtrl+C|Pastesel=&Paste\tCtrl+V|"
              "Deletesel=Delete|N3=|SelectAll=Select &All|N6=|nrlines=0|Nundo=|"
              "Undosel=&Undo\tCtrl+Z|Redosel=&Redo\tCtrl+Shift+Z");
    EXPECT_EQ(entries(window.Fontopt),
              "Fixedsys=&Fixedsys|Couriernew=&Courier new|N4=|Smallfont=&Small|Largefont=&Large");
    EXPECT_EQ(entries(window.Dictionary),
              "Opendicsel=&Open...|Appenddicsel=&Append...|Savedicassel=&Save As ...|N5=|"
              "InsertCursorline=&Insert Cursorline|DeleteCursorline=&Delete Cursorline|N7=|"
              "nrdiclines=0");
}

TEST_F(mainwindow, ShortcutRunsTheMenuFirstAndIsConsumedWhenDisabled) {
    QSignalSpy opened(window.editopt, &QMenu::aboutToShow);
    QSignalSpy cut(window.Cutsel, &QAction::triggered);
    // Without a selection the Edit menu's refresh disables Cut.
    QTest::keyClick(surface(), Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(opened.count(), 1);
    EXPECT_EQ(cut.count(), 0);
    // Nothing reached the engine: the caret did not move.
    EXPECT_EQ(window.memo->curcol, 0);
    window.memo->selectall();
    QTest::keyClick(surface(), Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(opened.count(), 2);
    EXPECT_EQ(cut.count(), 1);
}

TEST_F(mainwindow, FunctionKeyShortcutsAreExact) {
    QSignalSpy keyboard(window.keyboard, &QAction::triggered);
    QTest::keyClick(surface(), Qt::Key_F2);
    EXPECT_EQ(keyboard.count(), 1);
    QTest::keyClick(surface(), Qt::Key_F2, Qt::ShiftModifier);
    EXPECT_EQ(keyboard.count(), 1);
}

TEST_F(mainwindow, TabActsOnReleaseOnly) {
    QTest::sendKeyEvent(QTest::KeyAction::Press, surface(), Qt::Key_Tab, '\t', Qt::NoModifier);
    EXPECT_EQ(window.memo->curcol, 0);
    QKeyEvent repeat(QEvent::KeyRelease, Qt::Key_Tab, Qt::NoModifier, "\t", true);
    QApplication::sendEvent(surface(), &repeat);
    EXPECT_EQ(window.memo->curcol, 0);
    QTest::sendKeyEvent(QTest::KeyAction::Release, surface(), Qt::Key_Tab, '\t', Qt::NoModifier);
    EXPECT_EQ(window.memo->curcol, 8);
    QTest::keyClick(surface(), Qt::Key_Right);
    EXPECT_EQ(window.memo->curcol, 9);
    EXPECT_EQ(window.memo->lines[0], "");
}

TEST_F(mainwindow, ResizeKeepsTheCaretVisible) {
    for (int i = 0; i < 20; ++i) QTest::keyClick(surface(), Qt::Key_Down);
    window.resize(300, 150);
    QApplication::processEvents();
    tm& memo = *window.memo;
    EXPECT_GE(memo.curline, memo.topline);
    EXPECT_LT(memo.curline, memo.topline + memo.vislines);
    EXPECT_EQ(window.windowTitle(), "noname.txt-KANOKPAD");
}

} // namespace
} // namespace kanokpad
