// Windows keys and characters for the engine.
#include "platform/win32/keymap.h"
#include "text/encoding.h"
#include <windows.h>

namespace kanokpad::win32 {

namespace {
// Set 1 scan codes of the letter rows, q..p, a..l and z..m.
constexpr const char* RowQ = "QWERTYUIOP"; // 0x10..0x19
constexpr const char* RowA = "ASDFGHJKL";  // 0x1E..0x26
constexpr const char* RowZ = "ZXCVBNM";    // 0x2C..0x32
} // namespace

char physicalletter(long long lparam) {
    if (lparam & (1 << 24)) return 0; // an extended key: the arrows and their kin, not letters
    // Bits 16 to 23 of lparam hold the scan code. An lparam of 0x002E0001 gives 0x2E, so RowZ[2],
    // 'C'.
    const unsigned scan = unsigned(lparam >> 16) & 0xFF;
    if (scan >= 0x10 && scan <= 0x19) return RowQ[scan - 0x10];
    if (scan >= 0x1E && scan <= 0x26) return RowA[scan - 0x1E];
    if (scan >= 0x2C && scan <= 0x32) return RowZ[scan - 0x2C];
    return 0;
}

// Tries the named keys first, then function keys and digits, and the letters last, by place before
// layout.
TKey virtualkey(unsigned vkey, long long lparam) {
    switch (vkey) {
    case VK_BACK:
    case VK_TAB:
    case VK_RETURN:
    case VK_ESCAPE:
    case VK_SPACE:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_END:
    case VK_HOME:
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
    case VK_INSERT:
    case VK_DELETE:
    case VK_SHIFT:
    case VK_CONTROL:
    case VK_MENU:
        return TKey(vkey);
    // The engine gets one code for both sides of Shift, Ctrl and Alt, so the left and right
    // variants fold into it.
    case VK_LSHIFT:
    case VK_RSHIFT:
        return vk::Shift;
    case VK_LCONTROL:
    case VK_RCONTROL:
        return vk::Control;
    case VK_LMENU:
    case VK_RMENU:
        return vk::Menu;
    default:
        break;
    }
    if (vkey >= VK_F1 && vkey <= VK_F12) return TKey(vk::F1 + (vkey - VK_F1));
    if (vkey >= '0' && vkey <= '9') return TKey(vkey);
    // The key's place wins over the layout's letter: on a French keyboard the key at 0x10 sends
    // 'A' but yields 'Q'. The layout's letter below counts only when the scan code names no
    // letter, as with an lparam of 0.
    if (char letter = physicalletter(lparam)) return TKey(letter);
    return vkey >= 'A' && vkey <= 'Z' ? TKey(vkey) : 0;
}

// Other characters are turned away before cp874byte sees them, so the euro sign (U+20AC) gives -1.
int typedbyte(wchar_t unit) {
    const bool typable = unit < 0x80 || (unit >= 0x0E01 && unit <= 0x0E5B);
    return typable ? cp874byte(unit) : -1;
}

TShiftState shiftstate(unsigned mkflags, bool alt) {
    TShiftState s;
    if (mkflags & MK_SHIFT) s << ssShift;
    if (alt) s << ssAlt;
    if (mkflags & MK_CONTROL) s << ssCtrl;
    if (mkflags & MK_LBUTTON) s << ssLeft;
    if (mkflags & MK_RBUTTON) s << ssRight;
    if (mkflags & MK_MBUTTON) s << ssMiddle;
    return s;
}

TMouseButton mousebutton(unsigned message) {
    switch (message) {
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
        return mbRight;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MBUTTONDBLCLK:
        return mbMiddle;
    // Left button messages come here, and so does any message not listed above.
    default:
        return mbLeft;
    }
}

} // namespace kanokpad::win32
