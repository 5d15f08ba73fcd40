// The main window's mouse events reach the engine in client pixels of the text surface, with
// the buttons held, and the pointer's shape follows the armed drag.
#include "tests/shell/windowfixture.h"
#include <QMouseEvent>

namespace kanokpad {
namespace {

class mousewindow : public windowtest {
  protected:
    mousewindow() { window.memo->lines.Put(0, "ab cdef"); }
    QWidget* viewport() { return textsurface()->viewport(); }
    // The middle of a cell of the view.
    static QPoint cell(int row, int col) { return QPoint(col * 12 + 6, row * 32 + 16); }
};

TEST_F(mousewindow, APressPutsTheCaretOnTheCellUnderThePointer) {
    QTest::mouseClick(viewport(), Qt::LeftButton, {}, cell(2, 5));
    EXPECT_EQ(window.memo->curline, 2);
    EXPECT_EQ(window.memo->curcol.v, 5);
}

TEST_F(mousewindow, ARightPressOnAWordShowsTheDragPointerUntilTheRelease) {
    EXPECT_EQ(viewport()->cursor().shape(), Qt::IBeamCursor);
    QTest::mousePress(viewport(), Qt::RightButton, {}, cell(0, 4));
    EXPECT_TRUE(window.memo->dragmove);
    EXPECT_EQ(window.memo->selectedtext(), "cdef");
    EXPECT_EQ(viewport()->cursor().shape(), Qt::DragCopyCursor);
    QTest::mouseRelease(viewport(), Qt::RightButton, {}, cell(0, 4));
    EXPECT_EQ(viewport()->cursor().shape(), Qt::IBeamCursor);
    EXPECT_EQ(window.memo->selectedtext(), "cdef");
}

// The second press of a double-click is a press too: it moves the caret, drops a selection,
// and anchors a drag that starts on it.
TEST_F(mousewindow, TheSecondPressOfADoubleClickIsAPress) {
    auto send = [this](QEvent::Type type, QPoint at, Qt::MouseButton button) {
        const Qt::MouseButtons held =
            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent e(type, at, viewport()->mapToGlobal(at), button, held, {});
        QCoreApplication::sendEvent(viewport(), &e);
    };
    // A click, then a double-click's second press one cell to the right.
    auto doubleclick = [&](int from, int to) {
        send(QEvent::MouseButtonPress, cell(0, from), Qt::LeftButton);
        send(QEvent::MouseButtonRelease, cell(0, from), Qt::LeftButton);
        send(QEvent::MouseButtonDblClick, cell(0, to), Qt::LeftButton);
    };
    doubleclick(2, 3);
    send(QEvent::MouseButtonRelease, cell(0, 3), Qt::LeftButton);
    EXPECT_EQ(window.memo->curcol.v, 3);

    window.memo->selectall();
    doubleclick(4, 5);
    EXPECT_FALSE(window.memo->selactive);
    EXPECT_EQ(window.memo->curcol.v, 5);
    // Dragged on from the second press: the first move anchors, the next extends.
    send(QEvent::MouseMove, cell(0, 6), Qt::NoButton);
    send(QEvent::MouseMove, cell(0, 7), Qt::NoButton);
    EXPECT_EQ(window.memo->selectedtext(), "ef");
}

} // namespace
} // namespace kanokpad
