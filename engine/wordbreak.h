// The word-list pass's segmenter: the dictionary's entries folded into a trie (or, for a large
// dictionary, into a sorted list), and runs of word characters split into dictionary words by
// maximal matching.
#pragma once
#include "text/keyorder.h"
#include "text/stringlist.h"
#include <cstdint>
#include <memory>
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
    // A dictionary of more entries than this is kept as its folded words in byte order,
    // walked by narrowing the range of those that begin with what has been read: a trie of it
    // would take several times the words' own memory and longer to build than a pass should
    // take to start. Below it (and below so many bytes, which keeps the trie's slots within
    // what they can address) the trie is built, for speed.
    static constexpr std::uint32_t kTrieWords = 1 << 17;
    static constexpr std::int64_t kTrieBytes = 1 << 21;
    struct triecursor;
    struct rangecursor;
    template <class Cursor> void findwords(Cursor start) const;
    template <class Cursor> bool walk(Cursor c, std::string_view folded) const;

    // A double-array trie over the folded entries: from state s, byte b leads to
    // t = base(s) + code[b] when table[t] is labelled code[b]. Code 0 is a byte no entry holds
    // and labels the free slots. No two states share a base, so the label alone tells whose
    // child a slot is, and a state without children keeps base 0, which no other state has.
    // Base, end mark and label share four bytes: the trie of a dictionary of some 50,000
    // words then stays in a core's own cache, and a step reads one slot.
    struct slot {
        std::uint32_t bits = 0; // base << 9 | end << 8 | label
        std::uint32_t base() const { return bits >> 9; }
        bool terminal() const { return bits >> 8 & 1; }
        std::uint8_t label() const { return std::uint8_t(bits); }
    };
    static constexpr std::uint32_t kTrieSlots = 1u << 23; // what the base can address
    std::int32_t child(std::int32_t s, unsigned char b) const {
        const std::uint32_t t = table[std::size_t(s)].base() + code[b];
        return code[b] != 0 && table[t].label() == code[b] ? std::int32_t(t) : -1;
    }
    void build(const std::vector<std::string>& words);

    std::uint8_t code[256];
    std::vector<slot> table;

    // The large dictionary's folded words, and their indexes in byte order, repeats left out.
    std::unique_ptr<keyset> folds;
    std::vector<std::uint32_t> sorted;
    std::string_view sortedword(std::uint32_t j) const { return (*folds)[sorted[j]]; }

    // Scratch space of split(), kept between calls so that a pass allocates once.
    struct scratch {
        std::vector<std::uint32_t> cut, foldat, firstword, wordend;
        std::vector<std::uint64_t> best[2];
        std::string folded;
    };
    mutable scratch work;
};

} // namespace kanokpad
