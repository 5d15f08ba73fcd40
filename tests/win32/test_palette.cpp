// The mouse palette in real Windows windows: the bar as a tool window of the main window,
// placed under it; pointing at a cell opens its group in the popup, drawn from the glyph sheet;
// clicks type; keys go on to the editor, menu shortcuts included; closing and activation.
// ctest runs these at 96 dpi, and their placement and pixels at 192 too, where a palette pixel
// is 2 x 2 screen pixels: there the bar is wider than the screen, so only its left part is
// looked at.
#include "engine/thaimemo.h"
#include "tests/win32/palettewindows.h"
#include <cstdlib>
#include <gtest/gtest.h>

namespace kanokpad::win32 {
namespace {

int expectedscale() {
    const char* s = std::getenv("KANOKPAD_TEST_SCALE");
    return s && *s ? std::atoi(s) : 1;
}

class WindowsPalette : public ::testing::Test {
  protected:
    WindowsPalette() {
        main.tell = [this](const std::string& what, int n) {
            if (what == "press")
                typed += char(n);
            else
                log += what + (n ? std::to_string(n) : "") + " ";
        };
        SetWindowPos(main.frame.window(), nullptr, 40 * scale, 40 * scale, 640 * scale, 400 * scale,
                     SWP_NOZORDER);
        main.frame.Show(SW_SHOWNORMAL);
        SetForegroundWindow(main.frame.window());
        main.frame.ProcessMessages();
    }
    // The message as the program's loop gets it from the queue, shortcuts first.
    void deliver(HWND to, UINT message, WPARAM wparam, LPARAM lparam) {
        PostMessageW(to, message, wparam, lparam);
        main.frame.ProcessMessages();
    }
    void key(HWND to, WPARAM vkey, unsigned scan) {
        deliver(to, WM_KEYDOWN, vkey, LPARAM(1 | scan << 16));
        deliver(to, WM_KEYUP, vkey, LPARAM(1 | scan << 16 | 3u << 30));
    }
    void F4(HWND to) { key(to, VK_F4, 0x3E); }
    // At palette pixels.
    LPARAM at(int x, int y) const { return MAKELPARAM(x * scale, y * scale); }
    void hovercol(int col) { deliver(barwindow(), WM_MOUSEMOVE, 0, at(21 * col + 10, 10)); }
    HWND barwindow() { return win32palette(bar.window()).window(); }
    HWND popupwindow() { return win32palette(popup.window()).window(); }
    // A pixel of a window's client area, at palette pixels, once the window has painted.
    TColor shown(HWND hwnd, int x, int y) const {
        UpdateWindow(hwnd);
        HDC dc = GetDC(hwnd);
        const COLORREF c = GetPixel(dc, x * scale, y * scale);
        ReleaseDC(hwnd, dc);
        return rgb(GetRValue(c), GetGValue(c), GetBValue(c));
    }
    static TColor syscolor(int index) {
        const COLORREF c = GetSysColor(index);
        return rgb(GetRValue(c), GetGValue(c), GetBValue(c));
    }
    static SIZE clientsize(HWND hwnd) {
        RECT r;
        GetClientRect(hwnd, &r);
        return {r.right, r.bottom};
    }

