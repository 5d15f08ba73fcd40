// The dictionary's order: the system's Thai collation, blind to letter case, over TIS-620
// bytes, through sort keys, and a folded byte form of it that the word-list pass can look
// words up by.
#pragma once
#include "text/stringlist.h"
#include <array>
#include <memory>
#include <string>
#include <string_view>

namespace kanokpad {

class systemcollation;

class thaicollation {
  public:
    // The one instance, made on first use; usable from any thread once made.
    static const thaicollation& instance();
    ~thaicollation();

    // Bytes whose unsigned order is the order of the TIS-620 strings they are made from;
    // equal keys for strings the collation finds equal.
    std::string sortkey(std::string_view s) const;
    int compare(std::string_view a, std::string_view b) const;

    // Two strings fold to the same bytes exactly when the collation finds them equal. Folding
    // works cell by cell: a string cut where a cell begins (but never just after a leading
    // vowel, nor between NIKHAHIT and the SARA AA it spells SARA AM with) folds to the folds
    // of its pieces, one after the other.
    std::string fold(std::string_view s) const;
    void appendfold(std::string_view s, std::string& out) const;

    // Puts this order on a list: sorted lists then order, drop repeats and find by it. The
    // collation itself is made when the list first compares.
    static void apply(TStringList& list);

  private:
    thaicollation();
    std::unique_ptr<systemcollation> collator;
    // Per byte: what it folds to (-1: nothing, the collation ignores it).
    std::array<short, 256> rep{};
    // Stands for the mark that a decomposed letter ends in (Ü is U and a diaeresis): a byte
    // that nothing else folds to.
    char decomposedmark = 0;
    // Whether the collation reads a leading vowel after its consonant, as if written so; and
    // the two bytes that SARA AM folds to, or none where it is a letter of its own.
    bool swapsleading = false;
    std::string saraam;
};

} // namespace kanokpad
