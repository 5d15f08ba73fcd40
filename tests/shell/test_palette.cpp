// The mouse palette: the letter groups, the bar's cells and hover rule, the popup's placement
// and pixels, typing by click, keys passed on, and F4.
#include "app/Dozorur.h"
#include "data/chartables.h"
#include "palette/qt/palettewindow.h"
#include "platform/qt/surface.h"
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

namespace kanokpad {
namespace {

TEST(LetterGroups, EveryLabelOfTheBarHasOneToTenDrawableCodes) {
    std::string labels = "#ABCDEFGHIJKLMNOPQRSTUVXYZ";
    for (char label : labels) {
        std::string_view group = LetterGroups[label];
        EXPECT_GE(group.size(), 1u) << label;
        EXPECT_LE(group.size(), 10u) << label;
        for (unsigned char c : group) EXPECT_TRUE(GlyphChars.contains(c)) << label;
    }
    EXPECT_EQ(LetterGroups['#'], "\xF0\xF1\xF2\xF3\xF4\xF5\xF6\xF7\xF8\xF9");
    EXPECT_EQ(LetterGroups['J'], LetterGroups['C']);
    EXPECT_EQ(LetterGroups['T'], "\xB7\xB5\xB6\xB8\xB2\xAF\xB0\xB1");
    for (char none : {'W', '\0', 'a', '@'}) EXPECT_TRUE(LetterGroups[none].empty()) << int(none);
}

// Counts what happens to a window: shown, hidden, moved, resized, repainted.
class eventcounter : public QObject {
  public:
    int count = 0;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Paint:
        case QEvent::UpdateRequest:
            ++count;
            break;
        default:
            break;
        }
        return false;
    }
};

class palette : public ::testing::Test {
  protected:
    palette() {
        qtwindow(main).show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&qtwindow(main)));
        qtwindow(main).textsurface()->setFocus();
    }
    void F4() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4); }
    void showbar() {
        main.mouseinputClick();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&barwindow));
    }
    // The pointer over the bar's grid, at grid coordinates.
    void hover(int x, int y = 10) {
        QMouseEvent move(QEvent::MouseMove, QPointF(x, y),
                         barwindow.view()->mapToGlobal(QPointF(x, y)), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(barwindow.view(), &move);
        QApplication::processEvents();
    }
    void hovercol(int col) { hover(21 * col + 10); }
    void click(int x, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseClick(popupwindow.view(), button, {}, QPoint(x, 17));
    }
    std::string line() { return main.memo->lines[0]; }
    int fixedcols() { return bar.StringGrid1->FixedCols(); }

    programwindows windows;
    Divizevav& main = windows.zaderuze;
    TFmouse& bar = windows.Fmouse;
    Tfmouseb& popup = windows.fmouseb;
    qtpalettewindow& barwindow = qtpalette(bar.window());
    qtpalettewindow& popupwindow = qtpalette(popup.window());
};

TEST_F(palette, TheBarStartsHiddenWithItsLabelsAtRest) {
    EXPECT_FALSE(bar.isVisible());
    EXPECT_FALSE(popup.isVisible());
    EXPECT_EQ(barwindow.windowTitle(),
              "MOUSEINPUT - select a Thai letter and click to type at the cursor");
    std::string labels;
    for (int col = 0; col < TStringGrid::ColCount; ++col) {
        ASSERT_EQ(bar.StringGrid1->Cells(col, 0).size(), 1u);
        labels += bar.StringGrid1->Cells(col, 0);
    }
    EXPECT_EQ(labels, std::string("#ABCDEFGHIJKLMNOPQRSTUVXYZ") + '\0');
    EXPECT_EQ(fixedcols(), 26);
    EXPECT_TRUE(barwindow.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(popupwindow.windowFlags() & Qt::WindowStaysOnTopHint);
}

TEST_F(palette, F4ShowsTheBarUnderTheMainWindowAndClosesItWithThePopup) {
    F4();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&barwindow));
    EXPECT_EQ(barwindow.size(), QSize(550, 23));
    EXPECT_EQ(barwindow.pos(),
              QPoint(qtwindow(main).x(),
                     qtwindow(main).y() + qtwindow(main).textsurface()->ClientHeight() / 2));
    hovercol(7);
    EXPECT_TRUE(popup.isVisible());
    F4();
    EXPECT_FALSE(bar.isVisible());
    EXPECT_FALSE(popup.isVisible());
    // Shown again, it is at rest.
    F4();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&barwindow));
    EXPECT_TRUE(QTest::qWaitForWindowActive(&barwindow));
    EXPECT_FALSE(popup.isVisible());
    EXPECT_EQ(fixedcols(), 26);
    EXPECT_EQ(main.memo->lines[0], "");
}

TEST_F(palette, ThePopupOpensUnderItsCellAndStaysInsideTheBar) {
    struct placement {
        int col;
        int width;
        int left; // from the bar's outer left edge; -1: 4 pixels short of its outer right edge
    };
    showbar();
    for (placement p : {placement{0, 242, 4}, {7, 26, 21 * 7 + 4}, {25, 98, -1}}) {
        hovercol(p.col);
        QRect outer = barwindow.frameGeometry();
        int left = p.left >= 0 ? outer.x() + p.left : outer.x() + outer.width() - 4 - p.width;
        EXPECT_TRUE(popup.isVisible()) << p.col;
        EXPECT_EQ(popupwindow.geometry(), QRect(left, outer.y() + outer.height(), p.width, 36))
            << p.col;
        EXPECT_EQ(fixedcols(), p.col);
        EXPECT_EQ(bar.group, LetterGroups[bar.StringGrid1->Cells(p.col, 0)[0]]);
        // Only the marked cell is drawn in the highlight colour.
        QImage grid = barwindow.view()->grab().toImage();
        QColor highlight = barwindow.palette().color(QPalette::Highlight);
        for (int col : {p.col - 1, p.col, p.col + 1})
            if (col >= 0 && col <= 25) {
                EXPECT_EQ(grid.pixelColor(21 * col + 17, 17) == highlight, col == p.col) << col;
            }
    }
}

