// The pattern scan behind search and find: the pattern's first and last bytes are tried at
// sixteen places at once, and only where both agree is the rest compared.
#include "engine/bytescan.h"
#include <cstdint>
#include <cstring>

namespace kanokpad {

namespace {

// Sixteen bytes compared at once; the compiler maps this onto the machine's vector unit.
using bytes16 = unsigned char __attribute__((vector_size(16)));

bytes16 load16(const char* p) {
    bytes16 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

bytes16 splat(unsigned char b) {
    bytes16 v;
    for (int k = 0; k < 16; ++k) v[k] = b;
    return v;
}

bool anyset(bytes16 v) {
    std::uint64_t half[2];
    std::memcpy(half, &v, sizeof half);
    return (half[0] | half[1]) != 0;
}

bool isupper(unsigned char b) {
    return b >= 'A' && b <= 'Z';
}
bool isletter(unsigned char b) {
    return isupper(b) || (b >= 'a' && b <= 'z');
}
unsigned char lower(unsigned char b) {
    return isupper(b) ? b | 0x20 : b;
}

} // namespace

bytepattern::bytepattern(std::string_view pattern, bool fold) : pat(pattern), fold(false) {
    if (!fold) return;
    for (char& c : pat) {
        auto b = static_cast<unsigned char>(c);
        if (!isletter(b)) continue;
        this->fold = true;
        c = char(lower(b));
    }
    if (!this->fold || pat.empty()) return;
    firstmask = isletter(static_cast<unsigned char>(pat.front())) ? 0x20 : 0;
    lastmask = isletter(static_cast<unsigned char>(pat.back())) ? 0x20 : 0;
}

// All but the first byte; with folding, each text byte is lowered before it is compared.
bool bytepattern::restmatches(const char* p) const {
    if (!fold) return std::memcmp(p + 1, pat.data() + 1, pat.size() - 1) == 0;
    for (std::size_t k = 1; k < pat.size(); ++k)
        if (lower(static_cast<unsigned char>(p[k])) != static_cast<unsigned char>(pat[k]))
            return false;
    return true;
}

bool bytepattern::matchesat(std::string_view buf, std::size_t p) const {
    if (pat.empty() || p > buf.size() || buf.size() - p < pat.size()) return false;
    auto b = static_cast<unsigned char>(buf[p]);
    return (fold ? lower(b) : b) == static_cast<unsigned char>(pat.front()) &&
           restmatches(buf.data() + p);
}

// The lines come in runs of 1 or 2 KB, so the last sixteen places are tried as one more
// step, overlapping the one before, rather than one at a time.
std::size_t bytepattern::findwide(std::string_view buf, std::size_t from) const {
    const std::size_t n = pat.size();
    const char* b = buf.data();
    if (from + n + 15 > buf.size()) {
        for (std::size_t i = from; i + n <= buf.size(); ++i)
            if (matchesat(buf, i)) return i;
        return npos;
    }
    const bytes16 first = splat(static_cast<unsigned char>(pat.front()));
    const bytes16 last = splat(static_cast<unsigned char>(pat.back()));
    const bytes16 fm = splat(firstmask), lm = splat(lastmask);
    auto step = [&](std::size_t i) {
        bytes16 hit = ((load16(b + i) | fm) == first) & ((load16(b + i + n - 1) | lm) == last);
        if (anyset(hit))
            for (int k = 0; k < 16; ++k)
                if (hit[k] && restmatches(b + i + k)) return i + std::size_t(k);
        return npos;
    };
    const std::size_t final = buf.size() - n - 15;
    for (std::size_t i = from; i < final; i += 16)
        if (std::size_t q = step(i); q != npos) return q;
    return step(final);
}

std::size_t bytepattern::find(std::string_view buf, std::size_t from) const {
    if (pat.empty() || from > buf.size() || buf.size() - from < pat.size()) return npos;
    if (pat.size() > 1 || fold) return findwide(buf, from);
    const void* p = std::memchr(buf.data() + from, pat.front(), buf.size() - from);
    return p ? std::size_t(static_cast<const char*>(p) - buf.data()) : npos;
}

} // namespace kanokpad
