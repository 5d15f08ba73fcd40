// UTF-8 to TIS-620 lines, piece by piece.
#include "platform/qt/utf8lines.h"
#include "platform/qt/tis620.h"
#include <array>

namespace kanokpad {

namespace {
bool within(unsigned char b, unsigned char low, unsigned char high) {
    return b >= low && b <= high;
}

// The length of the well-formed sequence at the front of p[0, n), with its character in c;
// 0 when its first n bytes could begin one but it needs more, -1 when none begins there. The
// second byte's range depends on the first, which rules out overlong forms, surrogates and
// characters past U+10FFFF.
int sequence(const unsigned char* p, std::size_t n, char32_t& c) {
    const unsigned char b = p[0];
    int length;
    unsigned char low = 0x80, high = 0xBF;
    if (within(b, 0xC2, 0xDF)) {
        length = 2;
    } else if (within(b, 0xE0, 0xEF)) {
        length = 3;
        if (b == 0xE0) low = 0xA0;
        if (b == 0xED) high = 0x9F;
    } else if (within(b, 0xF0, 0xF4)) {
        length = 4;
        if (b == 0xF0) low = 0x90;
        if (b == 0xF4) high = 0x8F;
    } else {
        return -1;
    }
    c = b & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
        if (std::size_t(k) >= n) return 0;
        if (!within(p[k], k == 1 ? low : 0x80, k == 1 ? high : 0xBF)) return -1;
        c = (c << 6) | (p[k] & 0x3F);
    }
    return length;
}
} // namespace

std::size_t utf8lines::convert(std::string_view bytes, bool final, char*& out) {
    // Thai, U+0E00-U+0E7F, is E0 B8 or B9 and one more byte: the bulk of a Thai text, looked
    // up without decoding.
    static const auto thai = [] {
        std::array<char, 128> t{};
        for (std::size_t i = 0; i < t.size(); ++i) {
            const int b = tis620byte(char32_t(0x0E00 + i));
            t[i] = b >= 0 ? char(b) : '?';
        }
        return t;
    }();
    const auto* const begin = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* const end = begin + bytes.size();
    const unsigned char* p = begin;
    char* o = out;
    bool lastcr = cr;
    while (p < end) {
        const unsigned char b = *p;
        if (b < 0x80) {
            if (b == '\n' && !lastcr) *o++ = '\r';
            lastcr = b == '\r';
            *o++ = char(b);
            ++p;
            continue;
        }
        lastcr = false;
        if (b == 0xE0 && end - p >= 3 && (p[1] & 0xFE) == 0xB8 && (p[2] & 0xC0) == 0x80) {
            *o++ = thai[std::size_t((p[1] & 1) << 6 | (p[2] & 0x3F))];
            p += 3;
            continue;
        }
        char32_t c = 0;
        const int n = sequence(p, std::size_t(end - p), c);
        if (n == 0 && !final) break;
        if (n > 0) {
            // A byte order mark begins the text, and is no part of it.
            if (!(start && p == begin && c == 0xFEFF)) {
                const int t = tis620byte(c);
                *o++ = t >= 0 ? char(t) : '?';
            }
            p += n;
        } else {
            *o++ = '?';
            ++p;
        }
    }
    if (p != begin) start = false;
    cr = lastcr;
    out = o;
    return std::size_t(p - begin);
}

void utf8lines::add(std::string_view piece, std::string& out) {
    // At most two bytes for each one read: a lone LF becomes CR LF.
    const std::size_t old = out.size();
    out.resize(old + 2 * (carry.size() + piece.size()));
    char* o = out.data() + old;
    if (!carry.empty()) {
        // The character begun in the last piece, completed from the front of this one.
        const std::size_t had = carry.size();
        carry.append(piece.substr(0, 3));
        const std::size_t used = convert(carry, false, o);
        if (used < had) {
            // A piece too short to finish it: all of it waits for the next.
            carry.erase(0, used);
            out.resize(std::size_t(o - out.data()));
            return;
        }
        piece.remove_prefix(used - had);
        carry.clear();
    }
    const std::size_t used = convert(piece, false, o);
    carry.assign(piece.substr(used));
    out.resize(std::size_t(o - out.data()));
}

void utf8lines::finish(std::string& out) {
    const std::size_t old = out.size();
    out.resize(old + carry.size());
    char* o = out.data() + old;
    convert(carry, true, o);
    carry.clear();
    out.resize(std::size_t(o - out.data()));
}

} // namespace kanokpad
