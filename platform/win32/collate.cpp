// The system's Thai collation on Windows: the th-TH locale with case ignored. String sort
// makes the hyphen and the apostrophe count like any other sign, as blanks and punctuation
// count in the dictionary's order everywhere. The system tells apart what are spellings of
// the same text (SARA AM and NIKHAHIT with SARA AA, the marks of a cell in either order, Thai
// and ASCII digits, LAKKHANGYAO and SARA AA), which the dictionary holds as one entry: text is
// brought to one spelling of each before the system compares it.
#include "platform/systemcollation.h"
#include <stdexcept>
#include <windows.h>

namespace kanokpad {

namespace {

constexpr const wchar_t* Locale = L"th-TH";
constexpr DWORD Flags = NORM_IGNORECASE | SORT_STRINGSORT;

// Thai digits as ASCII ones, and LAKKHANGYAO as the SARA AA it lengthens.
wchar_t plain(wchar_t c) {
    if (c >= 0x0E50 && c <= 0x0E59) return wchar_t(L'0' + (c - 0x0E50));
    return c == 0x0E45 ? wchar_t(0x0E32) : c;
}

// The text as the system compares it: marks in canonical order, plain letters and digits,
// and NIKHAHIT with SARA AA as SARA AM.
std::wstring comparable(std::u16string_view s) {
    const auto* text = reinterpret_cast<const wchar_t*>(s.data()); // both are UTF-16 units
    std::wstring out(s.size() + 1, L'\0');
    int n = s.empty()
                ? 0
                : NormalizeString(NormalizationC, text, int(s.size()), out.data(), int(out.size()));
    if (n <= 0)
        out.assign(text, s.size()); // unchanged rather than lost
    else
        out.resize(std::size_t(n));
    for (wchar_t& c : out) c = plain(c);
    std::size_t k = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const bool saraam = out[i] == 0x0E4D && i + 1 < out.size() && out[i + 1] == 0x0E32;
        out[k++] = saraam ? wchar_t(0x0E33) : out[i];
        i += saraam;
    }
    out.resize(k);
    return out;
}

class windowscollation final : public systemcollation {
  public:
    windowscollation() {
        if (!IsValidLocaleName(Locale)) throw std::runtime_error("no Thai collation (th-TH)");
    }

    std::string sortkey(std::u16string_view s) const override {
        const std::wstring text = comparable(s);
        std::string key(256, '\0');
        int got = map(text, key.data(), int(key.size()));
        if (got == 0 && GetLastError() == ERROR_INSUFFICIENT_BUFFER) {
            key.resize(std::size_t(map(text, nullptr, 0)));
            got = map(text, key.data(), int(key.size()));
        }
        // The key ends in a zero byte, as every key does: order and equality keep without it.
        key.resize(got > 0 ? std::size_t(got - 1) : 0);
        return key;
    }

    int compare(std::u16string_view a, std::u16string_view b) const override {
        const std::wstring x = comparable(a), y = comparable(b);
        return CompareStringEx(Locale, Flags, x.data(), int(x.size()), y.data(), int(y.size()),
                               nullptr, nullptr, 0) -
               CSTR_EQUAL;
    }

  private:
    // LCMapStringEx writes a sort key as bytes, counting them where it counts characters.
    static int map(const std::wstring& s, char* out, int size) {
        return LCMapStringEx(Locale, LCMAP_SORTKEY | Flags, s.data(), int(s.size()),
                             reinterpret_cast<wchar_t*>(out), size, nullptr, nullptr, 0);
    }
};

} // namespace

std::unique_ptr<systemcollation> systemcollation::make() {
    return std::make_unique<windowscollation>();
}

} // namespace kanokpad
