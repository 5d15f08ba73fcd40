// Finding a byte pattern in a stretch of bytes, sixteen places at a time, with ASCII letters
// matched in either case on request.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace kanokpad {

class bytepattern {
  public:
    static constexpr std::size_t npos = std::string_view::npos;

    // With fold, an ASCII letter of the pattern matches itself in either case; every other
    // byte, Thai included, matches only itself.
    bytepattern(std::string_view pattern, bool fold);

    std::size_t size() const { return pat.size(); }
    bool empty() const { return pat.empty(); }

    // The first place at or after `from` where the pattern begins in buf; npos when there is
    // none. An empty pattern is found nowhere.
    std::size_t find(std::string_view buf, std::size_t from) const;
    // Whether the pattern begins at byte p of buf.
    bool matchesat(std::string_view buf, std::size_t p) const;

  private:
    bool restmatches(const char* p) const;
    std::size_t findwide(std::string_view buf, std::size_t from) const;

    std::string pat; // folded to lower case when fold is on
    bool fold;
    // OR-ed onto a byte before it is compared with the pattern's first or last byte: 0x20
    // where that byte is a folded letter, so that both cases meet it.
    unsigned char firstmask = 0, lastmask = 0;
};

} // namespace kanokpad
