// The Find and Replace window on Windows, over a main window of the test's own that owns an
// engine as the program's does: typing Thai into its fields, its keyboard (Tab, Enter, Esc,
// F2, Ctrl+H, Alt+letters) through the program's loop, and its commands on the document.
#include "app/win32/findwindow.h"

#include "engine/wordbreak.h"
#include "heldkeys.h"
#include "otherprogram.h"
#include "platform/win32/window.h"
#include <gtest/gtest.h>

namespace kanokpad::win32 {
namespace {

class WindowsFind : public ::testing::Test, public findtarget {
  protected:
    WindowsFind() {
        document.setup(main);
        main.onpaint = [this] { document.paint(); };
        main.onresize = [this] { document.resize(); };
        SetWindowPos(main.window(), nullptr, 0, 0, 400, 300, SWP_NOZORDER);
        main.Show(SW_SHOWNORMAL);
        hold({});
    }
    ~WindowsFind() override { hold({}); }

    // ---- findtarget ----
    tm& memo() override { return document; }
    const wordbreaker& wordsplitter() override { return words; }
    void Keyboardclick() override {
        document.togglekeyboard();
        find.keyboardchanged();
    }
    TWindow& mainwindow() override { return main; }

    void setlines(std::initializer_list<std::string> text) {
        document.lines.Clear();
        for (const auto& s : text) document.lines.Add(s);
    }
    // A message as the program's loop gets it.
    void post(HWND to, UINT message, WPARAM wparam, LPARAM lparam = 1) {
        PostMessageW(to, message, wparam, lparam);
        main.ProcessMessages();
    }
    void key(HWND to, WPARAM vkey, unsigned scan, std::initializer_list<int> held = {}) {
        hold(held);
        post(to, WM_KEYDOWN, vkey, keyat(scan));
        hold({});
    }
    void type(HWND to, const std::wstring& text) {
        for (wchar_t c : text) post(to, WM_CHAR, c);
    }
    HWND control(int id) { return GetDlgItem(form().window(), id); }
    HWND field(int id) { return form().field(id).window(); }
    int focused() { return GetDlgCtrlID(GetFocus()); }
    std::wstring status() {
        wchar_t text[128] = {};
        GetDlgItemTextW(form().window(), win32findwindow::status, text, 128);
        return text;
    }
    win32findwindow& form() { return static_cast<win32findwindow&>(find.window()); }

