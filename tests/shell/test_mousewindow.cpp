// The main window's mouse events reach the engine in client pixels of the text surface, with
// the buttons held, and the pointer's shape follows the armed drag.
#include "app/Deviroru.h"
#include "platform/qt/surface.h"
#include <QTest>
#include <gtest/gtest.h>

namespace kanokpad {
namespace {

class mousewindow : public ::testing::Test {
  protected:
    mousewindow() {
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.memo->lines.Put(0, "ab cdef");
    }
    QWidget* viewport() { return window.textsurface()->viewport(); }
    // The middle of a cell of the view.
    static QPoint cell(int row, int col) { return QPoint(col * 12 + 6, row * 32 + 16); }
    Divizevav window;
};

TEST_F(mousewindow, APressPutsTheCaretOnTheCellUnderThePointer) {
    QTest::mouseClick(viewport(), Qt::LeftButton, {}, cell(2, 5));
    EXPECT_EQ(window.memo->curline, 2);
    EXPECT_EQ(window.memo->curcol, 5);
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

} // namespace
} // namespace kanokpad
