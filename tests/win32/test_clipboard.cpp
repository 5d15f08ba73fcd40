// The Windows clipboard: our own copies keep every byte, other programs get and give Unicode.
#include "platform/win32/clipboard.h"
#include <cstring>
#include <gtest/gtest.h>
#include <windows.h>

namespace kanokpad::win32 {
namespace {

// What another program finds as text, or puts there.
std::wstring unicodetext() {
    if (!OpenClipboard(nullptr)) return L"(cannot open)";
    std::wstring out;
    if (HANDLE h = GetClipboardData(CF_UNICODETEXT)) {
        out = static_cast<const wchar_t*>(GlobalLock(h));
        GlobalUnlock(h);
    }
    CloseClipboard();
    return out;
}

void setunicodetext(const std::wstring& text) {
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
    std::memcpy(GlobalLock(h), text.c_str(), (text.size() + 1) * sizeof(wchar_t));
    GlobalUnlock(h);
    SetClipboardData(CF_UNICODETEXT, h);
    CloseClipboard();
}

TEST(WindowsClipboard, OurCopiesKeepEveryByteAndOthersReadUnicode) {
    win32clipboard clipboard(nullptr);
    // Thai, the code page's signs at 0x80-0x9F, bytes with no character, and a lone LF.
    const std::string bytes = "\xA1\xD3 ab\r\n\x80\x96\xDB\xFC\n";
    clipboard.SetAsText(bytes);
    EXPECT_TRUE(clipboard.HasText());
    EXPECT_EQ(clipboard.AsText(), bytes);
    EXPECT_EQ(unicodetext(), L"\x0E01\x0E33 ab\r\n\x20AC\x2013\xFFFD\xFFFD\n");
}

TEST(WindowsClipboard, AnotherProgramsTextComesAsTis620WithCrLf) {
    win32clipboard clipboard(nullptr);
    setunicodetext(L"\x0E01\x0E32 x\ny\r\n\x00E9\x20AC");
    EXPECT_TRUE(clipboard.HasText());
    EXPECT_EQ(clipboard.AsText(), "\xA1\xD2 x\r\ny\r\n?\x80");
    setunicodetext(L"");
    EXPECT_EQ(clipboard.AsText(), "");
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    CloseClipboard();
    EXPECT_FALSE(clipboard.HasText());
}

} // namespace
} // namespace kanokpad::win32