    win32window main{menubar{}};
    tm document;
    TStringList dictionary;
    wordbreaker words{dictionary};
    Tffind find{*this};
};

TEST_F(WindowsFind, FindsAndReplacesWhatIsTypedInTheFields) {
    setlines({"cat concat", "Cat cat"});
    find.Show("");
    EXPECT_TRUE(find.window().Visible());
    EXPECT_EQ(GetWindow(form().window(), GW_OWNER), main.window());
    EXPECT_FALSE(IsWindowEnabled(control(win32findwindow::FindNext))); // nothing to look for
    EXPECT_EQ(IsDlgButtonChecked(form().window(), win32findwindow::Wraparound), BST_CHECKED);
    ASSERT_EQ(focused(), win32findwindow::Findtext);
    RECT client;
    GetClientRect(field(win32findwindow::Findtext), &client);
    EXPECT_GE(client.bottom, 32 * pixelscalefor(main.window()))
        << "a field holds a whole line of cells";
    type(field(win32findwindow::Findtext), L"cat");
    EXPECT_EQ(find.findfield().text(), "cat");
    EXPECT_TRUE(IsWindowEnabled(control(win32findwindow::FindNext)));
    document.setcursor(1, displaycol(7));
    key(field(win32findwindow::Findtext), VK_RETURN, 0x1C); // Enter: Find Next
    EXPECT_EQ(status(), L"Passed the end: found from the start");
    EXPECT_EQ(std::pair(document.anchorline, document.anchorcol.v), std::pair(0, 0));
    EXPECT_EQ(document.selectedtext(), "cat");
    post(form().window(), WM_COMMAND, MAKEWPARAM(win32findwindow::FindPrevious, BN_CLICKED), 0);
    EXPECT_EQ(status(), L"Passed the start: found from the end");
    post(control(win32findwindow::Wraparound), BM_CLICK, 0, 0);
    post(control(win32findwindow::FindNext), BM_CLICK, 0, 0);
    EXPECT_EQ(status(), L"Not found");
    post(control(win32findwindow::Wholewords), BM_CLICK, 0, 0);
    post(control(win32findwindow::Matchcase), BM_CLICK, 0, 0);
    type(field(win32findwindow::Replacetext), L"dog");
    post(control(win32findwindow::ReplaceAll), BM_CLICK, 0, 0);
    EXPECT_EQ(status(), L"2 replaced");
    EXPECT_EQ(document.lines[0], "dog concat");
    EXPECT_EQ(document.lines[1], "Cat dog");
}

// Tab goes through the fields and the controls after them, and back with Shift; Enter where
// no button has the keyboard is Find Next; F2 and Ctrl+H act wherever the keyboard is; an
// Alt+letter takes its control; Esc closes.
TEST_F(WindowsFind, TheKeyboardGoesAsInADialog) {
    setlines({"\xA1\xD2 x \xA1\xD2"});
    find.Show("");
    const HWND findtext = field(win32findwindow::Findtext);
    key(findtext, VK_TAB, 0x0F);
    EXPECT_EQ(focused(), win32findwindow::Replacetext);
    key(GetFocus(), VK_TAB, 0x0F);
    EXPECT_EQ(focused(), win32findwindow::Matchcase);
    key(GetFocus(), VK_TAB, 0x0F, {VK_SHIFT});
    EXPECT_EQ(focused(), win32findwindow::Replacetext);
    key(GetFocus(), VK_TAB, 0x0F, {VK_SHIFT});
    EXPECT_EQ(focused(), win32findwindow::Findtext);
    // F2 from a check box switches the built-in layout for the document and the fields.
    SetFocus(control(win32findwindow::Matchcase));
    key(GetFocus(), VK_F2, 0x3C);
    EXPECT_TRUE(document.thaikbd);
    // Ctrl+H takes the keyboard back to the query, which typing then replaces.
    key(GetFocus(), 'H', 0x23, {VK_CONTROL});
    EXPECT_EQ(focused(), win32findwindow::Findtext);
    type(findtext, L"dk"); // ก and า on the built-in layout
    EXPECT_EQ(find.findfield().text(), "\xA1\xD2");
    SetFocus(control(win32findwindow::Wholewords));
    key(GetFocus(), VK_RETURN, 0x1C);
    EXPECT_EQ(document.selectedtext(), "\xA1\xD2");
    EXPECT_EQ(document.anchorcol.v, 0);
    hold({VK_MENU});
    post(GetFocus(), WM_SYSCHAR, 'u', keyat(0x16) | (1 << 29)); // Wrap aro&und
    hold({});
    EXPECT_EQ(focused(), win32findwindow::Wraparound);
    key(GetFocus(), VK_ESCAPE, 0x01);
    EXPECT_FALSE(find.window().Visible());
}

// A character that TIS-620 lacks types nothing and says so; a paste of text with one is
// refused whole; Thai from another program pastes, its first line only.
TEST_F(WindowsFind, RefusesWhatTis620CannotHold) {
    find.Show("ab");
    const HWND findtext = field(win32findwindow::Findtext);
    post(findtext, WM_KEYDOWN, VK_END, keyat(0x4F));
    type(findtext, L"\u00e9");
    EXPECT_EQ(find.findfield().text(), "ab");
    EXPECT_EQ(status(), L"TIS-620 has no code for that character");
    setunicodetext(L"caf\u00e9");
    key(findtext, 'V', 0x2F, {VK_CONTROL});
    EXPECT_EQ(find.findfield().text(), "ab");
    EXPECT_EQ(status(), L"Not pasted: TIS-620 has no code for some of its characters");
    setunicodetext(L"\u0E01\u0E32\r\nnext");
    key(findtext, 'V', 0x2F, {VK_CONTROL});
    EXPECT_EQ(find.findfield().text(), "ab\xA1\xD2");
}

} // namespace
} // namespace kanokpad::win32
