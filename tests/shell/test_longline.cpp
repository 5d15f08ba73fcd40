// A document of one 10 MB line: shown as soon as it is read, and a key typed at its start or
// as far along it as the caret goes answers at once, the repaint it causes included. How fast
// is bench_input's figure; here the bounds are loose enough for a loaded machine and catch a
// program that stops answering or redoes the whole line for each key.
#include "tests/shell/windowfixture.h"
#include <QFile>
#include <algorithm>
#include <chrono>
#include <vector>

namespace kanokpad {
namespace {

// Milliseconds: most keys take well under one frame (16.7), even sanitized; a busy machine
// may hold up a few, but not the middle one of twenty, nor any one for a second.
constexpr double middlebound = 100, slowestbound = 1000;
constexpr std::size_t linesize = 10 * 1024 * 1024;

using clock_ = std::chrono::steady_clock;

double since(clock_::time_point t0) {
    return std::chrono::duration<double, std::milli>(clock_::now() - t0).count();
}

class longline : public windowtest {
  protected:
    longline() {
        // Thai letters with a tone mark now and then, and Latin, with no break at all.
        std::string text;
        text.reserve(linesize + 2);
        const std::string piece = "\xA1\xE8\xB9\xD2 text \xCA\xC7\xD1\xCA\xB4\xD5 ";
        while (text.size() + piece.size() <= linesize) text += piece;
        text.resize(linesize, 'x');
        text += "\r\n";
        QFile file(QString::fromStdString(path("long.txt")));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.data(), qint64(text.size()));
    }

    // A key through the window's own routing, then the repaint of what it changed.
    double press(Qt::Key key, const QString& text = {}) {
        const auto t0 = clock_::now();
        QTest::sendKeyEvent(QTest::KeyAction::Press, textsurface(), key, text, {});
        QTest::sendKeyEvent(QTest::KeyAction::Release, textsurface(), key, text, {});
        textsurface()->viewport()->repaint();
        return since(t0);
    }

    // The times of a run of letters typed where the caret stands, fastest first.
    std::vector<double> typeletters(int count) {
        std::vector<double> times;
        for (int i = 0; i < count; ++i) times.push_back(press(Qt::Key_A, QStringLiteral("a")));
        std::sort(times.begin(), times.end());
        return times;
    }

    static void expectprompt(const std::vector<double>& times, const char* where) {
        const double middle = times[times.size() / 2], slowest = times.back();
        std::printf("10 MB line, keys %s: middle %.2f ms, slowest %.2f ms\n", where, middle,
                    slowest);
        EXPECT_LT(middle, middlebound) << where;
        EXPECT_LT(slowest, slowestbound) << where;
    }
};

TEST_F(longline, IsShownAtOnceAndTypingAtEitherEndAnswersAtOnce) {
    const auto t0 = clock_::now();
    window.openfile(path("long.txt"));
    textsurface()->viewport()->repaint();
    const double shown = since(t0);
    const tm& memo = *window.memo;
    ASSERT_EQ(memo.lines.Count(), 1);
    ASSERT_EQ(std::size_t(memo.lines.length(0)), linesize);

    expectprompt(typeletters(20), "at the start");
    EXPECT_EQ(memo.lines.view(0).substr(0, 20), std::string(20, 'a'));
    press(Qt::Key_End);
    const displaycol far = memo.curcol;
    EXPECT_EQ(far, memo.lastcaretcol()); // as far along as the caret may go
    expectprompt(typeletters(20), "far along");
    EXPECT_EQ(memo.curcol, far);
    EXPECT_EQ(std::size_t(memo.lines.length(0)), linesize + 40);

    std::printf("10 MB line: shown %.1f ms after the open began\n", shown);
}

} // namespace
} // namespace kanokpad