TEST_F(palette, PointingWithinTheMarkedCellOrBesideTheRowChangesNothing) {
    showbar();
    hover(548); // the visible sliver of the last cell, at rest
    EXPECT_FALSE(popup.isVisible());
    hovercol(7);
    eventcounter events;
    popupwindow.installEventFilter(&events);
    popupwindow.view()->installEventFilter(&events);
    for (QPoint p :
         {QPoint(147, 0), QPoint(167, 20), QPoint(160, 21), QPoint(-1, 5), QPoint(600, 5)})
        hover(p.x(), p.y());
    EXPECT_EQ(events.count, 0);
    EXPECT_EQ(fixedcols(), 7);
    // The bar's right edge still counts: it lies on the last cell, which has no group.
    hover(550, 20);
    EXPECT_FALSE(popup.isVisible());
    EXPECT_EQ(fixedcols(), 26);
    EXPECT_TRUE(bar.group.empty());
}

// Each slot holds its glyph at twice the sheet's size: black where the sheet is black, the
// yellow background everywhere else, in the rows the glyph's kind is drawn in.
TEST_F(palette, ThePopupDrawsItsGroupTwiceTheSizeOfTheSheet) {
    struct rows {
        int col;
        int top, height;
    };
    showbar();
    const TBitmap& sheet = main.memo->picture;
    for (rows r : {rows{21, 26, 10}, {17, 2, 10}, {0, 2, 32}}) { // U, Q, #
        hovercol(r.col);
        QImage shown = popupwindow.grab().toImage();
        ASSERT_EQ(shown.size(), QSize(24 * int(bar.group.size()) + 2, 36));
        int wrong = 0, ink = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) {
                std::size_t slot = std::size_t(x / 24);
                bool black = false;
                if (slot < bar.group.size() && y >= r.top && y < r.top + r.height) {
                    TRect g = tm::glyphrect(static_cast<unsigned char>(bar.group[slot]));
                    black = sheet.pixel(g.Left + x % 24 / 2, g.Top + (y - r.top) / 2) == clBlack;
                }
                ink += black;
                wrong += shown.pixelColor(x, y) != (black ? QColor(Qt::black) : QColor(Qt::yellow));
            }
        EXPECT_EQ(wrong, 0) << r.col;
        EXPECT_GT(ink, 0) << r.col;
    }
}

TEST_F(palette, AClickTypesTheCodeOfItsSlotAndThePopupStaysOpen) {
    struct slotclick {
        int col;
        int x;
        Qt::MouseButton button;
        const char* typed;
    };
    showbar();
    for (slotclick c : {slotclick{1, 48, Qt::RightButton, "\xD0"}, // A's third slot
                        {1, 71, Qt::MiddleButton, "\xD0"},         // its last pixel column
                        {1, 0, Qt::LeftButton, "\xD2"},            // A's first slot
                        {1, 144, Qt::LeftButton, ""},              // right of the last slot
                        {1, 145, Qt::LeftButton, ""},
                        {7, 25, Qt::LeftButton, ""}, // G has one slot
                        {7, 23, Qt::LeftButton, "\xA1"},
                        {21, 0, Qt::LeftButton, "\xD8"}}) { // a mark onto ko kai
        hovercol(c.col);
        std::string before = line();
        click(c.x, c.button);
        EXPECT_EQ(line(), before + c.typed) << c.col << " " << c.x;
        EXPECT_TRUE(popup.isVisible());
    }
    EXPECT_EQ(line(), "\xD0\xD0\xD2\xA1\xD8");
    EXPECT_EQ(main.memo->curcol.v, 4);
}

TEST_F(palette, TheThaiKeyboardModeLeavesAClickedCharacterAlone) {
    main.memo->togglekeyboard();
    showbar();
    hovercol(0);
    click(24 * 3 + 5); // Thai digit three
    EXPECT_EQ(line(), "\xF3");
}

// The bar hands keys to the main window, which passes Tab only on its release; the popup hands
// them to the engine, where Tab acts at once. Menu shortcuts work in both.
TEST_F(palette, KeysTypedOnThePaletteGoOnToTheEditor) {
    showbar();
    QTest::keyClicks(&barwindow, "ab");
    QTest::keyClick(&barwindow, Qt::Key_Tab);
    EXPECT_EQ(line(), "ab");
    EXPECT_EQ(main.memo->curcol.v, 2);
    QTest::keyClick(&barwindow, Qt::Key_Left);
    EXPECT_EQ(main.memo->curcol.v, 1);

    hovercol(7);
    QTest::keyClick(&popupwindow, Qt::Key_End);
    QTest::keyClicks(&popupwindow, "c");
    QTest::sendKeyEvent(QTest::KeyAction::Press, &popupwindow, Qt::Key_Tab, '\t', Qt::NoModifier);
    EXPECT_EQ(line(), "abc");
    EXPECT_EQ(main.memo->curcol.v, 8);

    QTest::keyClick(&popupwindow, Qt::Key_F2);
    EXPECT_TRUE(main.memo->thaikbd);
    QTest::keyClicks(&popupwindow, "d");
    EXPECT_EQ(line(), "abc     \xA1");
    QTest::keyClick(&barwindow, Qt::Key_F4);
    EXPECT_FALSE(bar.isVisible());
    EXPECT_FALSE(popup.isVisible());
}

} // namespace
} // namespace kanokpad
