// The Windows clipboard: our own copies keep every byte, other programs get and give Unicode.
#include "platform/win32/clipboard.h"

#include "otherprogram.h"
#include <gtest/gtest.h>

namespace kanokpad::win32 {
namespace {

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
    EXPECT_FALSE(clipboard.ExactText()) << "TIS-620 has no é";
    setunicodetext(L"\x0E01\x0E32\nx");
    EXPECT_EQ(clipboard.ExactText(), "\xA1\xD2\r\nx");
    setunicodetext(L"");
    EXPECT_EQ(clipboard.AsText(), "");
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    CloseClipboard();
    EXPECT_FALSE(clipboard.HasText());
}

} // namespace
} // namespace kanokpad::win32
