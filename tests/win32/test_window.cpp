// The frame window: its menu bar from the description, the shortcut rule, and the user's
// keys, characters, mouse, dropped files and closing as the application logic gets them.
#include "platform/win32/window.h"

#include "heldkeys.h"
#include <cstring>
#include <gtest/gtest.h>
#include <shlobj.h>

namespace kanokpad::win32 {
namespace {

enum { Open = 101, Save, Copy, Find, Recent, Lines, Fixedsys, Edit, Mode };

const menubar menus = {
    submenu("&File", {item("&Open...", Open, 'O', {ssCtrl}), submenu("Open &Recent", {}, Recent),
                      separator(), item("Save &As...", Save, 'S', {ssCtrl, ssShift})}),
    submenu("&Edit",
            {item("&Copy", Copy, 'C', {ssCtrl}), item("&Find", Find, vk::F3),
             item("0 lines", Lines), item("&Fixedsys", Fixedsys)},
            Edit),
    item("&Mode", Mode, vk::F9), // a command on the bar itself
};

std::wstring menutext(HMENU menu, UINT item, UINT by) {
    wchar_t text[128] = {};
    GetMenuStringW(menu, item, text, 128, by);
    return text;
}

class WindowsWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        w.onmenu = [this](int menu) { log += "menu" + std::to_string(menu) + " "; };
        w.oncommand = [this](int command) { log += "command" + std::to_string(command) + " "; };
        w.onkeydown = [this](TKey key, TShiftState s) {
            log += "down" + std::to_string(key) + (s.contains(ssCtrl) ? "c " : " ");
        };
        w.onkeyup = [this](TKey key, TShiftState) { log += "up" + std::to_string(key) + " "; };
        w.onkeypress = [this](char b) { log += "press" + std::to_string(int(b & 0xFF)) + " "; };
        w.onmousedown = [this](TMouseButton b, TShiftState s, int x, int y) {
            log += "mouse" + std::to_string(b) + (s.contains(ssDouble) ? "d" : "") +
                   (s.contains(ssLeft) ? "l" : "") + "@" + std::to_string(x) + "," +
                   std::to_string(y) + " ";
        };
        SetWindowPos(w.window(), nullptr, 0, 0, 400, 300, SWP_NOZORDER);
        w.Show(SW_SHOWNOACTIVATE);
        hold({});
    }
    void TearDown() override { hold({}); }
    // The message as the program's loop gets it from the queue.
    std::string deliver(UINT message, WPARAM wparam, LPARAM lparam) {
        log.clear();
        PostMessageW(w.view().window(), message, wparam, lparam);
        w.ProcessMessages();
        return log;
    }
    win32window w{menus};
    std::string log;
};

TEST_F(WindowsWindow, TheMenuBarShowsTheCaptionsAndTheirShortcuts) {
    const HMENU bar = w.menu();
    ASSERT_EQ(GetMenuItemCount(bar), 3);
    EXPECT_EQ(menutext(bar, 0, MF_BYPOSITION), L"&File");
    EXPECT_EQ(menutext(bar, 2, MF_BYPOSITION), L"&Mode"); // the bar shows no shortcuts
    const HMENU file = GetSubMenu(bar, 0);
    ASSERT_EQ(GetMenuItemCount(file), 4);
    EXPECT_EQ(menutext(file, Open, MF_BYCOMMAND), L"&Open...\tCtrl+O");
    EXPECT_EQ(GetMenuState(file, 2, MF_BYPOSITION) & MF_SEPARATOR, UINT(MF_SEPARATOR));
    EXPECT_EQ(menutext(file, Save, MF_BYCOMMAND), L"Save &As...\tCtrl+Shift+S");
    EXPECT_EQ(menutext(GetSubMenu(bar, 1), Find, MF_BYCOMMAND), L"&Find\tF3");
}

