// The order of a long list under a sort key, found in little memory: what sorting a
// dictionary of a million entries, or its folded words, needs.
#pragma once
#include "platform/stringlist.h"
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kanokpad {

// The keys of lines 0 .. count - 1, each computed once (on a few threads at once for a long
// list; line(i) and key must be safe to call so) and kept end to end, a slice of the lines to
// an arena.
class keyset {
  public:
    keyset(std::uint32_t count, const std::function<std::string_view(std::uint32_t)>& line,
           const TSortKey& key);

    std::uint32_t size() const { return count; }
    std::string_view operator[](std::uint32_t i) const {
        const arena& a = slices[i / kSlice];
        const std::uint32_t j = i % kSlice, start = j ? a.ends[j - 1] : 0;
        return {a.bytes.data() + start, a.ends[j] - start};
    }

    // The indexes of the lines in the order of their keys, the first of the lines with equal
    // keys only. With release, the keys are let go before the answer is made, so that the two
    // are never both held.
    std::vector<std::uint32_t> order(bool release);

    // Lines keyed by one thread; also the grain of sorting the ties.
    static constexpr std::uint32_t kSlice = 1 << 14;

  private:
    struct arena {
        std::string bytes;
        std::vector<std::uint32_t> ends; // of each key, within bytes
    };
    std::uint32_t head(std::uint32_t i) const;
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
