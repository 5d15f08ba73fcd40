// Search: the next occurrence of the selected text, found by a scan over the lines as they
// lie in memory, with the same result as trying every offset of the text form in turn.
#include "engine/findreplace.h"
#include "engine/thaimemo.h"
#include <algorithm>

namespace kanokpad {

namespace {

constexpr std::size_t npos = std::string_view::npos;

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
    const std::size_t brk = pattern.find_first_of("\r\n");
    if (brk == npos) {
        const finder exact(findquery{std::string(pattern), true});
        const auto place = exact.forward(lines, line, at, lines.Count());
        return place ? textoffset(lines.linestart(place->line)) + textoffset(place->at) + 1 : 0;
    }

    // Before the first break, the pattern must be the end of a line; a lone LF can only
    // stand first, as every LF of the text follows a CR.
    const std::string_view head = pattern.substr(0, brk);
    const bool oncr = pattern[brk] == '\r';
    if (!oncr && brk > 0) return 0;
    auto off = textoffset(lines.linestart(line));
    textoffset found = 0;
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
    awaitall();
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