TEST_F(WindowsWindow, EntriesChangeTheirCaptionCheckMarkAndASubmenuItsEntries) {
    const HMENU bar = w.menu();
    w.SetMenuCaption(Lines, "12 lines");
    w.SetMenuCaption(Find, "F&ind \xE0\xB8\x81");
    EXPECT_EQ(menutext(bar, Lines, MF_BYCOMMAND), L"12 lines");
    EXPECT_EQ(menutext(bar, Find, MF_BYCOMMAND), L"F&ind \u0E01\tF3"); // the shortcut stays
    w.Check(Fixedsys, true);
    EXPECT_TRUE(GetMenuState(bar, Fixedsys, MF_BYCOMMAND) & MF_CHECKED);
    w.Check(Fixedsys, false);
    EXPECT_FALSE(GetMenuState(bar, Fixedsys, MF_BYCOMMAND) & MF_CHECKED);
    const HMENU recent = GetSubMenu(GetSubMenu(bar, 0), 1);
    EXPECT_EQ(GetMenuItemCount(recent), 0);
    w.SetItems(Recent, {item("&1 a.txt", 201), item("&2 b.txt", 202)});
    ASSERT_EQ(GetMenuItemCount(recent), 2);
    EXPECT_EQ(menutext(recent, 202, MF_BYCOMMAND), L"&2 b.txt");
    w.SetItems(Recent, {item("&1 c.txt", 201)});
    EXPECT_EQ(GetMenuItemCount(recent), 1);
    EXPECT_EQ(menutext(recent, 201, MF_BYCOMMAND), L"&1 c.txt");
}

TEST_F(WindowsWindow, ShortcutsOpenTheirMenuFirstAndAreConsumedWhenDisabled) {
    hold({VK_CONTROL});
    EXPECT_EQ(deliver(WM_KEYDOWN, 'O', keyat(0x18)), "menu0 command101 ");
    // The physical C key, whatever the layout calls it.
    EXPECT_EQ(deliver(WM_KEYDOWN, VK_OEM_1, keyat(0x2E)), "menu1 command103 ");
    w.Enable(Copy, false);
    EXPECT_EQ(deliver(WM_KEYDOWN, 'C', keyat(0x2E)), "menu1 ");
    hold({VK_CONTROL, VK_SHIFT});
    EXPECT_EQ(deliver(WM_KEYDOWN, 'S', keyat(0x1F)), "menu0 command102 ");
    // Not a shortcut: the key is the engine's, and so is its control character, which the
    // engine refuses as text.
    EXPECT_EQ(deliver(WM_KEYDOWN, 'Q', keyat(0x10)), "down81c press17 ");
    hold({});
    EXPECT_EQ(deliver(WM_KEYDOWN, VK_F3, keyat(0x3D)), "menu1 command104 ");
    // A command of the bar itself has no menu to open first.
    EXPECT_EQ(deliver(WM_KEYDOWN, VK_F9, keyat(0x43)), "command109 ");
    // The entries of a disabled menu are out of reach, and their keys still go nowhere.
    w.Enable(Edit, false);
    EXPECT_EQ(deliver(WM_KEYDOWN, VK_F3, keyat(0x3D)), "");
    w.Enable(Edit, true);
    // Opening the menu with the mouse reports it the same way, and a submenu by its id.
    w.onsubmenu = [this](int id) { log += "submenu" + std::to_string(id) + " "; };
    log.clear();
    SendMessageW(w.window(), WM_INITMENUPOPUP, WPARAM(GetSubMenu(w.menu(), 1)), 1);
    SendMessageW(w.window(), WM_INITMENUPOPUP, WPARAM(GetSubMenu(GetSubMenu(w.menu(), 0), 1)), 1);
    EXPECT_EQ(log, "menu1 submenu105 ");
}

TEST_F(WindowsWindow, KeysAndCharactersReachTheEngineAsItsCodesAndTis620) {
    struct row {
        UINT message;
        WPARAM wparam;
        LPARAM lparam;
        const char* got;
    };
    const row rows[] = {
        {WM_KEYDOWN, VK_F2, keyat(0x3C), "down113 "},
        {WM_KEYUP, VK_TAB, keyat(0x0F), "up9 "},
        // A key without a code of its own, and its character.
        {WM_KEYDOWN, VK_OEM_PLUS, keyat(0x0D), "down255 press61 "},
        {WM_CHAR, 0x0E01, 1, "press161 "}, // ก, from a Thai layout or an IME
        {WM_CHAR, 0x0E5B, 1, "press251 "},
        {WM_CHAR, 'a', 1, "press97 "},
        {WM_CHAR, 0x00E9, 1, ""}, // é: not TIS-620
    };
    for (const row& r : rows)
        EXPECT_EQ(deliver(r.message, r.wparam, r.lparam), r.got) << r.message << " " << r.wparam;
}

