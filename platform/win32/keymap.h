// The Windows keyboard messages in the engine's vocabulary.
#pragma once
#include "platform/keys.h"
#include <string>

namespace kanokpad::win32 {

// 'A'..'Z' for the letter key at a key message's place on a Latin keyboard, whatever layout
// is active (so Ctrl+C works with the Thai Kedmanee layout too); 0 for other keys. lparam is
// the message's, which holds the key's scan code.
char physicalletter(long long lparam);
// The engine's code for a WM_KEYDOWN, or 0 for keys it has no code for.
TKey virtualkey(unsigned vkey, long long lparam);
// The TIS-620 byte that a WM_CHAR types, or -1 when it types none: only ASCII and Thai are
// typed, whether from a layout or an input method. Control characters (Backspace, Enter,
// Esc, Tab, Ctrl combinations) come through as bytes, which the engine's keypress refuses.
int typedbyte(wchar_t unit);
// From a mouse message's MK_ flags; Alt is read from the keyboard's state, which such a
// message does not carry.
TShiftState shiftstate(unsigned mkflags, bool alt);
// The button of a WM_?BUTTONDOWN, ?BUTTONUP or ?BUTTONDBLCLK message.
TMouseButton mousebutton(unsigned message);

} // namespace kanokpad::win32
