// Find and replace: a typed query matched by bytes over the lines, ASCII letters in either
// case on request, and occurrences that count only where they stand as whole words by the
// dictionary's own segmentation.
#pragma once
#include "engine/bytescan.h"
#include "engine/wordbreak.h"
#include "text/stringlist.h"
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kanokpad {

struct findquery {
    std::string text; // TIS-620 bytes, one line
    bool matchcase = false;
    bool wholewords = false;
    // Splits runs of Thai letters into words for wholewords; without one only the ends of a
    // run of word characters are word boundaries.
    const wordbreaker* words = nullptr;
};

// A place in the lines: a line and the byte within it.
struct lineplace {
    int line;
    std::size_t at;
};

class finder {
  public:
    static constexpr std::size_t npos = std::string_view::npos;

    explicit finder(const findquery& query);

    bool empty() const { return pattern.empty(); }
    std::size_t length() const { return pattern.size(); }

    // Whether an occurrence begins at byte p of the line s.
    bool at(std::string_view s, std::size_t p) const;
    // The first occurrence in s that begins at or after `from` and ends at or before `upto`.
    std::size_t next(std::string_view s, std::size_t from, std::size_t upto = npos) const;
    // The last occurrence in s that begins before `before`.
    std::size_t last(std::string_view s, std::size_t before) const;

    // The first occurrence from byte `at` of line `line` on, in lines before `stop`; the
    // lines are read run after run, so a long pass makes no look-up per line.
    std::optional<lineplace> forward(const TStringList& lines, int line, std::size_t at,
                                     int stop) const;
    // The last occurrence that begins before byte `before` of line `line`, in lines from
    // `stop` on.
    std::optional<lineplace> backward(const TStringList& lines, int line, std::size_t before,
                                      int stop) const;

    // Where the occurrences of s that lie within [from, upto) begin, left to right and none
    // overlapping another, appended to starts.
    void occurrences(std::string_view s, std::size_t from, std::size_t upto,
                     std::vector<std::size_t>& starts) const;

  private:
    bool standsalone(std::string_view s, std::size_t p) const;
    bool boundary(std::string_view s, std::size_t p) const;

    bytepattern pattern;
    bool whole;
    const wordbreaker* words;
    // The run split last: a run's occurrences are checked against one split.
    mutable std::string splitrun;
    mutable std::vector<wordpiece> pieces;
};

} // namespace kanokpad
