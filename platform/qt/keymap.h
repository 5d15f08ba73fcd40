// The toolkit's keys in the engine's vocabulary.
#pragma once
#include "platform/keys.h"
#include <Qt>

class QKeyEvent;

namespace kanokpad {

// 'A'..'Z' for the letter key at the pressed key's place on a Latin layout, whatever layout
// is active (so Ctrl+C works with a Thai layout too); 0 for other keys.
char physicalletter(const QKeyEvent* event);
// The virtual-key code of a key event; 0 for keys the engine has no code for.
TKey virtualkey(const QKeyEvent* event);
TShiftState shiftstate(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons = {});

} // namespace kanokpad
