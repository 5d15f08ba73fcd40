// Proof, at compile time, that the kinds of place keep apart: a change that lets one kind pass
// for another, or for a bare number, fails the build here.
#include "engine/positions.h"
#include <concepts>
#include <type_traits>

namespace kanokpad {

namespace positioncheck {
template <class A, class B>
concept addable = requires(A a, B b) {
    a + b;
};
template <class A, class B>
concept subtractable = requires(A a, B b) {
    a - b;
};
// Neither is taken for the other, compared with it, or measured against it.
template <class A, class B>
concept apart = !std::is_convertible_v<A, B> && !std::is_convertible_v<B, A> &&
                !std::equality_comparable_with<A, B> && !subtractable<A, B> && !subtractable<B, A>;

static_assert(apart<displaycol, byteindex> && apart<displaycol, bytecol> &&
              apart<displaycol, textoffset> && apart<byteindex, bytecol> &&
              apart<byteindex, textoffset> && apart<bytecol, textoffset>);
static_assert(!std::is_convertible_v<std::int32_t, displaycol> &&
              !std::is_convertible_v<displaycol, std::int32_t> &&
              !std::equality_comparable_with<displaycol, std::int32_t> &&
              !std::is_convertible_v<std::int32_t, textoffset> &&
              !std::equality_comparable_with<textoffset, std::int32_t>);
// Two places do not add up; a count moves a place, and two places differ by a count.
static_assert(!addable<displaycol, displaycol> && !addable<textoffset, textoffset>);
static_assert(std::same_as<decltype(displaycol() + 1), displaycol> &&
              std::same_as<decltype(textoffset() - textoffset()), std::int32_t>);
} // namespace positioncheck

} // namespace kanokpad
