// The word-list pass's segmenter: the dictionary's entries folded into a trie, and runs of
// word characters split into dictionary words by maximal matching.
#pragma once
#include "platform/stringlist.h"
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kanokpad {

// A word of a run: bytes [start, start + length) of it, and whether the dictionary holds it.
struct wordpiece {
    std::uint32_t start, length;
    bool known;
    bool operator==(const wordpiece&) const = default;
};

class wordbreaker {
  public:
    // Takes the entries as they are now; later changes of the list are not seen.
    explicit wordbreaker(const TStringList& dictionary);

    // True when the dictionary's lookup finds the word.
    bool holds(std::string_view word) const;

    // Appends the words of a run, a maximal stretch of WordChars, in order. A run without
    // Thai letters is one word. A run with them is split where the fewest bytes are left
    // outside dictionary words, and among such splits where there are the fewest words,
    // each stretch that no dictionary word covers counting as one unknown word; ties go to
    // the longer word first. Splits fall only where a cell begins and never just after a
    // leading vowel, nor inside SARA AM spelt as NIKHAHIT and SARA AA.
    void split(std::string_view run, std::vector<wordpiece>& out) const;

    // Where the next run begins at or after byte `from` of a line, and where it ends;
    // false when no word character follows.
    static bool nextrun(std::string_view line, std::size_t from, std::size_t& start,
                        std::size_t& end);

  private:
    // Per node: its first edge and its number of edges; edge bytes and targets side by side.
    struct node {
        std::uint32_t firstedge;
        std::uint16_t edges;
        bool terminal;
    };
    std::uint32_t child(std::uint32_t n, unsigned char b) const;
    std::uint32_t build(const std::vector<std::string>& words, std::size_t lo, std::size_t hi,
                        std::size_t depth);

    std::vector<node> nodes;
    std::vector<unsigned char> edgebyte;
    std::vector<std::uint32_t> edgenode;
    std::uint32_t rootchild[256];

    // Scratch space of split(), kept between calls so that a pass allocates once.
    struct scratch {
        std::vector<std::uint32_t> cut, foldat, firstword, wordend;
        std::vector<std::uint64_t> best[2];
        std::string folded;
    };
    mutable scratch work;
};

} // namespace kanokpad
