// Virtual-key codes and shift states: the vocabulary in which the engine hears the keyboard
// and the mouse. The toolkit's key codes are mapped to these in platform/qt.
#pragma once
#include <cstdint>
#include <initializer_list>

namespace kanokpad {

enum TShiftFlag : std::uint8_t { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };

// A set of TShiftFlag values.
class TShiftState {
  public:
    constexpr TShiftState() = default;
    constexpr TShiftState(std::initializer_list<TShiftFlag> flags) {
        for (auto f : flags) bits |= 1u << f;
    }
    constexpr bool contains(TShiftFlag f) const { return bits & (1u << f); }
    constexpr TShiftState& operator<<(TShiftFlag f) {
        bits |= 1u << f;
        return *this;
    }
    constexpr bool empty() const { return bits == 0; }
    constexpr bool operator==(const TShiftState&) const = default;

  private:
    std::uint8_t bits = 0;
};

enum TMouseButton : std::uint8_t { mbLeft, mbRight, mbMiddle };

using TKey = std::uint16_t;

namespace vk {
constexpr TKey Back = 0x08, Tab = 0x09, Return = 0x0D, Shift = 0x10, Control = 0x11, Menu = 0x12,
               Escape = 0x1B, Space = 0x20, Prior = 0x21, Next = 0x22, End = 0x23, Home = 0x24,
               Left = 0x25, Up = 0x26, Right = 0x27, Down = 0x28, Insert = 0x2D, Delete = 0x2E,
               F1 = 0x70, F2 = 0x71, F3 = 0x72, F4 = 0x73, F5 = 0x74, F6 = 0x75, F7 = 0x76,
               F8 = 0x77, F9 = 0x78, F10 = 0x79, F11 = 0x7A, F12 = 0x7B;
// Any other key, such as punctuation or CapsLock: no command, but a key all the same, which
// brings a view scrolled away back to the caret.
constexpr TKey Other = 0xFF;
// Letters and digits are their upper-case ASCII codes: 'A'..'Z', '0'..'9'.
} // namespace vk

} // namespace kanokpad
