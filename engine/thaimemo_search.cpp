// Search: the next occurrence of the selected text, found by a scan over the lines as they
// lie in memory, with the same result as trying every offset of the text form in turn.
#include "engine/thaimemo.h"
#include <algorithm>
#include <cstring>

namespace kanokpad {

namespace {

constexpr std::size_t npos = std::string_view::npos;

// Sixteen bytes compared at once; the compiler maps this onto the machine's vector unit.
using bytes16 = unsigned char __attribute__((vector_size(16)));

bytes16 load16(const char* p) {
    bytes16 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

bool anyset(bytes16 v) {
    std::uint64_t half[2];
    std::memcpy(half, &v, sizeof half);
    return (half[0] | half[1]) != 0;
}

bool matchesat(const char* p, std::string_view pat) {
    return std::memcmp(p + 1, pat.data() + 1, pat.size() - 1) == 0;
}

bytes16 splat(char c) {
    bytes16 v;
    for (int k = 0; k < 16; ++k) v[k] = static_cast<unsigned char>(c);
    return v;
}

// Finds a pattern (not empty) in one stretch of bytes after another. A pattern of two bytes
// or more is tried at sixteen places at once on its first and last bytes, two such steps per
// round; only where both agree is the rest compared. The lines come in runs of about 1 KB, so
// what the scan needs is set up once for the whole search, and a run's last places are tried
// as one more step overlapping the one before rather than one at a time.
class finder {
  public:
    explicit finder(std::string_view pat)
        : pat(pat), first(splat(pat.front())), last(splat(pat.back())) {}

    // The first place at or after `from` where the pattern begins in buf, or npos.
    std::size_t find(std::string_view buf, std::size_t from) const {
        if (from + pat.size() > buf.size()) return npos;
        if (pat.size() == 1) {
            const void* p = std::memchr(buf.data() + from, pat.front(), buf.size() - from);
            return p ? std::size_t(static_cast<const char*>(p) - buf.data()) : npos;
        }
        const char* b = buf.data();
        if (from + pat.size() + 15 > buf.size()) {
            for (std::size_t i = from; i + pat.size() <= buf.size(); ++i)
                if (b[i] == pat.front() && matchesat(b + i, pat)) return i;
            return npos;
        }
        const std::size_t final = buf.size() - pat.size() - 15;
        std::size_t i = from;
        for (; i + 16 < final; i += 32) {
            const bytes16 h0 = hits(b + i), h1 = hits(b + i + 16);
            if (anyset(h0 | h1)) {
                if (std::size_t q = resolve(b, i, h0); q != npos) return q;
                if (std::size_t q = resolve(b, i + 16, h1); q != npos) return q;
            }
        }
        for (; i < final; i += 16)
            if (std::size_t q = resolve(b, i, hits(b + i)); q != npos) return q;
        return resolve(b, final, hits(b + final));
    }

  private:
    bytes16 hits(const char* p) const {
        return (load16(p) == first) & (load16(p + pat.size() - 1) == last);
    }
    std::size_t resolve(const char* b, std::size_t i, bytes16 hit) const {
        if (anyset(hit))
            for (int k = 0; k < 16; ++k)
                if (hit[k] && matchesat(b + i + std::size_t(k), pat)) return i + std::size_t(k);
        return npos;
    }

    std::string_view pat;
    bytes16 first, last;
};

// Whether pat matches the text form from byte `at` of line `line`'s stretch of it: the line's
// bytes, then its CR (at == length) and its LF (at == length + 1).
bool textmatches(const TStringList& lines, int line, std::size_t at, std::string_view pat) {
    while (!pat.empty()) {
        if (line >= lines.Count()) return false;
        std::string_view s = lines.view(line);
        std::size_t k = 0;
        for (; k < pat.size() && at < s.size() + 2; ++k, ++at) {
            char b = at < s.size() ? s[at] : at == s.size() ? '\r' : '\n';
            if (pat[k] != b) return false;
        }
        pat.remove_prefix(k);
        ++line;
        at = 0;
    }
    return true;
}

} // namespace

// A pattern without line breaks can only match within one line, so the lines' bytes are
// scanned run after run as one stretch each, and a match that crosses from one line into the
// next is passed over. A pattern with a line break can only match where its first break meets
// a line's, so each line's end is tried once.
textoffset tm::findtext(std::string_view pattern, textoffset start) const {
    start = std::max(start, textoffset(0));
    const auto length = lines.TextLength();
    // The text form holds no NUL byte: a pattern with one never matches.
    if (start >= length || pattern.find('\0') != npos) return 0;
    if (pattern.empty()) return start + 1;

    int line = lines.lineat(start);
    std::size_t at = std::size_t(start - lines.linestart(line));
    textoffset found = 0;
    const std::size_t brk = pattern.find_first_of("\r\n");
    if (brk == npos) {
        // Past the line's bytes (on its CR or LF) nothing more of it can match.
        if (at >= std::size_t(lines.length(line))) ++line, at = 0;
        auto off = textoffset(lines.linestart(line)); // of the run's first line
        const finder scan(pattern);
        lines.eachrun(line, [&](const TLineRun& run) {
            int k = 0;
            for (std::size_t q = at; (q = scan.find(run.bytes, q)) != npos; ++q) {
                while (run.end(k) <= q) ++k;
                if (q + pattern.size() <= run.end(k)) {
                    found = off + textoffset(q + 2 * std::size_t(k)) + 1;
                    return false;
                }
            }
            off += textoffset(run.bytes.size() + 2 * std::size_t(run.count));
            at = 0;
            return true;
        });
        return found;
    }

    // Before the first break, the pattern must be the end of a line; a lone LF can only
    // stand first, as every LF of the text follows a CR.
    const std::string_view head = pattern.substr(0, brk);
    const bool oncr = pattern[brk] == '\r';
    if (!oncr && brk > 0) return 0;
    auto off = textoffset(lines.linestart(line));
    lines.eachrun(line, [&](const TLineRun& run) {
        for (int k = 0; k < run.count; ++k) {
            std::string_view s = run.line(k);
            std::size_t breakat = s.size() + (oncr ? 0 : 1);
            textoffset begins = off + textoffset(breakat) - textoffset(brk);
            if (begins >= start && s.ends_with(head) &&
                textmatches(lines, run.first + k, breakat, pattern.substr(brk))) {
                found = begins + 1;
                return false;
            }
            off += textoffset(s.size() + 2);
        }
        return true;
    });
    return found;
}

bool tm::search() {
    const std::string s = selectedtext();
    if (s.empty()) return false;
    cancelselection();
    const textoffset p = findtext(s, std::max(anchorpos, endpos));
    if (p >= 1) {
        hidecaret();
        std::int32_t n = 0;
        const std::int32_t line = posline(p - 1, n);
        selectfound(line, std::size_t(n), s.size());
    }
    showcaret();
    return p >= 1;
}

} // namespace kanokpad
