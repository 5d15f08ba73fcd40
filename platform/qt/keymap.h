// The toolkit's keys in the engine's vocabulary.
#pragma once
#include "platform/keys.h"
#include <Qt>
#include <string>

class QKeyEvent;

namespace kanokpad {

// 'A'..'Z' for the letter key at the pressed key's place on a Latin layout, whatever layout
// is active (so Ctrl+C works with a Thai layout too); 0 for other keys.
char physicalletter(const QKeyEvent* event);
// The virtual-key code of a key event; vk::Other for keys the engine has no code for.
TKey virtualkey(const QKeyEvent* event);
// The TIS-620 bytes that a key press types, after its key-down. Ctrl and Alt combinations are
// commands, never text; Backspace, Enter, Esc and Tab bring control characters, which the
// engine's keypress refuses like any byte it cannot show.
std::string typedbytes(const QKeyEvent* event);
TShiftState shiftstate(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons = {});
// Asks an X server to repeat a held key as presses alone, with one release when the key comes
// up, so that a release is always a real one. By default the server sends a release before
// every repeated press, and the toolkit tells the two apart only by looking for the press
// among the events it has already read: on a busy machine the press often comes later, and a
// held Tab, which acts on its release, moved on every repeat. Elsewhere this does nothing.
void realkeyreleases();

} // namespace kanokpad
