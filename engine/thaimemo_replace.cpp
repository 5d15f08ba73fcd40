// Find and replace with a typed query: the next or previous occurrence selected as search
// selects it, with a pass from the other end when asked, and replacement of one occurrence or
// of all of them in one change of the lines.
#include "data/chartables.h"
#include "engine/findreplace.h"
#include "engine/thaimemo.h"
#include <algorithm>
#include <limits>

namespace kanokpad {

namespace {

constexpr std::size_t npos = std::string_view::npos;

bool allmarks(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char b) {
        return ZeroWidthMarks.contains(static_cast<unsigned char>(b));
    });
}

// The line and byte of a text offset; bytes past a line's end stand for its CR and LF.
lineplace placeof(const TStringList& lines, textoffset off) {
    const int line = lines.lineat(off);
    if (line >= lines.Count()) return {line, 0};
    return {line, std::size_t(off - lines.linestart(line))};
}

} // namespace

tm::findstatus tm::findnext(const findquery& query, bool wrap) {
    const finder f(query);
    textoffset start = 0, length = 0;
    const lineplace from =
        placeof(lines, selectionspan(start, length) ? start + length : caretoffset());
    findstatus status = findstatus::found;
    auto place = f.forward(lines, from.line, from.at, lines.Count());
    if (!place && wrap) {
        // Up to the end of the line it began on: an occurrence there begins before it began.
        place = f.forward(lines, 0, 0, from.line + 1);
        status = findstatus::wrapped;
    }
    if (!place) return findstatus::none;
    hidecaret();
    cancelselection();
    selectfound(place->line, place->at, f.length());
    showcaret();
    return status;
}

tm::findstatus tm::findprevious(const findquery& query, bool wrap) {
    const finder f(query);
    textoffset start = 0, length = 0;
    lineplace from = placeof(lines, selectionspan(start, length) ? start : caretoffset());
    if (from.line >= lines.Count()) from = {lines.Count() - 1, npos};
    findstatus status = findstatus::found;
    auto place = f.backward(lines, from.line, from.at, 0);
    if (!place && wrap) {
        place = f.backward(lines, lines.Count() - 1, npos, from.line);
        status = findstatus::wrapped;
    }
    if (!place) return findstatus::none;
    hidecaret();
    cancelselection();
    selectfound(place->line, place->at, f.length());
    showcaret();
    return status;
}

tm::findstatus tm::replacenext(const findquery& query, std::string_view with, bool wrap,
                               bool& replaced) {
    replaced = false;
    const finder f(query);
    textoffset start = 0, length = 0;
    if (!f.empty() && selectionspan(start, length)) {
        const lineplace at = placeof(lines, start);
        const std::string_view s = at.line < lines.Count() ? lines.view(at.line) : "";
        const std::size_t end = at.at + std::size_t(length), stop = at.at + f.length();
        if (end <= s.size() && stop <= end && f.at(s, at.at) &&
            allmarks(s.substr(stop, end - stop))) {
            hidecaret();
            cancelselection();
            const std::int32_t col = indexcol(s, std::int32_t(at.at));
            lines.Splice(at.line, at.at, f.length(), with);
            const std::string_view t = lines.view(at.line);
            setcursor(at.line, indexcol(t, std::int32_t(at.at + with.size())));
            redrawrange(at.line, at.line, col, leftcol + viscols + 1);
            showcaret();
            replaced = true;
        }
    }
    return findnext(query, wrap);
}

std::int64_t tm::replaceall(const findquery& query, std::string_view with, bool inselection) {
    const finder f(query);
    if (f.empty()) return 0;
    int first = 0, last = lines.Count() - 1;
    std::size_t from = 0, upto = npos;
    if (inselection) {
        textoffset start = 0, length = 0;
        if (!selectionspan(start, length)) return 0;
        const lineplace a = placeof(lines, start), b = placeof(lines, start + length);
        if (a.line >= lines.Count()) return 0;
        first = a.line;
        from = a.at;
        if (b.line < lines.Count()) last = b.line, upto = b.at;
    }
    auto span = [&](int i) { return std::pair{i == first ? from : 0, i == last ? upto : npos}; };

    if (with.size() > f.length()) {
        std::int64_t n = 0;
        lines.eachrun(first, [&](const TLineRun& run) {
            for (int k = 0; k < run.count && run.first + k <= last; ++k) {
                const auto [a, b] = span(run.first + k);
                for (std::size_t q = f.next(run.line(k), a, b); q != npos;
                     q = f.next(run.line(k), q + f.length(), b))
                    ++n;
            }
            return run.first + run.count <= last;
        });
        const std::int64_t grown = lines.TextLength() + n * std::int64_t(with.size() - f.length());
        if (grown > std::numeric_limits<textoffset>::max()) return -1;
    }

    hidecaret();
    std::int64_t count = 0;
    // The whole window is drawn again, the old selection with it.
    auto redraw = [this] {
        selactive = false;
        setcursor(curline, curcol);
        form->Invalidate();
        showcaret();
    };
    try {
        lines.Rewrite(first, last, [&](int i, std::string_view s, std::string& out) {
            const auto [a, b] = span(i);
            const std::size_t n = f.replace(s, a, b, with, out);
            count += std::int64_t(n);
            return n > 0;
        });
    } catch (...) {
        redraw(); // what was replaced before the failure stays replaced
        throw;
    }
    if (count > 0)
        redraw();
    else
        showcaret();
    return count;
}

} // namespace kanokpad
