// The dictionary's order over TIS-620 bytes, on the system's Thai collation, and the folded
// form that follows the collation's equalities byte by byte.
#include "platform/collate.h"
#include "platform/systemcollation.h"
#include <algorithm>
#include <iterator>
#include <map>
#include <stdexcept>
#include <utility>
#include <vector>

namespace kanokpad {

namespace {

char16_t unicodeof(unsigned char b) {
    if ((b >= 0xA1 && b <= 0xDA) || (b >= 0xDF && b <= 0xFB)) return char16_t(0x0E01 + (b - 0xA1));
    return b; // ASCII, and the bytes that have no Thai character
}

// A TIS-620 string as UTF-16, on the stack when it is short, as dictionary words are.
class utf16 {
  public:
    explicit utf16(std::string_view s) : n(static_cast<std::int32_t>(s.size())) {
        char16_t* out = small;
        if (s.size() > std::size(small)) {
            big.resize(s.size());
            out = big.data();
        }
        for (std::size_t i = 0; i < s.size(); ++i)
            out[i] = unicodeof(static_cast<unsigned char>(s[i]));
        p = out;
    }
    std::u16string_view view() const { return {p, std::size_t(n)}; }

  private:
    char16_t small[64];
    std::vector<char16_t> big;
    const char16_t* p;
    std::int32_t n;
};

constexpr unsigned char SaraAa = 0xD2, SaraAm = 0xD3, Nikhahit = 0xED;
bool isleadingvowel(unsigned char b) {
    return b >= 0xE0 && b <= 0xE4;
}
bool isconsonant(unsigned char b) {
    return b >= 0xA1 && b <= 0xCE;
}

// The canonical combining classes of the characters that the bytes stand for: SARA U and
// SARA UU, PHINTHU and the four tone marks have one; every other character's is 0.
unsigned char combiningclass(unsigned char b) {
    if (b == 0xD8 || b == 0xD9) return 103;
    if (b == 0xDA) return 9;
    if (b >= 0xE8 && b <= 0xEB) return 107;
    return 0;
}

// The class of the mark above that ends the canonical decomposition of the Latin-1 letters
// the bytes outside Thai stand for: Û Ü Ý ü ý ÿ (Þ and þ do not decompose).
constexpr unsigned char DecomposedClass = 230;
bool decomposesabove(unsigned char b) {
    return b == 0xDB || b == 0xDC || b == 0xDD || b == 0xFC || b == 0xFD || b == 0xFF;
}

} // namespace

const thaicollation& thaicollation::instance() {
    static const thaicollation one;
    return one;
}

thaicollation::thaicollation() : collator(systemcollation::make()) {
    // Bytes that the collation finds equal fold to the lowest of them (a to A, the Thai
    // digits to the ASCII ones where the collation has them equal), and bytes that it
    // ignores to nothing.
    const std::string nothing = sortkey("");
    std::map<std::string, short> first;
    std::array<bool, 256> target{};
    for (int b = 0; b < 256; ++b) {
        std::string key = sortkey(std::string(1, char(b)));
        rep[b] = key == nothing ? short(-1) : first.emplace(key, short(b)).first->second;
        if (rep[b] >= 0) target[std::size_t(rep[b])] = true;
    }
    // A case-blind collation leaves at least the small letters free.
    auto free = std::find(target.begin() + 1, target.end(), false);
    if (free == target.end()) throw std::runtime_error("the collation tells every byte apart");
    decomposedmark = static_cast<char>(free - target.begin());

    // What the collation makes of a leading vowel and of SARA AM differs between systems.
    const auto same = [this](std::string_view a, std::string_view b) {
        return sortkey(a) == sortkey(b);
    };
    swapsleading = same("\xE0\xA1", "\xA1\xE0");
    if (same("\xD3", "\xD2\xED"))
        saraam = "\xD2\xED";
    else if (same("\xD3", "\xED\xD2"))
        saraam = "\xED\xD2";
}

thaicollation::~thaicollation() = default;

std::string thaicollation::sortkey(std::string_view s) const {
    return collator->sortkey(utf16(s).view());
}

int thaicollation::compare(std::string_view a, std::string_view b) const {
    return collator->compare(utf16(a).view(), utf16(b).view());
}

std::string thaicollation::fold(std::string_view s) const {
    std::string out;
    out.reserve(s.size() + 4);
    appendfold(s, out);
    return out;
}

// The collation reads Thai in the order of its sort, not of its writing: a leading vowel after
// the consonant it stands before and SARA AM as its two parts, where it does so, and a cluster
// of marks in canonical order (a tone mark typed before a vowel below is the same text as
// after it).
void thaicollation::appendfold(std::string_view s, std::string& out) const {
    const std::size_t n = s.size();
    auto at = [&s](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    auto put = [this, &out](unsigned char b) {
        if (rep[b] >= 0) out.push_back(static_cast<char>(rep[b]));
    };
    std::size_t i = 0;
    while (i < n) {
        const unsigned char b = at(i);
        if (swapsleading && isleadingvowel(b) && i + 1 < n && isconsonant(at(i + 1))) {
            put(at(i + 1));
            put(b);
            i += 2;
        } else if (!saraam.empty() &&
                   (b == SaraAm || (b == Nikhahit && i + 1 < n && rep[at(i + 1)] == SaraAa))) {
            out += saraam;
            i += b == SaraAm ? 1 : 2;
        } else if (combiningclass(b) == 0 && !decomposesabove(b)) {
            put(b);
            ++i;
        } else {
            // A run of marks, sorted stably by combining class; a decomposed letter's own mark
            // leads the run that follows it.
            const bool decomposed = decomposesabove(b);
            if (decomposed) put(b);
            const std::size_t first = out.size();
            if (decomposed) {
                out.push_back(decomposedmark);
                ++i;
            }
            for (; i < n && combiningclass(at(i)) != 0; ++i) put(at(i));
            auto cls = [this](char c) {
                return c == decomposedmark ? DecomposedClass
                                           : combiningclass(static_cast<unsigned char>(c));
            };
            for (std::size_t k = first + 1; k < out.size(); ++k)
                for (std::size_t j = k; j > first && cls(out[j - 1]) > cls(out[j]); --j)
                    std::swap(out[j - 1], out[j]);
        }
    }
}

void thaicollation::apply(TStringList& list) {
    list.SetSortKey([](std::string_view s) { return instance().sortkey(s); });
}

} // namespace kanokpad
