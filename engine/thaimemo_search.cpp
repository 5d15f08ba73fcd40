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
std::optional<textoffset> tm::findtext(std::string_view pattern, textoffset start) const {
    start = std::max(start, textoffset(0));
    // The text form holds no NUL byte: a pattern with one never matches.
    if (start.v >= lines.TextLength() || pattern.find('\0') != npos) return {};
    if (pattern.empty()) return start;

    int line = lineat(lines, start);
    std::size_t at = std::size_t(start - linestart(lines, line));
    const std::size_t brk = pattern.find_first_of("\r\n");
    if (brk == npos) {
        const finder exact(findquery{std::string(pattern), true});
        const auto place = exact.forward(lines, line, at, lines.Count());
        if (!place) return {};
        return linestart(lines, place->line) + std::int32_t(place->at);
    }

    // Before the first break, the pattern must be the end of a line; a lone LF can only
    // stand first, as every LF of the text follows a CR.
    const std::string_view head = pattern.substr(0, brk);
    const bool oncr = pattern[brk] == '\r';
    if (!oncr && brk > 0) return {};
    textoffset off = linestart(lines, line);
    std::optional<textoffset> found;
    lines.eachrun(line, [&](const TLineRun& run) {
        for (int k = 0; k < run.count; ++k) {
            std::string_view s = run.line(k);
            std::size_t breakat = s.size() + (oncr ? 0 : 1);
            const textoffset begins = off + std::int32_t(breakat) - std::int32_t(brk);
            if (begins >= start && s.ends_with(head) &&
                textmatches(lines, run.first + k, breakat, pattern.substr(brk))) {
                found = begins;
                return false;
            }
            off += std::int32_t(s.size() + 2);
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
    const std::optional<textoffset> p = findtext(s, std::max(anchorpos, endpos));
    if (p) {
        hidecaret();
        bytecol n;
        const std::int32_t line = posline(*p, n);
        selectfound(line, std::size_t(n.v), s.size());
    }
    showcaret();
    return p.has_value();
}

} // namespace kanokpad
