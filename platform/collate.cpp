// ICU's Thai collation at secondary strength over TIS-620 bytes: case is ignored, tone marks
// count, a leading vowel sorts after its consonant. Blanks and punctuation count too (the Thai
// locale would otherwise skip them), so lines that differ in them stay apart as entries.
#include "platform/collate.h"
#include <algorithm>
#include <iterator>
#include <map>
#include <stdexcept>
#include <unicode/coll.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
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
    const char16_t* data() const { return p; }
    std::int32_t size() const { return n; }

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

// Stands for the mark that a decomposed letter ends in (Ü is U and a diaeresis). It is a byte
// that the collation ignores, so nothing else folds to it.
constexpr char DecomposedMark = '\x01';
// The combining class of the marks that end the decomposed letters among the bytes (all of
// them above the letter); letters that end in marks of another class are not taken apart.
constexpr unsigned char DecomposedClass = 230;

[[noreturn]] void icufailed(const char* what, UErrorCode status) {
    throw std::runtime_error(std::string("ICU: ") + what + ": " + u_errorName(status));
}

} // namespace

const thaicollation& thaicollation::instance() {
    static const thaicollation one;
    return one;
}

thaicollation::thaicollation() {
    UErrorCode status = U_ZERO_ERROR;
    collator.reset(icu::Collator::createInstance(icu::Locale("th"), status));
    if (U_FAILURE(status)) icufailed("no Thai collation", status);
    collator->setStrength(icu::Collator::SECONDARY);
    collator->setAttribute(UCOL_ALTERNATE_HANDLING, UCOL_NON_IGNORABLE, status);
    const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
    if (U_FAILURE(status)) icufailed("no canonical decomposition", status);

    // Bytes that the collation finds equal fold to the lowest of them (a to A, the Thai
    // digits to the ASCII ones), and bytes that it ignores to nothing.
    const std::string nothing = sortkey("");
    std::map<std::string, short> first;
    for (int b = 0; b < 256; ++b) {
        std::string key = sortkey(std::string(1, char(b)));
        rep[b] = key == nothing ? short(-1) : first.emplace(key, short(b)).first->second;
        combining[b] = static_cast<unsigned char>(u_getCombiningClass(unicodeof(b)));
        icu::UnicodeString parts;
        if (nfd->getDecomposition(unicodeof(b), parts) && parts.length() > 1)
            marked[b] = u_getCombiningClass(parts.char32At(parts.length() - 1)) == DecomposedClass;
    }
}

thaicollation::~thaicollation() = default;

std::string thaicollation::sortkey(std::string_view s) const {
    utf16 text(s);
    std::uint8_t buffer[256];
    std::int32_t need = collator->getSortKey(text.data(), text.size(), buffer, sizeof buffer);
    // The key's closing zero is left off: every key has one, so order and equality keep.
    if (need <= std::int32_t(sizeof buffer))
        return std::string(reinterpret_cast<const char*>(buffer), std::size_t(need - 1));
    std::string key(std::size_t(need), '\0');
    collator->getSortKey(text.data(), text.size(), reinterpret_cast<std::uint8_t*>(key.data()),
                         need);
    key.pop_back();
    return key;
}

int thaicollation::compare(std::string_view a, std::string_view b) const {
    utf16 x(a), y(b);
    UErrorCode status = U_ZERO_ERROR;
    return collator->compare(x.data(), x.size(), y.data(), y.size(), status);
}

std::string thaicollation::fold(std::string_view s) const {
    std::string out;
    out.reserve(s.size() + 4);
    appendfold(s, out);
    return out;
}

// The collation reads Thai in the order of its sort, not of its writing: a leading vowel after
// the consonant it stands before, SARA AM as SARA AA with NIKHAHIT, and a cluster of marks in
// canonical order (a tone mark typed before a vowel below is the same text as after it).
void thaicollation::appendfold(std::string_view s, std::string& out) const {
    const std::size_t n = s.size();
    auto at = [&s](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    auto put = [this, &out](unsigned char b) {
        if (rep[b] >= 0) out.push_back(static_cast<char>(rep[b]));
    };
    std::size_t i = 0;
    while (i < n) {
        const unsigned char b = at(i);
        if (isleadingvowel(b) && i + 1 < n && isconsonant(at(i + 1))) {
            put(at(i + 1));
            put(b);
            i += 2;
        } else if (b == SaraAm || (b == Nikhahit && i + 1 < n && rep[at(i + 1)] == SaraAa)) {
            out.push_back(char(SaraAa));
            out.push_back(char(Nikhahit));
            i += b == SaraAm ? 1 : 2;
        } else if (combining[b] == 0 && !marked[b]) {
            put(b);
            ++i;
        } else {
            // A run of marks, sorted stably by combining class; a decomposed letter's own mark
            // leads the run that follows it.
            if (marked[b]) put(b);
            const std::size_t first = out.size();
            if (marked[b]) {
                out.push_back(DecomposedMark);
                ++i;
            }
            for (; i < n && combining[at(i)] != 0; ++i) put(at(i));
            auto cls = [this](char c) {
                return c == DecomposedMark ? DecomposedClass
                                           : combining[static_cast<unsigned char>(c)];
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
