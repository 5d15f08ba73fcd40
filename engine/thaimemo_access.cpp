// The document as assistive technology reads it: character offsets, the text of ranges as
// Unicode, cells, words and lines around an offset, and the screen place of a character.
// Every byte is one character (a byte the code page lacks reads as U+FFFD) and every CR LF is
// one line break, so a character offset is the text offset less one for each line before it.
#include "data/chartables.h"
#include "engine/charchanges.h"
#include "engine/thaimemo.h"
#include "engine/wordbreak.h"
#include <algorithm>
#include <utility>
#include <vector>

namespace kanokpad {

namespace {

bool iswordbyte(char b) {
    return WordChars.contains(static_cast<unsigned char>(b));
}
// Bytes of the text form as characters: CR LF is one line break.
std::string formtext(std::string_view bytes) {
    std::string out;
    std::size_t from = 0;
    for (std::size_t cr; (cr = bytes.find('\r', from)) != std::string_view::npos;) {
        appendutf8(out, bytes.substr(from, cr - from));
        out.push_back('\n');
        from = cr + (cr + 1 < bytes.size() && bytes[cr + 1] == '\n' ? 2 : 1);
    }
    appendutf8(out, bytes.substr(from));
    return out;
}

// Bytes [from, to) of the text form, read from the store.
std::string formbytes(const TStringList& lines, std::int64_t from, std::int64_t to) {
    std::string out;
    if (from >= to) return out;
    const int first = lines.lineat(from);
    std::int64_t at = lines.linestart(first);
    lines.eachrun(first, [&](const TLineRun& run) {
        for (int k = 0; k < run.count && at < to; ++k) {
            const std::string_view line = run.line(k);
            // The line's bytes, then its CR and its LF, each where it lies in the span.
            for (std::string_view piece : {line, std::string_view("\r\n")}) {
                const std::int64_t end = at + std::int64_t(piece.size());
                if (end > from && at < to)
                    out.append(piece.substr(std::size_t(std::max(from - at, std::int64_t(0))),
                                            std::size_t(std::min(end, to) - std::max(at, from))));
                at = end;
            }
        }
        return at < to;
    });
    return out;
}

bool isthaibyte(char b) {
    return static_cast<unsigned char>(b) >= 0xA1;
}

// A word is looked for at most this far on either side of an offset, so that a line of
// megabytes without a space costs no more than a short one; a run cut there is split as if it
// ended at the cut.
constexpr std::size_t wordreach = 2048;

// Where a stretch of bytes that are all word bytes or all not (as the byte at `at` is) begins
// and ends, within wordreach of `at`. A cut never falls just before a mark, which belongs to
// the cell before it.
void stretch(std::string_view s, std::size_t at, std::size_t& start, std::size_t& end) {
    const bool word = iswordbyte(s[at]);
    const std::size_t low = at > wordreach ? at - wordreach : 0;
    const std::size_t high = std::min(s.size(), at + wordreach);
    start = at;
    while (start > low && iswordbyte(s[start - 1]) == word) --start;
    while (start > 0 && start < at && iszerowidth(s[start])) ++start;
    end = at + 1;
    while (end < high && iswordbyte(s[end]) == word) ++end;
    while (end < s.size() && iszerowidth(s[end])) ++end;
}

// The piece of a run of word bytes that holds byte `at` of the line.
void wordpieceat(const wordbreaker& words, std::string_view s, std::size_t at, std::size_t& start,
                 std::size_t& end) {
    const std::string_view run = s.substr(start, end - start);
    if (std::none_of(run.begin(), run.end(), isthaibyte)) return;
    std::vector<wordpiece> pieces;
    words.split(run, pieces);
    const std::size_t from = start;
    for (const wordpiece& p : pieces)
        if (at < from + p.start + p.length) {
            start = from + p.start;
            end = start + p.length;
            return;
        }
}

} // namespace

charoffset tm::charcount() const {
    return charoffset(lines.TextLength() - lines.Count());
}

charoffset tm::tochar(std::int32_t line, bytecol col) const {
    line = std::clamp(line, 0, lines.Count());
    const std::int32_t len = line < lines.Count() ? lines.length(line) : 0;
    return charoffset(lines.linestart(line) - line) + std::clamp(col.v, 0, len);
}

// The characters before line L are linestart(L) - L, which grows by a line's length and one
// for each line: the line of c is the last whose start does not pass it.
std::int32_t tm::charline(charoffset c, bytecol& col) const {
    c = std::clamp(c, 0, charcount());
    std::int32_t lo = 0, hi = lines.Count();
    while (lo < hi) {
        const std::int32_t mid = lo + (hi - lo + 1) / 2;
        if (lines.linestart(mid) - mid <= c)
            lo = mid;
        else
            hi = mid - 1;
    }
    col = bytecol(c - charoffset(lines.linestart(lo) - lo));
    return lo;
}

textoffset tm::chartotext(charoffset c) const {
    bytecol col;
    const std::int32_t line = charline(c, col);
    return linestart(lines, line) + col.v;
}

charoffset tm::texttochar(textoffset off) const {
    const std::int32_t line = lineat(lines, off);
    return tochar(line, bytecol(off - linestart(lines, line)));
}

std::string tm::chartext(charoffset from, charoffset to) const {
    from = std::clamp(from, 0, charcount());
    to = std::clamp(to, from, charcount());
    std::string out;
    if (from == to) return out;
    bytecol col;
    const std::int32_t first = charline(from, col);
    std::int64_t left = to - from; // characters still to go
    std::size_t skip = std::size_t(col.v);
    lines.eachrun(first, [&](const TLineRun& run) {
        for (int k = 0; k < run.count && left > 0; ++k) {
            std::string_view s = run.line(k).substr(std::min(skip, run.line(k).size()));
            skip = 0;
            s = s.substr(0, std::size_t(std::min<std::int64_t>(left, std::int64_t(s.size()))));
            appendutf8(out, s);
            left -= std::int64_t(s.size());
            if (left > 0) {
                out.push_back('\n');
                --left;
            }
        }
        return left > 0;
    });
    return out;
}

charoffset tm::caretchar() const {
    return texttochar(caretoffset());
}

bool tm::selectedchars(charoffset& from, charoffset& to) const {
    textoffset start;
    std::int32_t length = 0;
    if (!selectionspan(start, length)) return false;
    from = texttochar(start);
    to = texttochar(start + length);
    return from < to;
}

void tm::charcell(charoffset c, charoffset& start, charoffset& end) const {
    bytecol col;
    const std::int32_t line = charline(c, col);
    const std::string_view s = line < lines.Count() ? lines.view(line) : std::string_view();
    std::size_t from = std::size_t(col.v), upto = std::min(s.size(), from + 1);
    while (from > 0 && from < s.size() && iszerowidth(s[from])) --from;
    while (upto < s.size() && iszerowidth(s[upto])) ++upto;
    if (from == s.size() && line < lines.Count()) upto = from + 1; // the line break
    start = tochar(line, bytecol(0)) + charoffset(from);
    end = tochar(line, bytecol(0)) + charoffset(upto);
}

void tm::charword(const wordbreaker* words, charoffset c, charoffset& start,
                  charoffset& end) const {
    bytecol col;
    const std::int32_t line = charline(c, col);
    const std::string_view s = line < lines.Count() ? lines.view(line) : std::string_view();
    const charoffset base = tochar(line, bytecol(0));
    const std::size_t at = std::size_t(col.v);
    if (at >= s.size()) {
        start = base + col.v;
        end = start + (line < lines.Count() ? 1 : 0);
        return;
    }
    std::size_t from = 0, upto = 0;
    stretch(s, at, from, upto);
    if (words && iswordbyte(s[at])) wordpieceat(*words, s, at, from, upto);
    start = base + charoffset(from);
    end = base + charoffset(upto);
}

void tm::charlinespan(charoffset c, charoffset& start, charoffset& end) const {
    bytecol col;
    const std::int32_t line = charline(c, col);
    start = tochar(line, bytecol(0));
    end = line < lines.Count() ? tochar(line + 1, bytecol(0)) : start;
}

TRect tm::charrect(charoffset c) const {
    bytecol col;
    const std::int32_t line = charline(c, col);
    const std::string_view s = line < lines.Count() ? lines.view(line) : std::string_view();
    const bytecol n(std::min(col.v + 1, std::int32_t(s.size())));
    displaycol cell = indexcol(s, n);
    if (std::size_t(col.v) < s.size()) cell = std::max(cell - 1, displaycol(0));
    const int x = (cell - leftcol) * cellw + originx;
    const int y = (line - topline) * lineh + originy;
    return TRect{x, y, x + cellw, y + lineh};
}

charoffset tm::charatpoint(int x, int y) const {
    if (cellw == 0 || lineh == 0 || y < originy || x < originx) return -1;
    const std::int32_t line = topline + (y - originy) / lineh;
    if (line >= lines.Count()) return -1;
    const displaycol col = leftcol + (x - originx) / cellw;
    const std::string_view s = lines.view(line);
    const bytecol end(std::int32_t(s.size()));
    if (col >= indexcol(s, end)) return tochar(line, end);
    return tochar(line, columnof(colindex(s, col)));
}

bool tm::tochars(const editrecord& edit, charedit& out) const {
    std::string_view removed = edit.removed, inserted = edit.inserted;
    std::size_t head = std::size_t(
        std::mismatch(removed.begin(), removed.end(), inserted.begin(), inserted.end()).first -
        removed.begin());
    if (head > 0 && removed[head - 1] == '\r') --head; // a line break stays whole
    removed.remove_prefix(head);
    inserted.remove_prefix(head);
    std::size_t tail = std::size_t(
        std::mismatch(removed.rbegin(), removed.rend(), inserted.rbegin(), inserted.rend()).first -
        removed.rbegin());
    if (tail > 0 && removed[removed.size() - tail] == '\n') --tail;
    removed.remove_suffix(tail);
    inserted.remove_suffix(tail);
    if (removed.empty() && inserted.empty()) return false;
    out.at = texttochar(textoffset(std::int32_t(edit.at + std::int64_t(head))));
    out.removed = formtext(removed);
    out.inserted = formtext(inserted);
    return true;
}

// The gathered change took the text from t0 to t1; the record takes t1 to t2 and is told
// while the store holds t1. Both together are one change of t0 over the union of the two
// spans, as they lie in t1.
void charchanges::add(const editrecord& edit) {
    if (pending) {
        const std::int64_t end1 = at + std::int64_t(inserted.size());
        const std::int64_t from = edit.at, to = edit.at + std::int64_t(edit.removed.size());
        if (from - end1 > maxgap || at - to > maxgap) settle();
    }
    if (!pending) {
        pending = true;
        at = edit.at;
        removed = edit.removed;
        inserted = edit.inserted;
        return;
    }
    const std::int64_t end1 = at + std::int64_t(inserted.size());
    const std::int64_t u0 = std::min(at, edit.at);
    const std::int64_t u1 = std::max(end1, edit.at + std::int64_t(edit.removed.size()));
    const std::string t1 = formbytes(memo.lines, u0, u1);
    std::string before = t1, after = t1;
    before.replace(std::size_t(at - u0), inserted.size(), removed);
    after.replace(std::size_t(edit.at - u0), edit.removed.size(), edit.inserted);
    at = u0;
    removed = std::move(before);
    inserted = std::move(after);
}

// Told while the store holds the text that the gathered change made: the place it names lies
// before everything it changed, where the text before it and after it agree.
void charchanges::settle() {
    if (!pending) return;
    pending = false;
    tm::charedit c;
    if (memo.tochars(TTextEdit{at, removed, inserted}, c)) ready.push_back(std::move(c));
}

std::vector<tm::charedit> charchanges::take() {
    settle();
    return std::exchange(ready, {});
}

void charchanges::clear() {
    pending = false;
    ready.clear();
}

void tm::setcaretchar(charoffset c) {
    hidecaret();
    cancelselection();
    setcursortooffset(chartotext(c));
    showcaret();
}

void tm::selectchars(charoffset anchor, charoffset end) {
    hidecaret();
    cancelselection();
    setcursortooffset(chartotext(anchor));
    beginselection();
    setcursortooffset(chartotext(end));
    extendselection();
    showcaret();
}

} // namespace kanokpad
