// The main window as the user meets it: title, menu bar, shortcuts, keys on the surface.
#include "tests/shell/windowfixture.h"
#include <QMenuBar>
#include <QScreen>
#include <QSignalSpy>

namespace kanokpad {
namespace {

// A print dialog that is cancelled each time: Execute counts the showing and returns false, so a
// test can check that a command got as far as the dialog without a print being accepted.
class neverprints : public TPrintDialog {
  public:
    bool Execute() override {
        ++shown;
        return false;
    }
    TPrintRange PrintRange() const override { return prAllPages; }
    int shown = 0;
};

using mainwindow = windowtest;

TEST_F(mainwindow, StartsAsANewUntitledDocument) {
    EXPECT_EQ(shell().windowTitle(), "noname.txt-KANOKPAD");
    EXPECT_EQ(window.filename, "noname.txt");
    EXPECT_EQ(window.dicname, "noname.dic");
    EXPECT_EQ(window.memo->lines.Count(), 1);
    EXPECT_FALSE(window.memo->modified);
    EXPECT_EQ(window.memo->zoom, 1);
    EXPECT_EQ(window.memo->selcolor, clYellow);
    EXPECT_TRUE(action(window.Smallfont)->isChecked());
    // The size is the outer one, frame included, and centred by it.
    EXPECT_EQ(shell().frameGeometry().size(), QSize(474, 296));
    EXPECT_EQ(shell().frameGeometry().center(), shell().screen()->availableGeometry().center());
}

// Each entry is read as its object name, "=" and its text, and joined in the order the bar holds
// them, so one comparison covers order, names, captions and the & mnemonics.
TEST_F(mainwindow, MenuBarInDisplayOrder) {
    QStringList bar;
    for (QAction* a : shell().menuBar()->actions()) bar << a->objectName() + "=" + a->text();
    EXPECT_EQ(bar.join(' ').toStdString(),
              "fileopt=&File editopt=&Edit Mouseinput=&Mouseinput keyboard=&Keyboard "
              "searches=&Search Fontopt=F&ont Dictionary=&Dictionary Wordlist=&Wordlist "
              "about=&About...");
    // The shortcut is part of an entry's text, after a tab, and an entry without text leaves a
    // bare "=", as in "N1=". The menus are read without being opened, so the captions that show a
    // count still read 0.
    auto entries = [](QMenu* menu) {
        QStringList out;
        for (QAction* a : menu->actions()) out << a->objectName() + "=" + a->text();
        return out.join('|').toStdString();
    };
    EXPECT_EQ(entries(menu(window.fileopt)),
              "newfilesel=&New|Openfilesel=&Open...\tCtrl+O|savefilesel=&Save\tCtrl+S|"
              "SavefileAssel=Save &As...\tCtrl+Shift+S|N1=|Printsel=&Print...\tCtrl+P|N2=|"
              "exitsel=E&xit\tCtrl+Q|N8=|recentopt=Open &Recent");
    EXPECT_EQ(entries(menu(window.editopt)),
              "Cutsel=Cu&t\tCtrl+X|Copysel=&Copy\tCtrl+C|Pastesel=&Paste\tCtrl+V|"
              "Deletesel=Delete|N3=|SelectAll=Select &All\tCtrl+A|N6=|nrlines=0|Nundo=|"
              "Undosel=&Undo\tCtrl+Z|Redosel=Re&do\tCtrl+Shift+Z|Nfind=|"
              "FindReplacesel=Find and &Replace...\tCtrl+H");
    EXPECT_EQ(entries(menu(window.Fontopt)),
              "Fixedsys=&Fixedsys|Couriernew=&Courier new|N4=|Smallfont=&Small|Largefont=&Large");
    EXPECT_EQ(entries(menu(window.Dictionary)),
              "Opendicsel=&Open...|Appenddicsel=&Append...|Savedicassel=&Save As ...|N5=|"
              "InsertCursorline=&Insert Cursorline|DeleteCursorline=&Delete Cursorline|N7=|"
              "nrdiclines=0");
}

TEST_F(mainwindow, ShortcutRunsTheMenuFirstAndIsConsumedWhenDisabled) {
    // One spy per step: aboutToShow tells that the menu's handlers had their turn, triggered that
    // the command itself ran. A disabled entry gives the first without the second.
    QSignalSpy opened(menu(window.editopt), &QMenu::aboutToShow);
    QSignalSpy cut(action(window.Cutsel), &QAction::triggered);
    // Without a selection the Edit menu's refresh disables Cut.
    QTest::keyClick(textsurface(), Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(opened.count(), 1);
    EXPECT_EQ(cut.count(), 0);
    // Nothing reached the engine: the caret did not move.
    EXPECT_EQ(window.memo->curcol.v, 0);
    // With a selection the same key gets through. The spies keep counting from the first press,
    // hence 2 openings but 1 cut.
    window.memo->selectall();
    QTest::keyClick(textsurface(), Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(opened.count(), 2);
    EXPECT_EQ(cut.count(), 1);
}

// The desktop's common keys: each runs its entry after its menu's handler, and Shift makes
// another key of Ctrl+S.
TEST_F(mainwindow, CommonDesktopShortcuts) {
    auto printing = std::make_unique<neverprints>();
    // The plain pointer is taken before the move empties the unique_ptr; the window owns the
    // dialog from then on, and the count is read through this pointer at the end.
    const neverprints* print = printing.get();
    window.PrintDialog = std::move(printing);
    struct row {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        QMenu* menu;
        QAction* item;
    };
    // The order matters. Save As comes before Save so that the document has a chosen name by the
    // time Ctrl+S runs, and Ctrl+Q comes last because it closes the window the other keys are sent
    // to.
    const row rows[] = {
        {Qt::Key_A, Qt::ControlModifier, menu(window.editopt), action(window.SelectAll)},
        {Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier, menu(window.fileopt),
         action(window.SavefileAssel)},
        {Qt::Key_S, Qt::ControlModifier, menu(window.fileopt), action(window.savefilesel)},
        {Qt::Key_P, Qt::ControlModifier, menu(window.fileopt), action(window.Printsel)},
        {Qt::Key_Q, Qt::ControlModifier, menu(window.fileopt), action(window.exitsel)},
    };
    const std::string saved = path("saved.txt");
    dialogs.choose(saved);
    for (const row& r : rows) {
        // New spies for each row, since four of the five rows share the File menu: a count of 1
        // then belongs to this key alone.
        QSignalSpy opened(r.menu, &QMenu::aboutToShow);
        QSignalSpy ran(r.item, &QAction::triggered);
        QTest::keyClick(textsurface(), r.key, r.mods);
        EXPECT_EQ(opened.count(), 1) << r.item->objectName().toStdString();
        EXPECT_EQ(ran.count(), 1) << r.item->objectName().toStdString();
    }
    EXPECT_TRUE(window.memo->selactive);
    // A single dialog for two saves: Ctrl+Shift+S asked for the name, and Ctrl+S wrote to it
    // without asking.
    EXPECT_EQ(dialogs.shown, (std::vector<std::string>{"save Save file as"}));
    EXPECT_EQ(window.filename, saved);
    EXPECT_EQ(print->shown, 1);
    EXPECT_FALSE(shell().isVisible());
}

TEST_F(mainwindow, FunctionKeyShortcutsAreExact) {
    QSignalSpy keyboard(action(window.keyboard), &QAction::triggered);
    QTest::keyClick(textsurface(), Qt::Key_F2);
    EXPECT_EQ(keyboard.count(), 1);
    // The count stays at 1, so F2 with Shift is not taken for plain F2.
    QTest::keyClick(textsurface(), Qt::Key_F2, Qt::ShiftModifier);
    EXPECT_EQ(keyboard.count(), 1);
}

TEST_F(mainwindow, TabActsOnReleaseOnly) {
    QTest::sendKeyEvent(QTest::KeyAction::Press, textsurface(), Qt::Key_Tab, '\t', Qt::NoModifier);
    EXPECT_EQ(window.memo->curcol.v, 0);
    // The last argument marks the release as an auto-repeat, such as a held key can send; it must
    // not move the caret. Only the real release below does, from column 0 to 8.
    QKeyEvent repeat(QEvent::KeyRelease, Qt::Key_Tab, Qt::NoModifier, "\t", true);
    QApplication::sendEvent(textsurface(), &repeat);
    EXPECT_EQ(window.memo->curcol.v, 0);
    QTest::sendKeyEvent(QTest::KeyAction::Release, textsurface(), Qt::Key_Tab, '\t',
                        Qt::NoModifier);
    EXPECT_EQ(window.memo->curcol.v, 8);
    // The caret goes on past the end of the empty line, and the line stays empty: Tab moved the
    // caret and put no character or padding into the text.
    QTest::keyClick(textsurface(), Qt::Key_Right);
    EXPECT_EQ(window.memo->curcol.v, 9);
    EXPECT_EQ(window.memo->lines[0], "");
}

TEST_F(mainwindow, ResizeKeepsTheCaretVisible) {
    for (int i = 0; i < 20; ++i) QTest::keyClick(textsurface(), Qt::Key_Down);
    shell().resize(300, 150);
    QApplication::processEvents();
    tm& memo = *window.memo;
    // The caret's line must lie in the half-open range from topline to topline + vislines: with
    // topline 15 and 4 lines visible, 18 passes and 19 does not.
    EXPECT_GE(memo.curline, memo.topline);
    EXPECT_LT(memo.curline, memo.topline + memo.vislines);
    EXPECT_EQ(shell().windowTitle(), "noname.txt-KANOKPAD");
}

// A window far larger than the screens draws only a store of the screens' size, and one shrunk
// again gives the memory back.
TEST_F(mainwindow, TheDrawingStoreStopsAtTheScreensSize) {
    kanokpad::surface& surf = *textsurface();
    const QSize screen = shell().screen()->virtualSize();
    shell().resize(32767, 32767);
    QCoreApplication::processEvents();
    // Unless the viewport really became wider than the screens, the checks below would prove
    // nothing about the limit, so the test stops here.
    ASSERT_GT(surf.viewport()->width(), screen.width());
    EXPECT_EQ(surf.ClientWidth(), screen.width());
    EXPECT_EQ(surf.ClientHeight(), screen.height());
    // The engine's width has to follow the limited one, not the viewport's.
    EXPECT_EQ(window.memo->clientwidth, screen.width());
    shell().resize(320, 240);
    QCoreApplication::processEvents();
    EXPECT_EQ(surf.ClientWidth(), surf.viewport()->width());
    // Four bytes a pixel for the whole window, 307200 in all. The viewport is no larger than the
    // window, so a store cut to its size fits, while one kept from the large window would not.
    EXPECT_LE(surf.backing.heldbytes(), std::size_t(320 * 240 * 4));
}

} // namespace
} // namespace kanokpad
