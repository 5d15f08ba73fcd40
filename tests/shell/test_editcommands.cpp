// The Edit menu's enabled entries and line count, the Search command and its message, and the
// Font menu's check marks, fonts and sizes, on the real window with scripted message boxes.
#include "tests/engine/gatedsource.h"
#include "tests/shell/windowfixture.h"
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QSignalSpy>
#include <vector>

namespace kanokpad {
namespace {

using strings = std::vector<std::string>;

class editcommands : public windowtest {
  protected:
    editcommands() { QGuiApplication::clipboard()->clear(); }
    void settext(std::initializer_list<std::string> text) {
        window.memo->lines.Clear();
        for (const auto& s : text) window.memo->lines.Add(s);
        window.memo->reset();
        settle();
    }
    void select(int line, int c1, int c2) {
        tm& memo = *window.memo;
        memo.cancelselection();
        memo.curline = line, memo.curcol = displaycol(c1);
        memo.beginselection();
        memo.curcol = displaycol(c2);
        memo.extendselection();
    }
    void openedit() { emit menu(window.editopt)->aboutToShow(); }
    void openfont() { emit menu(window.Fontopt)->aboutToShow(); }
    // Which of Cut, Copy, Paste and Delete are enabled, then the line count.
    std::string editmenu() {
        openedit();
        std::string out;
        for (QAction* item : {action(window.Cutsel), action(window.Copysel),
                              action(window.Pastesel), action(window.Deletesel)})
            out += item->isEnabled() ? "+" : "-";
        return out + " " + action(window.nrlines)->text().toStdString();
    }
    // The check marks of Fixedsys, Courier new, Small and Large.
    std::string checkmarks() const {
        std::string out;
        for (QAction* item : {action(window.Fixedsys), action(window.Couriernew),
                              action(window.Smallfont), action(window.Largefont)})
            out += item->isChecked() ? "x" : ".";
        return out;
    }
    // Lets the window's pending repaint happen, then takes its pixels.
    void settle() {
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
    }
    std::vector<std::uint32_t> pixels() {
        settle();
        const TBitmap& b = textsurface()->backing;
        return {b.bits(), b.bits() + std::size_t(b.Width()) * std::size_t(b.Height())};
    }
};

TEST_F(editcommands, EditMenuFollowsTheSelectionTheClipboardAndTheLines) {
    EXPECT_EQ(editmenu(), "---- 1 lines");
    QGuiApplication::clipboard()->setText(QStringLiteral("x"));
    EXPECT_EQ(editmenu(), "--+- 1 lines");
    QGuiApplication::clipboard()->clear();
    settext({"one", "two", "three"});
    action(window.SelectAll)->trigger();
    EXPECT_EQ(editmenu(), "++-+ 3 lines");
    window.memo->cancelselection();
    EXPECT_EQ(editmenu(), "---- 3 lines");
}

// A document still being read counts all its lines once the menu opens: the menu waits for
// the rest, which comes once the caption says how far the reading is.
TEST_F(editcommands, EditMenuCountsTheWholeDocumentWhileItIsRead) {
    testing::gatedsource source(testing::numbered(0, 300), testing::numbered(300, 5000));
    QObject::connect(&shell(), &QWidget::windowTitleChanged, [&source](const QString& title) {
        if (title.startsWith(QStringLiteral("Loading "))) source.open();
    });
    window.memo->startload("big.txt", source.source(), 0);
    ASSERT_TRUE(window.memo->loading());
    EXPECT_EQ(editmenu(), "---- 5000 lines");
    EXPECT_FALSE(window.memo->loading());
}

// Each shortcut refreshes the menu first, so without a selection Ctrl+C and Ctrl+X do
// nothing, and Ctrl+V only once the clipboard holds text.
TEST_F(editcommands, CutCopyPasteAndDeleteActWhenTheRefreshEnablesThem) {
    settext({"abc def"});
    auto ctrl = [&](Qt::Key key) { QTest::keyClick(textsurface(), key, Qt::ControlModifier); };
    auto line = [&] { return window.memo->lines[0]; };
    ctrl(Qt::Key_C);
    ctrl(Qt::Key_X);
    ctrl(Qt::Key_V);
    EXPECT_EQ(line(), "abc def");
    EXPECT_FALSE(window.Clipboard().HasText());

    select(0, 0, 2);
    ctrl(Qt::Key_C);
    EXPECT_EQ(window.Clipboard().AsText(), "ab");
    EXPECT_EQ(line(), "abc def");
    select(0, 4, 7);
    ctrl(Qt::Key_X);
    EXPECT_EQ(line(), "abc ");
    EXPECT_EQ(window.Clipboard().AsText(), "def");
    EXPECT_EQ(editmenu(), "--+- 1 lines");
    // At the line's end the paste keeps the space that stood at the caret.
    ctrl(Qt::Key_V);
    EXPECT_EQ(line(), "abc def ");

    // Delete has no shortcut: the menu, opened again, enables it now.
    select(0, 0, 4);
    action(window.Deletesel)->trigger();
    EXPECT_EQ(line(), "abc def ");
    openedit();
    action(window.Deletesel)->trigger();
    EXPECT_EQ(line(), "def ");
    EXPECT_EQ(window.Clipboard().AsText(), "def");
}

// Ctrl+Z and Ctrl+Shift+Z refresh the menu first and are taken even while it disables them;
// Ctrl+Y keeps deleting the line.
TEST_F(editcommands, UndoAndRedoActWhenTheRefreshEnablesThem) {
    settext({"abc"});
    auto undoredo = [&] {
        openedit();
        return std::string(action(window.Undosel)->isEnabled() ? "+" : "-") +
               (action(window.Redosel)->isEnabled() ? "+" : "-");
    };
    auto line = [&] { return window.memo->lines[0]; };
    QWidget* surface = textsurface();
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier,
                                ctrlshift = Qt::ControlModifier | Qt::ShiftModifier;
    QTest::keyClick(surface, Qt::Key_Z, ctrl);
    QTest::keyClick(surface, Qt::Key_Z, ctrlshift);
    EXPECT_EQ(line(), "abc");
    EXPECT_EQ(undoredo(), "--");

    QTest::keyClicks(surface, "xy");
    EXPECT_EQ(undoredo(), "+-");
    QTest::keyClick(surface, Qt::Key_Z, ctrl);
    EXPECT_EQ(line(), "abc");
    EXPECT_FALSE(window.memo->modified);
    EXPECT_EQ(undoredo(), "-+");
    QTest::keyClick(surface, Qt::Key_Z, ctrlshift);
    EXPECT_EQ(line(), "xyabc");
    EXPECT_TRUE(window.memo->modified);

    QTest::keyClick(surface, Qt::Key_Y, ctrl);
    EXPECT_EQ(line(), "");
    openedit();
    action(window.Undosel)->trigger();
    EXPECT_EQ(line(), "xyabc");
}

TEST_F(editcommands, SearchSelectsTheNextOccurrenceAndSaysWhenThereIsNone) {
    action(window.searches)->trigger();
    EXPECT_EQ(dialogs.shown, strings{"message Selected text not found"});
    dialogs.shown.clear();

    settext({"ab ab"});
    select(0, 0, 2);
    action(window.searches)->trigger();
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_TRUE(window.memo->selactive);
    EXPECT_EQ(window.memo->anchorcol.v, 3);
    EXPECT_EQ(window.memo->curcol.v, 5);
    action(window.searches)->trigger();
    EXPECT_EQ(dialogs.shown, strings{"message Selected text not found"});
    EXPECT_FALSE(window.memo->selactive);
}

TEST_F(editcommands, FontEntriesSetTheFontAndSizeAndTheMarksFollowWhenTheMenuOpens) {
    openfont();
    EXPECT_EQ(checkmarks(), "x.x.");

    action(window.Couriernew)->trigger();
    EXPECT_EQ(textsurface()->Font().Name, "courier new");
    EXPECT_TRUE(textsurface()->Font().Bold);
    EXPECT_EQ(checkmarks(), "x.x.") << "marks change only when the menu opens";
    openfont();
    EXPECT_EQ(checkmarks(), ".xx.");

    action(window.Largefont)->trigger();
    EXPECT_EQ(window.memo->zoom, 2);
    EXPECT_EQ(window.memo->cellw, 24);
    EXPECT_EQ(window.memo->lineh, 64);
    EXPECT_EQ(textsurface()->Font().Name, "courier new");
    openfont();
    EXPECT_EQ(checkmarks(), ".x.x");

    action(window.Smallfont)->trigger();
    action(window.Fixedsys)->trigger();
    EXPECT_EQ(window.memo->cellw, 12);
    EXPECT_EQ(textsurface()->Font().Name, "fixedsys");
    EXPECT_FALSE(textsurface()->Font().Bold);
    openfont();
    EXPECT_EQ(checkmarks(), "x.x.");
}

// After a font or size change the whole window shows the new look: a further full repaint
// changes no pixel.
TEST_F(editcommands, FontAndSizeChangesRepaintTheWholeWindow) {
    settext({"The quick brown fox", "jumps over", "\xA1\xE8\xA2 the lazy dog", "0123456789", "",
             "last line"});
    auto fullrepaint = [&] {
        textsurface()->Invalidate();
        return pixels();
    };
    const auto fixedsys = pixels();
    for (QAction* item : {action(window.Couriernew), action(window.Largefont)}) {
        SCOPED_TRACE(item->objectName().toStdString());
        const auto before = pixels();
        item->trigger();
        const auto after = pixels();
        EXPECT_NE(after, before);
        EXPECT_EQ(after, fullrepaint());
    }
    action(window.Smallfont)->trigger();
    action(window.Fixedsys)->trigger();
    EXPECT_EQ(pixels(), fixedsys);
}

} // namespace
} // namespace kanokpad
