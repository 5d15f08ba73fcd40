// The kinds of place in the text, each a type of its own, so that a place of one kind is never
// passed, compared or added where another is meant, and a bare number never stands for one.
#pragma once
#include <cstdint>
#include <iosfwd>

namespace kanokpad {

// A place counted in units of one kind. Two places of a kind compare and differ by a count of
// units, and a count moves a place; a number becomes a place, and a place a number, only when
// the code says so (displaycol(3), col.v).
template <class kind> struct place {
    std::int32_t v = 0;

    constexpr place() = default;
    constexpr explicit place(std::int32_t n) : v(n) {}

    // Spelt out rather than defaulted with <=>: the toolkit's header scanner reads this file
    // and cannot parse <compare>.
    friend constexpr bool operator==(place a, place b) { return a.v == b.v; }
    friend constexpr bool operator!=(place a, place b) { return a.v != b.v; }
    friend constexpr bool operator<(place a, place b) { return a.v < b.v; }
    friend constexpr bool operator<=(place a, place b) { return a.v <= b.v; }
    friend constexpr bool operator>(place a, place b) { return a.v > b.v; }
    friend constexpr bool operator>=(place a, place b) { return a.v >= b.v; }

    friend constexpr place operator+(place p, std::int32_t n) { return place(p.v + n); }
    friend constexpr place operator-(place p, std::int32_t n) { return place(p.v - n); }
    friend constexpr std::int32_t operator-(place a, place b) { return a.v - b.v; }
    constexpr place& operator+=(std::int32_t n) {
        v += n;
        return *this;
    }
    constexpr place& operator-=(std::int32_t n) {
        v -= n;
        return *this;
    }
    constexpr place& operator++() { return *this += 1; }
    constexpr place& operator--() { return *this -= 1; }

    template <class C, class T>
    friend std::basic_ostream<C, T>& operator<<(std::basic_ostream<C, T>& out, place p) {
        return out << p.v;
    }
};

// A display column counts the cells of a line before a place; a zero-width mark takes none.
using displaycol = place<struct displaycolkind>;
// A string index is 1-based within a line: its first byte is index 1.
using byteindex = place<struct byteindexkind>;
// A byte column counts the bytes of a line before a place.
using bytecol = place<struct bytecolkind>;
// A text offset is 0-based into the document text form, every line followed by CR LF.
using textoffset = place<struct textoffsetkind>;

// The byte at index i has i - 1 bytes before it.
constexpr bytecol columnof(byteindex i) {
    return bytecol(i.v - 1);
}

} // namespace kanokpad
