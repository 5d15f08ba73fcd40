// The fixed byte classes of TIS-620 text, and the tables that map keys and letter groups.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kanokpad {

// A set of byte values, looked up in one step.
class ByteSet {
  public:
    constexpr ByteSet() = default;
    constexpr ByteSet& range(unsigned from, unsigned to) {
        for (unsigned b = from; b <= to; ++b) bits[b >> 6] |= std::uint64_t(1) << (b & 63);
        return *this;
    }
    constexpr bool contains(unsigned char b) const { return bits[b >> 6] >> (b & 63) & 1; }

  private:
    std::array<std::uint64_t, 4> bits{};
};

inline constexpr ByteSet AsciiTypable = ByteSet().range(0x21, 0x7E);
inline constexpr ByteSet GlyphChars = ByteSet().range(0x20, 0x20).range(0xA0, 0xF9);
inline constexpr ByteSet ToneMarks = ByteSet().range(0xE8, 0xEC);
inline constexpr ByteSet BelowVowels = ByteSet().range(0xD8, 0xD9);
inline constexpr ByteSet VowelMarks = ByteSet().range(0xD1, 0xD1).range(0xD4, 0xD9);
inline constexpr ByteSet MaiTaiKhu = ByteSet().range(0xE7, 0xE7);
inline constexpr ByteSet ZeroWidthMarks =
    ByteSet().range(0xD1, 0xD1).range(0xD4, 0xD9).range(0xE7, 0xEC);
// A zero-width mark stacks onto the cell before it and takes no column of its own.
constexpr bool iszerowidth(char b) {
    return ZeroWidthMarks.contains(static_cast<unsigned char>(b));
}
inline constexpr ByteSet MarkBases = ByteSet()
                                         .range(0x20, 0x20)
                                         .range(0xA0, 0xC3)
                                         .range(0xC5, 0xCE)
                                         .range(0xD1, 0xD9)
                                         .range(0xE8, 0xEC);
inline constexpr ByteSet WordChars = ByteSet()
                                         .range(0x2A, 0x2A)
                                         .range(0x30, 0x39)
                                         .range(0x41, 0x5A)
                                         .range(0x5F, 0x5F)
                                         .range(0x61, 0x7A)
                                         .range(0xA1, 0xD9)
                                         .range(0xDF, 0xFB);

// The Thai keyboard layout: for each typed character 0x20-0x7F, the TIS-620 byte that the
// Thai keyboard mode inserts instead. Only 0x21-0x7E are ever looked up; any other byte
// stands for itself.
class KeyTable {
  public:
    constexpr explicit KeyTable(const std::array<std::uint8_t, 96>& bytes) : bytes(bytes) {}
    constexpr unsigned char operator[](unsigned char typed) const {
        return typed >= 0x20 && typed <= 0x7F ? bytes[typed - 0x20] : typed;
    }

  private:
    std::array<std::uint8_t, 96> bytes;
};

extern const KeyTable KeyboardLayout;

// The mouse palette's letter groups: for each label of the letter-group bar ('#', 'A'-'Z'
// without 'W'), one to ten TIS-620 codes in the order the character popup shows them.
class GroupTable {
  public:
    struct entry {
        char label;
        std::string_view codes;
    };
    constexpr explicit GroupTable(const std::array<entry, 26>& groups) : groups(groups) {}
    // The group of a label; empty for a character that labels no group.
    constexpr std::string_view operator[](char label) const {
        for (const entry& g : groups)
            if (g.label == label) return g.codes;
        return {};
    }

  private:
    std::array<entry, 26> groups;
};

extern const GroupTable LetterGroups;

// The glyph sheet compiled into the program: a binary PBM of 192 x 102 pixels.
extern const unsigned char glyphsheet_pbm[];
extern const std::size_t glyphsheet_pbm_size;

} // namespace kanokpad
