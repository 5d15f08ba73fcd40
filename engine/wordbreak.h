// The word-list pass's segmenter: the dictionary's entries folded into a trie, and runs of
// word characters split into dictionary words by maximal matching.
#pragma once
#include "text/stringlist.h"
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kanokpad {

// A word of a run: bytes [start, start + length) of it, and whether the dictionary holds it.
struct wordpiece {
    std::uint32_t start, length;
    bool known;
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
    // A double-array trie over the folded entries: from state s, byte b leads to
    // t = base(s) + code[b] when table[t].check == s. Code 0 is a byte no entry holds. A
    // state's base, its end mark (the low bit of the same word) and its check share eight
    // bytes, so that a step reads one cache line.
    struct slot {
        std::int32_t baseandend = 0;
        std::int32_t check = -1; // -1: free
        std::int32_t base() const { return baseandend >> 1; }
        bool terminal() const { return baseandend & 1; }
    };
    std::int32_t child(std::int32_t s, unsigned char b) const {
        std::int32_t t = table[std::size_t(s)].base() + code[b];
        return code[b] != 0 && table[std::size_t(t)].check == s ? t : -1;
    }
    void build(const std::vector<std::string>& words);

    std::uint8_t code[256];
    std::vector<slot> table;

    // Scratch space of split(), kept between calls so that a pass allocates once.
    struct scratch {
        std::vector<std::uint32_t> cut, foldat, firstword, wordend;
        std::vector<std::uint64_t> best[2];
        std::string folded;
    };
    mutable scratch work;
};

} // namespace kanokpad
