// The text surface in a real window: what the engine draws shows on the screen, each of its
// pixels as a sharp square of screen pixels, only the area that needs it is painted, and
// scrolling moves the pixels and paints the band it opens. ctest runs these at 96 dpi and at
// 192, where KANOKPAD_TEST_SCALE says that a pixel is 2 x 2 screen pixels.
#include "platform/win32/surface.h"
#include <cstdlib>
#include <gtest/gtest.h>
#include <vector>

namespace kanokpad::win32 {
namespace {

int expectedscale() {
    const char* s = std::getenv("KANOKPAD_TEST_SCALE");
    return s && *s ? std::atoi(s) : 1;
}

// Lets the window's messages through until it has nothing left to paint (at most 10 s).
void pump(HWND hwnd) {
    MSG m;
    for (DWORD start = GetTickCount(); GetTickCount() - start < 10000;) {
        while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&m);
        if (!GetUpdateRect(hwnd, nullptr, FALSE)) return;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    }
}

// The colour of a screen pixel of the client area.
TColor shown(HWND hwnd, int x, int y) {
    HDC dc = GetDC(hwnd);
    COLORREF c = GetPixel(dc, x, y);
    ReleaseDC(hwnd, dc);
    return rgb(GetRValue(c), GetGValue(c), GetBValue(c));
}

class WindowsSurface : public ::testing::Test {
  protected:
    void SetUp() override {
        view.onpaint = [this] {
            TCanvas& c = view.backing.Canvas();
            clips.push_back(c.ClipRect());
            // Black columns every 10 pixels of the scrolled content: the content at x is
            // black when (x + scrolled) % 10 == 0.
            c.Brush.Color = clWhite;
            c.FillRect(c.ClipRect());
            c.Brush.Color = clBlack;
            for (int x = 0; x < view.ClientWidth(); ++x)
                if ((x + view.horz.Position()) % 10 == 0)
                    c.FillRect(TRect{x, 0, x + 1, view.ClientHeight()});
        };
        SetWindowPos(view.window(), nullptr, 0, 0, 300 * scale, 200 * scale,
                     SWP_NOZORDER | SWP_NOMOVE);
        ShowWindow(view.window(), SW_SHOWNOACTIVATE);
        UpdateWindow(view.window());
        pump(view.window());
    }
    // Whether backing column x shows black on all the screen pixels it covers, and the
    // screen pixel right after them white.
    bool blackcolumn(int x) const {
        for (int dx = 0; dx < scale; ++dx)
            for (int y : {5 * scale, 5 * scale + scale - 1})
                if (shown(view.window(), x * scale + dx, y) != clBlack) return false;
        return shown(view.window(), (x + 1) * scale, 5 * scale) == clWhite;
    }
    const int scale = expectedscale();
    surface view;
    std::vector<TRect> clips;
};

TEST_F(WindowsSurface, ShowsWhatThePaintHandlerDrewAndPaintsOnlyWhatIsAsked) {
    ASSERT_TRUE(view.window());
    EXPECT_EQ(view.pixelscale(), scale);
    RECT client;
    GetClientRect(view.window(), &client);
    EXPECT_EQ(view.ClientWidth(), (client.right + scale - 1) / scale);
    EXPECT_EQ(view.ClientHeight(), (client.bottom + scale - 1) / scale);
    ASSERT_FALSE(clips.empty());
    EXPECT_TRUE(blackcolumn(20));
    EXPECT_EQ(shown(view.window(), 21 * scale, 5), clWhite);

    // A window uncovered again shows the store as it is, without painting anew.
    clips.clear();
    RECT part{40 * scale, 10, 60 * scale, 30};
    InvalidateRect(view.window(), &part, FALSE);
    pump(view.window());
    EXPECT_TRUE(clips.empty());
    EXPECT_TRUE(blackcolumn(50));

    // Drawing outside the paint handler shows at once.
    view.backing.Canvas().Brush.Color = clBlack;
    view.backing.Canvas().FillRect(TRect{52, 0, 53, 40});
    pump(view.window());
    EXPECT_TRUE(blackcolumn(52));
}

TEST_F(WindowsSurface, ScrollingMovesThePixelsAndPaintsTheBandItOpens) {
    view.horz.SetRange(1000);
    view.horz.SetIncrement(12);
    pump(view.window());
    clips.clear();
    view.horz.SetPosition(3);
    pump(view.window());
    ASSERT_EQ(clips.size(), 1u);
    const int w = view.ClientWidth();
    EXPECT_EQ(clips[0].Left, w - 3);
    EXPECT_EQ(clips[0].Right, w);
    EXPECT_TRUE(blackcolumn(17)); // 20 moved 3 to the left
    EXPECT_EQ(shown(view.window(), 20 * scale, 5), clWhite);
    // The window's own bar follows the model, and its arrow moves the model.
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    GetScrollInfo(view.window(), SB_HORZ, &info);
    EXPECT_EQ(info.nPos, 3);
    EXPECT_EQ(int(info.nPage), w);
    SendMessageW(view.window(), WM_HSCROLL, SB_LINEDOWN, 0);
    EXPECT_EQ(view.horz.Position(), 15);
    SendMessageW(view.window(), WM_HSCROLL, SB_BOTTOM, 0);
    EXPECT_EQ(view.horz.Position(), 1000 - w);
}

TEST_F(WindowsSurface, MousePositionsAreBackingPixels) {
    EXPECT_EQ(view.clientpoint(MAKELPARAM(30 * scale + scale - 1, 40 * scale)), (TPoint{30, 40}));
    EXPECT_EQ(view.clientpoint(MAKELPARAM(-5 * scale, 7 * scale)), (TPoint{-5, 7}));
    EXPECT_EQ(view.clientpoint(MAKELPARAM(-1, 0)), (TPoint{-1, 0}));
    std::vector<UINT> got;
    view.oninput = [&got](UINT message, WPARAM, LPARAM) {
        got.push_back(message);
        return true;
    };
    SendMessageW(view.window(), WM_KEYDOWN, VK_F2, 0);
    SendMessageW(view.window(), WM_CHAR, 0x0E01, 0);
    SendMessageW(view.window(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 4));
    EXPECT_EQ(GetCapture(), view.window()); // kept while the button is held
    SendMessageW(view.window(), WM_LBUTTONUP, 0, MAKELPARAM(3, 4));
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(got, (std::vector<UINT>{WM_KEYDOWN, WM_CHAR, WM_LBUTTONDOWN, WM_LBUTTONUP}));
}

} // namespace
} // namespace kanokpad::win32