TEST_F(WindowsWindow, TheMouseInBackingPixelsItsPointerAndTheWheel) {
    const int s = w.view().pixelscale();
    EXPECT_EQ(deliver(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(24 * s, 10 * s)), "mouse0dl@24,10 ");
    EXPECT_EQ(deliver(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(5 * s, 6 * s)), "mouse1@5,6 ");
    // While the button is held the pointer shows what a drag does.
    w.Surface().SetCursor(crDrag);
    const HCURSOR drag = GetCursor();
    EXPECT_TRUE(drag);
    EXPECT_NE(drag, LoadCursorW(nullptr, IDC_ARROW));
    w.Surface().SetCursor(crIBeam);
    EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_IBEAM));
    SendMessageW(w.view().window(), WM_RBUTTONUP, 0, 0);
    w.Surface().VertScrollBar().SetRange(10000);
    w.Surface().VertScrollBar().SetIncrement(32);
    deliver(WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(-WHEEL_DELTA)), 0);
    EXPECT_EQ(w.Surface().VertScrollBar().Position(), 96);
}

TEST_F(WindowsWindow, DroppedFilesComeAsUtf8Paths) {
    const std::wstring names =
        std::wstring(L"C:\\a\\\u0E01.txt") + L'\0' + L"C:\\b.txt" + L'\0' + L'\0';
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, sizeof(DROPFILES) + names.size() * sizeof(wchar_t));
    auto* drop = static_cast<DROPFILES*>(GlobalLock(block));
    *drop = DROPFILES{sizeof(DROPFILES), {10, 10}, FALSE, TRUE};
    std::memcpy(drop + 1, names.data(), names.size() * sizeof(wchar_t));
    GlobalUnlock(block);
    std::vector<std::string> got;
    w.ondropfiles = [&](const std::vector<std::string>& files) { got = files; };
    SendMessageW(w.window(), WM_DROPFILES, WPARAM(block), 0);
    EXPECT_EQ(got, (std::vector<std::string>{"C:\\a\\\xE0\xB8\x81.txt", "C:\\b.txt"}));
}

TEST_F(WindowsWindow, TheCaptionAndClosingAsTheLogicDecides) {
    w.SetCaption("\xA1.txt-KANOKPAD"); // TIS-620: a name from a Thai document
    wchar_t title[64];
    GetWindowTextW(w.window(), title, 64);
    EXPECT_STREQ(title, L"\u0E01.txt-KANOKPAD");
    EXPECT_EQ(w.Caption(), "\xA1.txt-KANOKPAD");
    bool mayclose = false;
    w.onclosequery = [&] { return mayclose; };
    const HWND frame = w.window();
    SendMessageW(frame, WM_CLOSE, 0, 0);
    EXPECT_TRUE(IsWindow(frame));
    mayclose = true;
    PostMessageW(frame, WM_CLOSE, 0, 0);
    EXPECT_EQ(w.Run(), 0); // the window's end ends the loop
    EXPECT_FALSE(IsWindow(frame));
    EXPECT_EQ(w.window(), nullptr);
}

// The session's end lets the program write what must outlive it, when the session is asked to
// end and when it does, and never holds the session up; an end that another program called
// off asks for nothing more.
TEST_F(WindowsWindow, TheSessionsEndLetsTheProgramWriteWhatMustOutliveIt) {
    int ended = 0;
    w.onendsession = [&] { ++ended; };
    EXPECT_EQ(SendMessageW(w.window(), WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF), TRUE);
    EXPECT_EQ(ended, 1);
    SendMessageW(w.window(), WM_ENDSESSION, FALSE, ENDSESSION_LOGOFF);
    EXPECT_EQ(ended, 1);
    SendMessageW(w.window(), WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF);
    EXPECT_EQ(ended, 2);
    EXPECT_TRUE(IsWindow(w.window())) << "the window is not closed for it";
}

} // namespace
} // namespace kanokpad::win32
