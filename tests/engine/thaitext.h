// Thai written in the tests as UTF-8, turned into the TIS-620 bytes the engine works on, and
// back for readable failure messages.
#pragma once
#include <cstdio>
#include <string>
#include <string_view>

namespace kanokpad::testing {

// Thai letters and ASCII; anything else is a mistake in the test.
inline std::string tis(std::string_view utf8) {
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        auto b = static_cast<unsigned char>(utf8[i]);
        if (b < 0x80) {
            out.push_back(static_cast<char>(b));
            ++i;
            continue;
        }
        // Thai is U+0E01..U+0E5B: three bytes, E0 B8 xx or E0 B9 xx.
        char32_t c = (b & 0x0F) << 12 | (static_cast<unsigned char>(utf8[i + 1]) & 0x3F) << 6 |
                     (static_cast<unsigned char>(utf8[i + 2]) & 0x3F);
        out.push_back(static_cast<char>(c - 0x0E01 + 0xA1));
        i += 3;
    }
    return out;
}

inline std::string utf8(std::string_view tis620) {
    std::string out;
    for (unsigned char b : tis620) {
        if (b < 0xA1) {
            out.push_back(static_cast<char>(b));
            continue;
        }
        char32_t c = 0x0E01 + (b - 0xA1);
        out.push_back(static_cast<char>(0xE0 | c >> 12));
        out.push_back(static_cast<char>(0x80 | (c >> 6 & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
    return out;
}

// Bytes as hex, for failure messages about text that is not readable as Thai.
inline std::string hex(std::string_view s) {
    std::string out;
    char b[4];
    for (unsigned char c : s) {
        std::snprintf(b, sizeof b, "%02X ", c);
        out += b;
    }
    return out;
}

} // namespace kanokpad::testing
