// The system's Thai collation over UTF-16, blind to letter case, that thaicollation builds
// its byte forms on: ICU's where there is ICU (collate_icu.cpp), the system's own on Windows
// (win32/collate.cpp).
#pragma once
#include <memory>
#include <string>
#include <string_view>

namespace kanokpad {

class systemcollation {
  public:
    // Raises std::runtime_error when the system has no Thai collation.
    static std::unique_ptr<systemcollation> make();
    virtual ~systemcollation() = default;

    // Bytes whose unsigned order is the collation's order, without a closing zero; equal
    // for strings it finds equal.
    virtual std::string sortkey(std::u16string_view s) const = 0;
    virtual int compare(std::u16string_view a, std::u16string_view b) const = 0;
};

} // namespace kanokpad
