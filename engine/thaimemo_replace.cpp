// Find and replace with a typed query: the next or previous occurrence selected as search
// selects it, with a pass from the other end when asked, and replacement of one occurrence or
// of all of them in one change of the lines.
#include "data/chartables.h"
#include "engine/findreplace.h"
#include "engine/thaimemo.h"
#include <algorithm>
#include <optional>
#include <vector>

namespace kanokpad {

namespace {

constexpr std::size_t npos = std::string_view::npos;

bool allmarks(std::string_view s) {
    return std::all_of(s.begin(), s.end(), iszerowidth);
}

// The line and byte of a text offset; bytes past a line's end stand for its CR and LF.
lineplace placeof(const TStringList& lines, textoffset off) {
    const int line = lineat(lines, off);
    if (line >= lines.Count()) return {line, 0};
    return {line, std::size_t(off - linestart(lines, line))};
}

} // namespace

// Where a find ends: the occurrence selected, or nothing changed when there is none.
tm::findstatus tm::selectoccurrence(const std::optional<lineplace>& place, std::size_t length,
                                    findstatus status) {
    if (!place) return findstatus::none;
    hidecaret();
    cancelselection();
    selectfound(place->line, place->at, length);
    showcaret();
    return status;
}

tm::findstatus tm::findnext(const findquery& query, bool wrap) {
    awaitall();
    const finder f(query);
    textoffset start;
    std::int32_t length = 0;
    const lineplace from =
        placeof(lines, selectionspan(start, length) ? start + length : caretoffset());
    findstatus status = findstatus::found;
    auto place = f.forward(lines, from.line, from.at, lines.Count());
    if (!place && wrap) {
        // Up to the end of the line it began on: an occurrence there begins before it began.
        place = f.forward(lines, 0, 0, from.line + 1);
        status = findstatus::wrapped;
    }
    return selectoccurrence(place, f.length(), status);
}

tm::findstatus tm::findprevious(const findquery& query, bool wrap) {
    awaitall();
    const finder f(query);
    textoffset start;
    std::int32_t length = 0;
    lineplace from = placeof(lines, selectionspan(start, length) ? start : caretoffset());
    if (from.line >= lines.Count()) from = {lines.Count() - 1, npos};
    findstatus status = findstatus::found;
    auto place = f.backward(lines, from.line, from.at, 0);
    if (!place && wrap) {
        place = f.backward(lines, lines.Count() - 1, npos, from.line);
        status = findstatus::wrapped;
    }
    return selectoccurrence(place, f.length(), status);
}

tm::findstatus tm::replacenext(const findquery& query, std::string_view with, bool wrap,
                               bool& replaced) {
    awaitall();
    replaced = false;
    editstep step(*this);
    const finder f(query);
    textoffset start;
    std::int32_t length = 0;
    if (!f.empty() && selectionspan(start, length)) {
        const lineplace at = placeof(lines, start);
        const std::string_view s = at.line < lines.Count() ? lines.view(at.line) : "";
        const std::size_t end = at.at + std::size_t(length), stop = at.at + f.length();
        if (end <= s.size() && stop <= end && f.at(s, at.at) &&
            allmarks(s.substr(stop, end - stop))) {
            hidecaret();
            cancelselection();
            const displaycol col = indexcol(s, bytecol(std::int32_t(at.at)));
            lines.Splice(at.line, at.at, f.length(), with);
            const std::string_view t = lines.view(at.line);
            setcursor(at.line, indexcol(t, bytecol(std::int32_t(at.at + with.size()))));
            redrawrange(at.line, at.line, col, leftcol + viscols + 1);
            showcaret();
            replaced = true;
        }
    }
    return findnext(query, wrap);
}

std::int64_t tm::replaceall(const findquery& query, std::string_view with, bool inselection) {
    awaitall();
    const finder f(query);
    if (f.empty()) return 0;
    int first = 0, last = lines.Count() - 1;
    std::size_t from = 0, upto = npos;
    if (inselection) {
        textoffset start;
        std::int32_t length = 0;
        if (!selectionspan(start, length)) return 0;
        const lineplace a = placeof(lines, start), b = placeof(lines, start + length);
        if (a.line >= lines.Count()) return 0;
        first = a.line;
        from = a.at;
        if (b.line < lines.Count()) last = b.line, upto = b.at;
    }
    std::vector<std::size_t> starts;
    auto occurrences = [&](int i, std::string_view s) {
        starts.clear();
        f.occurrences(s, i == first ? from : 0, i == last ? upto : npos, starts);
        return starts.size();
    };
    if (with.size() > f.length()) {
        std::int64_t n = 0;
        lines.eachrun(first, [&](const TLineRun& run) {
            for (int k = 0; k < run.count && run.first + k <= last; ++k)
                n += std::int64_t(occurrences(run.first + k, run.line(k)));
            return run.first + run.count <= last;
        });
        const std::int64_t grown = lines.TextLength() + n * std::int64_t(with.size() - f.length());
        if (grown > maxtext) return -1;
    }

    // One step of the history and one change report. A replacement is never itself
    // replaced, and whole words are those of the line before its replacements.
    editstep step(*this);
    hidecaret();
    std::int64_t count = 0;
    try {
        lines.SpliceEach(first, last,
                         [&](int i, std::string_view s, std::vector<TLineSplice>& splices) {
                             for (std::size_t k = 0, n = occurrences(i, s); k < n; ++k)
                                 splices.push_back({starts[k], f.length(), with});
                             count += std::int64_t(splices.size());
                         });
    } catch (...) {
        // What was replaced before the failure stays replaced, and is shown.
        selactive = false;
        form->Surface().Invalidate();
        showcaret();
        throw;
    }
    if (count > 0) {
        // The whole window is drawn again, the old selection with it.
        selactive = false;
        setcursor(curline, curcol);
        form->Surface().Invalidate();
    }
    showcaret();
    return count;
}

} // namespace kanokpad
