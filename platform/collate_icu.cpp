// ICU's Thai collation at secondary strength: case is ignored, tone marks count, a leading
// vowel sorts after its consonant. Blanks and punctuation count too (the Thai locale would
// otherwise skip them), so lines that differ in them stay apart as entries.
#include "platform/systemcollation.h"
#include <cstdint>
#include <stdexcept>
#include <unicode/coll.h>

namespace kanokpad {

namespace {

[[noreturn]] void icufailed(const char* what, UErrorCode status) {
    throw std::runtime_error(std::string("ICU: ") + what + ": " + u_errorName(status));
}

class icucollation final : public systemcollation {
  public:
    icucollation() {
        UErrorCode status = U_ZERO_ERROR;
        collator.reset(icu::Collator::createInstance(icu::Locale("th"), status));
        if (U_FAILURE(status)) icufailed("no Thai collation", status);
        collator->setStrength(icu::Collator::SECONDARY);
        collator->setAttribute(UCOL_ALTERNATE_HANDLING, UCOL_NON_IGNORABLE, status);
    }

    std::string sortkey(std::u16string_view s) const override {
        const auto n = static_cast<std::int32_t>(s.size());
        std::uint8_t buffer[256];
        std::int32_t need = collator->getSortKey(s.data(), n, buffer, sizeof buffer);
        // ICU's keys end in a zero byte: every key has one, so order and equality keep.
        if (need <= std::int32_t(sizeof buffer))
            return std::string(reinterpret_cast<const char*>(buffer), std::size_t(need - 1));
        std::string key(std::size_t(need), '\0');
        collator->getSortKey(s.data(), n, reinterpret_cast<std::uint8_t*>(key.data()), need);
        key.pop_back();
        return key;
    }

    int compare(std::u16string_view a, std::u16string_view b) const override {
        UErrorCode status = U_ZERO_ERROR;
        return collator->compare(a.data(), static_cast<std::int32_t>(a.size()), b.data(),
                                 static_cast<std::int32_t>(b.size()), status);
    }

  private:
    std::unique_ptr<icu::Collator> collator;
};

} // namespace

std::unique_ptr<systemcollation> systemcollation::make() {
    return std::make_unique<icucollation>();
}

} // namespace kanokpad
