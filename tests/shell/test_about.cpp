// The About box: its texts, modal display, the keys that close it, and the program icon.
#include "app/Dozorur.h"
#include "app/qt/aboutbox.h"
#include "platform/qt/surface.h"
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace kanokpad {
namespace {

class about : public ::testing::Test {
  protected:
    about() {
        qtwindow(main).show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&qtwindow(main)));
    }
    // Runs the About command; while the box is open, does what the user does in it. The box
    // is closed by force after a while, and that counts as a failure.
    void open(std::function<void()> whileopen) {
        bool forced = false;
        QTimer::singleShot(0, [&] {
            EXPECT_TRUE(box.isVisible());
            EXPECT_EQ(QApplication::activeModalWidget(), &box);
            whileopen();
        });
        QTimer::singleShot(3000, &box, [&] {
            forced = box.isVisible();
            box.reject();
        });
        action(main.about)->trigger();
        EXPECT_FALSE(forced) << "the box did not close";
        EXPECT_FALSE(box.isVisible());
    }
    programwindows windows;
    Divizevav& main = windows.zaderuze;
    qtaboutbox& box = static_cast<qtaboutbox&>(windows.fabout.window());
};

TEST_F(about, ShowsNameVersionAndInformationLines) {
    EXPECT_FALSE(box.isVisible());
    EXPECT_EQ(box.prognameversion->text(), "KANOKPAD  Version 1.3");
    for (QLabel* line : {box.l0, box.l1, box.L2, box.L4, box.L5}) {
        EXPECT_FALSE(line->text().isEmpty()) << line->objectName().toStdString();
        // Each line fits the panel.
        EXPECT_LE(line->x() + line->width(), box.Panel1->width()) << line->text().toStdString();
    }
    EXPECT_TRUE(box.L3->text().isEmpty());
    EXPECT_EQ(box.size(), QSize(306, 240));
    EXPECT_EQ(box.Okbtn->geometry(), QRect(118, 210, 70, 24));
    EXPECT_EQ(box.programicon->geometry(), QRect(8, 8, 30, 30));
    EXPECT_EQ(box.programicon->pixmap().size(), QSize(32, 32));
    EXPECT_FALSE(qtwindow(main).windowIcon().isNull());
}

// Esc does not close it (there is no cancel button); Enter and Space press OK. The caption
// is completed once, at start-up.
TEST_F(about, EnterOrSpaceClosesItAndTheCaptionStaysTheSame) {
    open([&] {
        QTest::keyClick(box.Okbtn, Qt::Key_Escape);
        EXPECT_TRUE(box.isVisible());
        QTest::keyClick(box.Okbtn, Qt::Key_Return);
    });
    open([&] {
        EXPECT_EQ(box.windowTitle(), "About KANOKPAD");
        QTest::keyClick(box.Okbtn, Qt::Key_Space);
    });
    EXPECT_EQ(box.windowTitle(), "About KANOKPAD");
}

// Modal for the whole program: the menu bar's shortcuts rest too.
TEST_F(about, NoOtherWindowTakesInputWhileItIsOpen) {
    open([&] {
        EXPECT_EQ(box.windowModality(), Qt::ApplicationModal);
        QTest::keyClick(qtwindow(main).textsurface(), Qt::Key_F2);
        box.Okbtn->click();
    });
    EXPECT_FALSE(main.memo->thaikbd);
}

} // namespace
} // namespace kanokpad
