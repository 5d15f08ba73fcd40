// The order of a long list under a sort key, found in little memory: what sorting a
// dictionary of a million entries, or its folded words, needs.
#pragma once
#include "text/stringlist.h"
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kanokpad {

// The keys of lines 0 .. count - 1, each computed once (on a few threads at once for a long
// list; line(i) and key must be safe to call so) and kept end to end, a slice of the lines to
// an arena, with little more than a byte each beside them.
class keyset {
  public:
    keyset(std::uint32_t count, const std::function<std::string_view(std::uint32_t)>& line,
           const TSortKey& key);

    std::uint32_t size() const { return count; }
    std::string_view operator[](std::uint32_t i) const;

    // The indexes of the lines in the order of their keys, the first of the lines with equal
    // keys only. With release, the keys are let go before the answer is made, so that the two
    // are never both held.
    std::vector<std::uint32_t> order(bool release);

    // Lines keyed by one thread; also the grain of sorting the ties.
    static constexpr std::uint32_t kSlice = 1 << 14;

  private:
    // A key's length takes a byte (255: see longs); where the keys of each group of kGroup
    // begin is kept for the group, with how many long keys come before it.
    static constexpr std::uint32_t kGroup = 16;
    struct group {
        std::uint32_t start, longs;
    };
    struct arena {
        std::string bytes;
        std::vector<std::uint8_t> lengths;
        std::vector<std::uint32_t> longs; // the lengths of 255 bytes and more, in order
        std::vector<group> groups;
        void add(std::string_view key);
    };
    std::uint32_t head(std::string_view key) const;
    template <class F> void each(F f) const;
    std::size_t commonprefix() const;

    std::uint32_t count;
    std::vector<arena> slices;
    std::size_t skip = 0;
};

// keyset(count, line, key).order(true).
std::vector<std::uint32_t> keyorder(std::uint32_t count,
                                    const std::function<std::string_view(std::uint32_t)>& line,
                                    const TSortKey& key);

} // namespace kanokpad
