// The window to assistive technology: the text area's text, its edits and its geometry, and
// the menu entries' names and key bindings.
#include "tests/shell/windowfixture.h"
#include <QAccessible>
#include <QAction>
#include <QMenu>

namespace kanokpad {
namespace {

// Drives the window through Qt's accessibility interfaces, as a screen reader would, and checks
// the answers against the memo's own lines and cell size. A test fills the memo with setlines,
// whose literals hold Thai as TIS-620 bytes, and reads Unicode back through the interface that
// area finds for the text surface. Offsets in that text count a mark apart from its letter, and a
// line end is one line feed although setlines gives CR LF.
class accessibility : public windowtest {
  protected:
    QAccessibleInterface* area() { return QAccessible::queryAccessibleInterface(textsurface()); }
    QString text() {
        return area()->textInterface()->text(0, area()->textInterface()->characterCount());
    }
    void setlines(std::initializer_list<const char*> lines) {
        std::string text;
        for (const char* l : lines) text += std::string(l) + "\r\n";
        window.memo->lines.SetText(text);
    }
};

TEST_F(accessibility, TheTextAreaIsAnEditableTextOfTheDocument) {
    setlines({"\xCA\xC7\xD1\xCA", "ab"});
    QAccessibleInterface* a = area();
    ASSERT_TRUE(a);
    EXPECT_EQ(a->role(), QAccessible::EditableText);
    EXPECT_EQ(a->text(QAccessible::Name), "noname.txt");
    EXPECT_TRUE(a->state().editable && a->state().multiLine);
    QAccessibleTextInterface* t = a->textInterface();
    ASSERT_TRUE(t);
    EXPECT_EQ(text(), QString::fromUtf8("สวัส\nab\n"));

    int from = 0, to = 0;
    // The first line's characters are offsets 0 to 3, its line feed is 4, a is 5 and b is 6.
    // Offset 2 is the vowel mark on the letter at 1, so the answer is the whole cell, letter and
    // mark.
    EXPECT_EQ(t->textAtOffset(2, QAccessible::CharBoundary, &from, &to), QString::fromUtf8("วั"));
    EXPECT_EQ(t->textAfterOffset(2, QAccessible::LineBoundary, &from, &to), "ab\n");
    EXPECT_EQ(t->textBeforeOffset(6, QAccessible::LineBoundary, &from, &to),
              QString::fromUtf8("สวัส\n"));
    EXPECT_EQ(t->textBeforeOffset(2, QAccessible::LineBoundary, &from, &to), "");

    // A character's rectangle is on the screen where the window shows it.
    const QRect r = t->characterRect(6);
    EXPECT_EQ(t->offsetAtPoint(r.center()), 6);
    EXPECT_EQ(r.size(), QSize(window.memo->cellw, window.memo->lineh));

    // Edits through the interface go in as typed.
    a->editableTextInterface()->insertText(5, QString::fromUtf8("ก่"));
    // Offset 5 was the start of the second line, so the new cell stands before ab. The literal is
    // split because a and b would otherwise be read as further hex digits of the escape.
    EXPECT_EQ(window.memo->lines[1], "\xA1\xE8"
                                     "ab");
    a->editableTextInterface()->deleteText(0, 1);
    EXPECT_EQ(window.memo->lines[0], "\xC7\xD1\xCA");
    // With the first letter deleted, the first line is offsets 0 to 2, so this selects it up to
    // its line feed.
    t->setSelection(0, 0, 3);
    EXPECT_EQ(t->selectionCount(), 1);
    t->selection(0, &from, &to);
    EXPECT_EQ(std::pair(from, to), std::pair(0, 3));
    // An end inside a cell takes in the whole cell: no mark is parted from its letter.
    t->setSelection(0, 0, 1);
    t->selection(0, &from, &to);
    EXPECT_EQ(std::pair(from, to), std::pair(0, 2));
    t->setCursorPosition(4);
    EXPECT_EQ(t->selectionCount(), 0);
    EXPECT_EQ(t->cursorPosition(), 4);
}

TEST_F(accessibility, MenuEntriesAreNamedByCaptionWithTheShortcutApart) {
    auto name = [](QAction* a) {
        return QAccessible::queryAccessibleInterface(a)->text(QAccessible::Name);
    };
    auto binding = [](QAction* a) {
        QAccessibleInterface* i = QAccessible::queryAccessibleInterface(a);
        return i->actionInterface()->keyBindingsForAction(
            QAccessibleActionInterface::pressAction());
    };
    EXPECT_EQ(name(action(window.Openfilesel)), "Open...");
    EXPECT_EQ(binding(action(window.Openfilesel)), QStringList{"Ctrl+O"});
    EXPECT_EQ(name(action(window.exitsel)), "Exit");
    EXPECT_EQ(binding(action(window.exitsel)), QStringList{"Ctrl+Q"});
    EXPECT_EQ(name(action(window.Deletesel)), "Delete");
    EXPECT_EQ(binding(action(window.Deletesel)), QStringList{});
    setlines({"a", "b", "c"});
    // The action's own text still reads 0 here, yet the accessible name must give the current
    // count.
    EXPECT_EQ(action(window.nrlines)->text(), "0") << "before the Edit menu first opens";
    EXPECT_EQ(name(action(window.nrlines)), "3 lines");
    EXPECT_EQ(name(action(window.nrdiclines)), "0 lines");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(action(window.Cutsel))->parent()->object(),
              menu(window.editopt));
}

} // namespace
} // namespace kanokpad
