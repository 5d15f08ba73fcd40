// Splitting text into lines as it streams in, and loading a file into the line store.
#include "text/loading.h"
#include <bit>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace kanokpad {

namespace textstore {

namespace {

// The first CR or LF in [p, end), or end. One pass looks for both: lines are short, and two
// searches a line, each called afresh, cost more than the bytes they look at.
const char* nextbreak(const char* p, const char* end) {
#ifdef __SSE2__
    const __m128i cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n');
    for (; end - p >= 16; p += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const auto hits =
            unsigned(_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf))));
        if (hits) return p + std::countr_zero(hits);
    }
#endif
    for (; p < end; ++p)
        if (*p == '\r' || *p == '\n') return p;
    return end;
}

} // namespace

void feed(builder& out, const char* text, std::size_t len, bool& cr) {
    std::size_t p = 0;
    if (cr && len) {
        if (text[0] == '\n') p = 1;
        cr = false;
    }
    while (p < len) {
        const std::size_t brk = std::size_t(nextbreak(text + p, text + len) - text);
        out.append(text + p, brk - p);
        if (brk == len) return;
        out.endline();
        p = brk + 1;
        if (text[brk] == '\r') {
            if (p == len)
                cr = true;
            else if (text[p] == '\n')
                ++p;
        }
    }
}

std::size_t beforenul(const char* text, std::size_t len) {
    if (len == 0) return 0;
    const void* nul = std::memchr(text, '\0', len);
    return nul ? std::size_t(static_cast<const char*>(nul) - text) : len;
}

namespace {

// Finds the first line break of a text handed over in pieces: a CR at the end of one piece is
// CR LF when the next one starts with LF.
class breakfinder {
  public:
    void take(std::string_view s) {
        if (!found.empty()) return;
        if (pendingcr) {
            found = !s.empty() && s[0] == '\n' ? "\r\n" : "\r";
            return;
        }
        const std::size_t i = s.find_first_of("\r\n");
        if (i == std::string_view::npos) return;
        if (s[i] == '\n')
            found = "\n";
        else if (i + 1 < s.size())
            found = s[i + 1] == '\n' ? "\r\n" : "\r";
        else
            pendingcr = true;
    }
    std::string result() const { return found.empty() && pendingcr ? "\r" : found; }

  private:
    std::string found;
    bool pendingcr = false;
};

} // namespace

void loadfile(linestore& out, std::string& linebreak, TOpenFile& file) {
    builder b(out, std::size_t(file.size()));
    bool cr = false;
    breakfinder breaks;
    file.read([&](std::string_view chunk) {
        std::size_t keep = beforenul(chunk.data(), chunk.size());
        breaks.take(chunk.substr(0, keep));
        feed(b, chunk.data(), keep, cr);
        return keep == chunk.size();
    });
    b.finish();
    linebreak = breaks.result();
    if (linebreak.empty()) linebreak = "\r\n";
}

} // namespace textstore

std::string firstlinebreak(std::string_view text) {
    textstore::breakfinder breaks;
    breaks.take(text.substr(0, textstore::beforenul(text.data(), text.size())));
    return breaks.result();
}

} // namespace kanokpad
