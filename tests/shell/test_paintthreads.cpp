// Painting a large area once the address space has no room left for another thread's stack.
#include "platform/qt/paintthreads.h"
#include <QImage>
#include <QPainter>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

namespace {

long addressspacekb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmSize:", 0) == 0) return std::stol(line.substr(7));
    return -1;
}

// Runs in a process of its own, which the alarm ends if the fill never comes back.
[[noreturn]] void paintwithoutroomforthreads() {
    kanokpad::keeppaintthreads();
    QImage image(1600, 1200, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    const rlimit room{rlim_t(addressspacekb() + 2048) * 1024, RLIM_INFINITY};
    if (setrlimit(RLIMIT_AS, &room) != 0) std::_Exit(3);
    alarm(20);
    QPainter painter(&image);
    // A see-through colour is blended row by row, which the painter shares out.
    painter.fillRect(image.rect(), QColor(0, 0, 128, 128));
    painter.end();
    std::_Exit(image.pixel(0, image.height() - 1) == QColor(Qt::white).rgb() ? 4 : 0);
}

} // namespace

TEST(PaintThreads, AFillNeedsNoNewThreadOnceTheyAreKept) {
    // The address sanitizer's shadow memory alone takes terabytes of address space.
    if (addressspacekb() > 4L * 1024 * 1024) GTEST_SKIP() << "the address space cannot be limited";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(paintwithoutroomforthreads(), ::testing::ExitedWithCode(0), "");
}
