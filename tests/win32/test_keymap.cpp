// Windows key messages and characters in the engine's vocabulary.
#include "platform/win32/keymap.h"
#include <gtest/gtest.h>
#include <windows.h>

namespace kanokpad::win32 {
namespace {

// A key message's lparam with a scan code, and the extended-key bit where asked.
LPARAM keyat(unsigned scan, bool extended = false) {
    return LPARAM(1 | scan << 16 | (extended ? 1u << 24 : 0));
}

TEST(WindowsKeys, LettersByTheirPlaceAndOtherKeysByTheirCode) {
    struct row {
        unsigned vkey;
        LPARAM lparam;
        TKey key;
    };
    const row rows[] = {
        {'C', keyat(0x2E), 'C'},      // a Latin layout
        {VK_OEM_1, keyat(0x2E), 'C'}, // the same key on a layout that names it otherwise
        {'Q', keyat(0x10), 'Q'},
        {'P', keyat(0x19), 'P'},
        {'A', keyat(0x1E), 'A'},
        {'L', keyat(0x26), 'L'},
        {'Z', keyat(0x2C), 'Z'},
        {'M', keyat(0x32), 'M'},
        {VK_LEFT, keyat(0x4B, true), vk::Left},
        {VK_DELETE, keyat(0x53, true), vk::Delete},
        {VK_F2, keyat(0x3C), vk::F2},
        {VK_F12, keyat(0x58), vk::F12},
        {'7', keyat(0x08), '7'},
        {VK_TAB, keyat(0x0F), vk::Tab},
        {VK_RETURN, keyat(0x1C), vk::Return},
        {VK_ESCAPE, keyat(0x01), vk::Escape},
        {VK_CONTROL, keyat(0x1D), vk::Control},
        {VK_MENU, keyat(0x38), vk::Menu},
        {VK_OEM_PLUS, keyat(0x0D), 0}, // keys the engine has no code for
        {VK_VOLUME_UP, keyat(0x30, true), 0},
    };
    for (const row& r : rows) EXPECT_EQ(virtualkey(r.vkey, r.lparam), r.key) << std::hex << r.vkey;
}

TEST(WindowsKeys, CharactersTypeTheirTis620Bytes) {
    EXPECT_EQ(typedbyte(L'd'), 'd');
    EXPECT_EQ(typedbyte(0x0E01), 0xA1); // ก from the Thai layout or an input method
    EXPECT_EQ(typedbyte(0x0E4B), 0xEB);
    EXPECT_EQ(typedbyte(0x0E5B), 0xFB);
    EXPECT_EQ(typedbyte(L'\b'), 0x08); // the engine refuses control characters itself
    EXPECT_EQ(typedbyte(0x0E3B), -1);  // no TIS-620 code
    EXPECT_EQ(typedbyte(0x20AC), -1);  // the euro is in the code page but is not typed
    EXPECT_EQ(typedbyte(0x00E9), -1);
}

TEST(WindowsKeys, ShiftStateOfAMouseMessage) {
    EXPECT_EQ(shiftstate(MK_SHIFT | MK_LBUTTON, false), (TShiftState{ssShift, ssLeft}));
    EXPECT_EQ(shiftstate(MK_CONTROL | MK_RBUTTON | MK_MBUTTON, true),
              (TShiftState{ssAlt, ssCtrl, ssRight, ssMiddle}));
    EXPECT_TRUE(shiftstate(0, false).empty());
}

} // namespace
} // namespace kanokpad::win32