    const int scale = expectedscale();
    palettewindows windows;
    palettemain& main = windows.main;
    Tfmouseb& popup = windows.fmouseb;
    TFmouse& bar = windows.Fmouse;
    std::string log, typed;
};

TEST_F(WindowsPalette, F4ShowsTheBarAsAToolWindowOfTheMainWindowUnderIt) {
    EXPECT_FALSE(bar.isVisible());
    const HWND b = barwindow();
    for (HWND w : {b, popupwindow()}) {
        EXPECT_EQ(GetWindow(w, GW_OWNER), main.frame.window());
        const LONG_PTR ex = GetWindowLongPtrW(w, GWL_EXSTYLE);
        EXPECT_TRUE(ex & WS_EX_TOOLWINDOW);
        EXPECT_TRUE(ex & WS_EX_TOPMOST);
    }
    wchar_t title[128] = {};
    GetWindowTextW(b, title, 128);
    EXPECT_STREQ(title, L"MOUSEINPUT - select a Thai letter and click to type at the cursor");
    EXPECT_EQ(GetWindowLongPtrW(b, GWL_STYLE) & (WS_CAPTION | WS_SYSMENU | WS_THICKFRAME),
              WS_CAPTION | WS_SYSMENU);

    F4(main.frame.view().window());
    ASSERT_TRUE(bar.isVisible());
    EXPECT_EQ(GetActiveWindow(), b);
    EXPECT_FALSE(popup.isVisible());
    const SIZE client = clientsize(b);
    EXPECT_EQ(client.cx, 550 * scale);
    EXPECT_EQ(client.cy, 23 * scale);
    RECT frame;
    GetWindowRect(b, &frame);
    EXPECT_EQ(frame.left, 10 * scale);
    EXPECT_EQ(frame.top, 90 * scale);
}

TEST_F(WindowsPalette, PointingAtACellOpensItsGroupUnderItDrawnFromTheSheet) {
    struct placement {
        int col;
        int width;
        int left; // from the bar's outer left edge; -1: 4 pixels short of its outer right edge
    };
    bar.Show();
    main.frame.ProcessMessages();
    // At rest every cell in sight is a fixed one, in the menu colour.
    EXPECT_EQ(shown(barwindow(), 21 * 7 + 17, 17), syscolor(COLOR_MENU));
    for (placement p : {placement{0, 242, 4}, {7, 26, 21 * 7 + 4}, {25, 98, -1}}) {
        hovercol(p.col);
        ASSERT_TRUE(popup.isVisible()) << p.col;
        EXPECT_EQ(bar.StringGrid1->FixedCols(), p.col);
        if (p.col == 7) { // only the marked cell is in the highlight colour
            for (int col : {6, 7, 8})
                EXPECT_EQ(shown(barwindow(), 21 * col + 17, 17) == syscolor(COLOR_HIGHLIGHT),
                          col == 7)
                    << col;
        }
        RECT outer, got;
        GetWindowRect(barwindow(), &outer);
        GetWindowRect(popupwindow(), &got);
        const int left =
            p.left >= 0 ? outer.left / scale + p.left : outer.right / scale - 4 - p.width;
        EXPECT_EQ(got.left, left * scale) << p.col;
        EXPECT_EQ(got.top, outer.bottom / scale * scale) << p.col;
        const SIZE client = clientsize(popupwindow());
        EXPECT_EQ(client.cx, p.width * scale) << p.col;
        EXPECT_EQ(client.cy, 36 * scale) << p.col;
    }
    // Q: two marks above the line, black where the sheet is, yellow elsewhere.
    hovercol(17);
    const HWND w = popupwindow();
    int wrong = 0, ink = 0;
    for (int y = 0; y < 36; ++y)
        for (int x = 0; x < 50; ++x) {
            bool black = false;
            if (x < 48 && y >= 2 && y < 12) {
                const TRect g = tm::glyphrect(static_cast<unsigned char>(bar.group[x / 24]));
                black = main.sheet.pixel(g.Left + x % 24 / 2, g.Top + (y - 2) / 2) == clBlack;
            }
            ink += black;
            wrong += shown(w, x, y) != (black ? clBlack : clYellow);
        }
    EXPECT_EQ(wrong, 0);
    EXPECT_GT(ink, 0);
    // The last cell has no group: the popup goes, and the bar is at rest.
    deliver(barwindow(), WM_MOUSEMOVE, 0, at(548, 10));
    EXPECT_FALSE(popup.isVisible());
    EXPECT_EQ(bar.StringGrid1->FixedCols(), 26);
}

TEST_F(WindowsPalette, AnyButtonInASlotTypesItsCharacterAndThePopupStays) {
    struct slotclick {
        UINT message;
        int x;
        const char* typed;
    };
    bar.Show();
    hovercol(1);                                               // A
    for (slotclick c : {slotclick{WM_RBUTTONDOWN, 48, "\xD0"}, // its third slot
                        {WM_MBUTTONDOWN, 71, "\xD0"},          // that slot's last column
                        {WM_LBUTTONDOWN, 0, "\xD2"},
                        {WM_LBUTTONDOWN, 144, ""}}) { // right of the last slot
        const std::string before = typed;
        deliver(popupwindow(), c.message, 0, at(c.x, 17));
        deliver(popupwindow(), c.message + 1, 0, at(c.x, 17));
        EXPECT_EQ(typed, before + c.typed) << c.x;
        EXPECT_TRUE(popup.isVisible());
    }
    EXPECT_EQ(typed, "\xD0\xD0\xD2");
}

// The bar hands keys to the main window's handler, the popup to the document; menu shortcuts
// are the main window's in both, and Esc is a key like any.
TEST_F(WindowsPalette, KeysGoOnToTheEditorAndMenuShortcutsToTheMainWindow) {
    bar.Show();
    main.frame.ProcessMessages();
    key(barwindow(), 'A', 0x1E);
    key(barwindow(), VK_ESCAPE, 0x01);
    EXPECT_EQ(log, "key65 key27 ");
    EXPECT_EQ(typed, "a\x1B"); // the engine refuses control characters
    EXPECT_TRUE(bar.isVisible());

    hovercol(7);
    ASSERT_EQ(GetActiveWindow(), popupwindow());
    log.clear();
    key(popupwindow(), VK_TAB, 0x0F);
    deliver(popupwindow(), WM_CHAR, 0x0E01, 1); // ก from a Thai layout or an input method
    EXPECT_EQ(log, "doc9 ");
    EXPECT_EQ(typed, "a\x1B\t\xA1");

    log.clear();
    F4(popupwindow());
    EXPECT_FALSE(bar.isVisible());
    EXPECT_FALSE(popup.isVisible());
    EXPECT_EQ(log, "back "); // and F4 itself went to no handler
    EXPECT_EQ(GetActiveWindow(), main.frame.window());
}

TEST_F(WindowsPalette, TheCloseButtonClosesBothAndActivatingTheBarPutsItAtRest) {
    bar.Show();
    hovercol(4);
    ASSERT_TRUE(popup.isVisible());
    SetForegroundWindow(barwindow()); // as a click on the bar does
    main.frame.ProcessMessages();
    EXPECT_FALSE(popup.isVisible());
    EXPECT_EQ(bar.StringGrid1->FixedCols(), 26);

    hovercol(4);
    deliver(barwindow(), WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_FALSE(bar.isVisible());
    EXPECT_FALSE(popup.isVisible());
    EXPECT_EQ(log, "back ");
    // Shown again, it is at rest, and the windows go with the main window.
    bar.Show();
    main.frame.ProcessMessages();
    EXPECT_TRUE(bar.isVisible());
    EXPECT_EQ(bar.StringGrid1->FixedCols(), 26);
    const HWND b = barwindow();
    DestroyWindow(main.frame.window());
    EXPECT_FALSE(IsWindow(b));
}

} // namespace
} // namespace kanokpad::win32
