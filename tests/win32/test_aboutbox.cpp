// The About box on Windows: its texts and places, the program icon, centred on the window it
// is shown over, modal over every window of the program, and the ways it closes.
#include "app/win32/aboutbox.h"

#include "modal.h"
#include "platform/win32/window.h"
#include <algorithm>
#include <gtest/gtest.h>

namespace kanokpad::win32 {
namespace {

RECT clientplace(HWND control) {
    RECT r;
    GetWindowRect(control, &r);
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

class WindowsAbout : public ::testing::Test {
  protected:
    WindowsAbout() {
        SetWindowPos(main.window(), nullptr, 40, 30, 800, 600, SWP_NOZORDER);
        main.Show(SW_SHOWNORMAL);
        other.Show(SW_SHOWNOACTIVATE);
    }
    // Runs the About command; act does what the user does in the box, on another thread.
    bool open(std::function<void(HWND)> act) {
        modalanswer watch(L"About KANOKPAD", std::move(act));
        about.ShowModal(main);
        return watch.answered();
    }
    win32window main{menubar{}}, other{menubar{}};
    Tfabout about;
};

TEST_F(WindowsAbout, ShowsItsTextsAndIconCentredOnTheMainWindow) {
    std::vector<std::wstring> texts;
    RECT box{}, client{}, ok{}, icon{}, panel{};
    std::vector<RECT> lines;
    int inked = 0;
    bool mainrests = false, otherrests = false;
    ASSERT_TRUE(open([&](HWND d) {
        texts = controltexts(d);
        GetWindowRect(d, &box);
        GetClientRect(d, &client);
        ok = clientplace(GetDlgItem(d, IDOK));
        icon = clientplace(GetDlgItem(d, win32aboutbox::programicon));
        panel = clientplace(GetDlgItem(d, win32aboutbox::Panel1));
        for (int id = win32aboutbox::l0; id < win32aboutbox::l0 + 6; ++id)
            lines.push_back(clientplace(GetDlgItem(d, id)));
        // The icon's pixels differ from the face around them.
        RedrawWindow(d, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        HDC dc = GetDC(d);
        const COLORREF face = GetSysColor(COLOR_BTNFACE);
        for (int y = icon.top; y < icon.bottom; ++y)
            for (int x = icon.left; x < icon.right; ++x) inked += GetPixel(dc, x, y) != face;
        ReleaseDC(d, dc);
        mainrests = !IsWindowEnabled(main.window());
        otherrests = !IsWindowEnabled(other.window());
        press(d, IDOK);
    }));
    const int dpi = int(dpiof(main.window()));
    auto px = [dpi](int v) { return LONG(MulDiv(v, dpi, 96)); };
    for (const wchar_t* text :
         {L"KANOKPAD  Version 1.3", L"KANOKPAD is a plain-text editor for Thai.",
          L"It keeps files in TIS-620 and types Thai with",
          L"F2 from the keyboard or F4 with the mouse.", L"Free software under the MIT License;",
          L"see the file LICENSE that comes with it.", L"OK"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), text), texts.end());
    EXPECT_EQ(std::pair(client.right, client.bottom), std::pair(px(306), px(240)));
    EXPECT_EQ(std::pair(ok.left, ok.top), std::pair(px(118), px(210)));
    EXPECT_EQ(std::pair(ok.right - ok.left, ok.bottom - ok.top), std::pair(px(70), px(24)));
    EXPECT_EQ(std::pair(icon.left, icon.right), std::pair(px(8), px(38)));
    EXPECT_GT(inked, px(30) * px(30) / 4) << "the icon is drawn";
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(std::pair(lines[i].left, lines[i].top), std::pair(px(10), px(50 + 25 * i)));
        EXPECT_LE(lines[i].right, panel.right) << "each line fits the panel";
    }
    RECT owner;
    GetWindowRect(main.window(), &owner);
    EXPECT_NEAR((box.left + box.right) / 2, (owner.left + owner.right) / 2, 1);
    EXPECT_NEAR((box.top + box.bottom) / 2, (owner.top + owner.bottom) / 2, 1);
    EXPECT_TRUE(mainrests && otherrests) << "modal over all of the program's windows";
    EXPECT_TRUE(IsWindowEnabled(main.window()) && IsWindowEnabled(other.window()));
    EXPECT_FALSE(about.window().Visible());
}

// Esc does not close it, as it has no cancel button: after Esc, a message posted behind it
// finds the box still there. Enter, OK and the close box close it, time after time, with the
// same title.
TEST_F(WindowsAbout, EnterOkAndTheCloseBoxCloseItButEscDoesNot) {
    bool afteresc = false;
    auto esc_then_enter = [&](HWND d) {
        const HWND ok = GetDlgItem(d, IDOK);
        PostMessageW(ok, WM_KEYDOWN, VK_ESCAPE, 1);
        PostMessageW(ok, BM_SETSTATE, TRUE, 0); // handled once Esc has been
        for (DWORD start = GetTickCount(); GetTickCount() - start < 10000; Sleep(10))
            if (SendMessageW(ok, BM_GETSTATE, 0, 0) & BST_PUSHED) break;
        afteresc = IsWindowVisible(d);

        PostMessageW(ok, BM_SETSTATE, FALSE, 0);
        PostMessageW(ok, WM_KEYDOWN, VK_RETURN, 1);
    };
    EXPECT_TRUE(open(esc_then_enter));
    EXPECT_TRUE(afteresc) << "Esc closed the box";
    EXPECT_TRUE(open([](HWND d) { press(d, IDOK); }));
    EXPECT_TRUE(open([](HWND d) { PostMessageW(d, WM_SYSCOMMAND, SC_CLOSE, 0); }));
    EXPECT_EQ(about.Caption, "About KANOKPAD");
}

} // namespace
} // namespace kanokpad::win32
