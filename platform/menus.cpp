// The names of shortcut keys as menus show them.
#include "platform/menus.h"

namespace kanokpad {

namespace {

// Builds a shortcut's menu text: shortcuttext puts the modifier prefixes before the name keyname
// finds, first among the special keys, then in the function-key range, else from the code itself.
std::string keyname(TKey key) {
    switch (key) {
    case vk::Back:
        return "Backspace";
    case vk::Tab:
        return "Tab";
    case vk::Return:
        return "Enter";
    case vk::Escape:
        return "Esc";
    case vk::Space:
        return "Space";
    case vk::Prior:
        return "PgUp";
    case vk::Next:
        return "PgDn";
    case vk::End:
        return "End";
    case vk::Home:
        return "Home";
    case vk::Left:
        return "Left";
    case vk::Up:
        return "Up";
    case vk::Right:
        return "Right";
    case vk::Down:
        return "Down";
    case vk::Insert:
        return "Ins";
    case vk::Delete:
        return "Del";
    default:
        break;
    }
    // The codes run consecutively, so 0x74 gives 0x74 - 0x70 + 1 = 5, "F5"; without this test it
    // would come out as the letter "t".
    if (key >= vk::F1 && key <= vk::F12) return "F" + std::to_string(key - vk::F1 + 1);
    // Letters and digits are their own ASCII codes; key 0 gives a one-character string holding
    // NUL, not an empty one.
    return std::string(1, char(key));
}

} // namespace

std::string shortcuttext(TKey key, TShiftState shift) {
    std::string out;
    // Fixed order, however the set was built; mouse flags add nothing.
    if (shift.contains(ssCtrl)) out += "Ctrl+";
    if (shift.contains(ssShift)) out += "Shift+";
    if (shift.contains(ssAlt)) out += "Alt+";
    return out + keyname(key);
}

} // namespace kanokpad
