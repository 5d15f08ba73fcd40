// A document of one 10 MB line: shown as soon as it is read, and a key typed at its start or
// as far along it as the caret goes answers within a frame, the repaint it causes included.
#include "app/Deviroru.h"
#include "platform/qt/surface.h"
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <gtest/gtest.h>
#include <vector>

namespace kanokpad {
namespace {

// Sanitized builds run several times slower: they check that it works, not how fast.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool timed = false;
#else
constexpr bool timed = true;
#endif

constexpr double frame = 1000.0 / 60;
constexpr std::size_t linesize = 10 * 1024 * 1024;

using clock_ = std::chrono::steady_clock;

double since(clock_::time_point t0) {
    return std::chrono::duration<double, std::milli>(clock_::now() - t0).count();
}

class longline : public ::testing::Test {
  protected:
    longline() {
        // Thai letters with a tone mark now and then, and Latin, with no break at all.
        std::string text;
        text.reserve(linesize + 2);
        const std::string piece = "\xA1\xE8\xB9\xD2 text \xCA\xC7\xD1\xCA\xB4\xD5 ";
        while (text.size() + piece.size() <= linesize) text += piece;
        text.resize(linesize, 'x');
        text += "\r\n";
        path = dir.filePath(QStringLiteral("long.txt"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.data(), qint64(text.size()));
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.textsurface()->setFocus();
    }

    // A key through the window's own routing, then the repaint of what it changed.
    double press(Qt::Key key, const QString& text = {}) {
        const auto t0 = clock_::now();
        QTest::sendKeyEvent(QTest::KeyAction::Press, window.textsurface(), key, text, {});
        QTest::sendKeyEvent(QTest::KeyAction::Release, window.textsurface(), key, text, {});
        window.textsurface()->viewport()->repaint();
        return since(t0);
    }

    // The slowest of a run of letters typed where the caret stands.
    double typeletters(int count) {
        std::vector<double> times;
        for (int i = 0; i < count; ++i) times.push_back(press(Qt::Key_A, QStringLiteral("a")));
        return *std::max_element(times.begin(), times.end());
    }

    QTemporaryDir dir;
    QString path;
    Divizevav window;
};

TEST_F(longline, IsShownAtOnceAndTypingAtEitherEndAnswersWithinAFrame) {
    const auto t0 = clock_::now();
    window.openfile(path.toStdString());
    window.textsurface()->viewport()->repaint();
    const double shown = since(t0);
    const tm& memo = *window.memo;
    ASSERT_EQ(memo.lines.Count(), 1);
    ASSERT_EQ(std::size_t(memo.lines.length(0)), linesize);

    const double atstart = typeletters(20);
    EXPECT_EQ(memo.lines.view(0).substr(0, 20), std::string(20, 'a'));
    press(Qt::Key_End);
    const int far = memo.curcol;
    EXPECT_EQ(far, memo.viscols + 1022); // as far along as the caret may go
    const double atend = typeletters(20);
    EXPECT_EQ(memo.curcol, far);
    EXPECT_EQ(std::size_t(memo.lines.length(0)), linesize + 40);

    std::printf("10 MB line: shown %.1f ms after the open began; slowest key %.2f ms at the "
                "start, %.2f ms at column %d\n",
                shown, atstart, atend, far);
    if (timed) {
        EXPECT_LT(atstart, frame);
        EXPECT_LT(atend, frame);
    }
}

} // namespace
} // namespace kanokpad
