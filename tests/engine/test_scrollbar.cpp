// The scroll bar's limits: the position stays within 0 .. range - page however the three move,
// and every move it makes on its own is reported so the window can shift its pixels.
#include "platform/services.h"
#include <gtest/gtest.h>
#include <vector>

namespace kanokpad {
namespace {

struct Bar {
    TControlScrollBar bar;
    std::vector<int> scrolls;
    int changes = 0;
    Bar(int range, int page) {
        bar.SetRange(range);
        bar.SetPage(page);
        bar.OnScroll = [this](int d) { scrolls.push_back(d); };
        bar.OnChange = [this] { ++changes; };
    }
};

TEST(ScrollBar, PositionStaysWithinTheRange) {
    struct Case {
        int range, page, wanted, position;
    } cases[] = {
        {100, 30, 50, 50}, {100, 30, 70, 70}, {100, 30, 71, 70},  {100, 30, -5, 0},
        {20, 30, 10, 0},   {0, 0, 5, 0},      {100, 0, 100, 100},
    };
    for (const Case& k : cases) {
        Bar b(k.range, k.page);
        b.bar.SetPosition(k.wanted);
        EXPECT_EQ(b.bar.Position(), k.position)
            << k.wanted << " in range " << k.range << " page " << k.page;
        EXPECT_EQ(b.scrolls, (k.position ? std::vector{k.position} : std::vector<int>{}));
        EXPECT_EQ(b.changes, k.position ? 1 : 0);
    }
}

TEST(ScrollBar, ShrinkingTheLimitsPullsThePositionBack) {
    Bar b(100, 30);
    b.bar.SetPosition(70);
    b.bar.SetRange(80);
    EXPECT_EQ(b.bar.Position(), 50);
    b.bar.SetPage(60);
    EXPECT_EQ(b.bar.Position(), 20);
    b.bar.SetRange(200); // growing leaves the position alone
    b.bar.SetPage(-5);
    EXPECT_EQ(b.bar.Page(), 0);
    b.bar.SetRange(-1);
    EXPECT_EQ(b.bar.Range(), 0);
    EXPECT_EQ(b.bar.Position(), 0);
    EXPECT_EQ(b.scrolls, (std::vector{70, -20, -30, -20}));
    EXPECT_EQ(b.changes, 6); // the SetPosition and each limit set

    b.bar.SetPosition(0);
    EXPECT_EQ(b.scrolls.size(), 4u);
    EXPECT_EQ(b.changes, 6);

    b.bar.SetIncrement(16);
    EXPECT_EQ(b.bar.Increment(), 16);
}

} // namespace
} // namespace kanokpad
