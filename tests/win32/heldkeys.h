// For tests that post key messages: the modifiers they hold and a key's scan code.
#pragma once
#include <initializer_list>
#include <windows.h>

namespace kanokpad::win32 {

// Holds the modifiers as the thread's keyboard state, as GetKeyState then reports them.
inline void hold(std::initializer_list<int> keys) {
    BYTE state[256] = {};
    for (int k : keys) state[k] = 0x80;
    SetKeyboardState(state);
}

// A key message's lparam for the key at that scan code.
inline LPARAM keyat(unsigned scan) {
    return LPARAM(1 | scan << 16);
}

} // namespace kanokpad::win32
