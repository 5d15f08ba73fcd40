// The one selection: a fixed anchor and a moving end, each kept as line and display column
// and as text offset; extending it repaints only the cells whose highlight changes.
#include "engine/thaimemo.h"
#include <algorithm>
#include <cstdlib>

namespace kanokpad {

void tm::caretplace(std::int32_t& line, displaycol& col) const {
    if (curline >= lines.Count()) {
        line = lines.Count();
        col = displaycol(0);
    } else {
        line = curline;
        col = std::min(curcol, linecols(curline));
    }
}

void tm::beginselection() {
    if (selactive) return;
    caretplace(anchorline, anchorcol);
    anchorpos = textpos(anchorline, anchorcol);
    endline = anchorline;
    endcol = anchorcol;
    endpos = anchorpos;
    selactive = true;
}

void tm::cancelselection() {
    if (!selactive) return;
    selactive = false;
    redrawrange(anchorline, endline, anchorcol, endcol);
}

void tm::extendselection() {
    if (!selactive) return;
    std::int32_t l = 0;
    displaycol c;
    caretplace(l, c);
    const textoffset n = textpos(l, c), a = anchorpos, e = endpos;
    selactive = false;
    if (n != e) {
        if (n < e && n < a && e > a) {
            redrawrange(anchorline, endline, anchorcol, endcol);
            highlightrange(l, anchorline, c, anchorcol);
        } else if (n < e && n < a) {
            highlightrange(l, endline, c, endcol);
        } else if (n > e && n > a && e < a) {
            redrawrange(endline, anchorline, endcol, anchorcol);
            highlightrange(anchorline, l, anchorcol, c);
        } else if (n > e && n > a) {
            highlightrange(endline, l, endcol, c);
        } else {
            redrawrange(l, endline, c, endcol);
        }
        endline = l;
        endcol = c;
        endpos = n;
    }
    selactive = true;
}

void tm::selectall() {
    awaitall();
    hidecaret();
    selactive = false;
    curline = lines.Count();
    curcol = displaycol(0);
    beginselection();
    setcursor(0, displaycol(0));
    extendselection();
    showcaret();
}

void tm::selectfound(std::int32_t line, std::size_t start, std::size_t length) {
    std::string_view s = lines.view(line);
    start = std::min(start, s.size());
    length = std::min(length, s.size() - start);
    curline = line;
    curcol = indexcol(s, bytecol(std::int32_t(start)));
    beginselection();
    // As wide as the found bytes: their marks take no column.
    const displaycol end = curcol + indexcol(s.substr(start), bytecol(std::int32_t(length))).v;
    setcursor(curline, end);
    // On a line longer than the caret may go, the caret stops at its last column; the
    // selection still covers all that was found.
    const displaycol caret = curcol;
    curcol = end;
    extendselection();
    curcol = caret;
}

std::string tm::selectedtext() const {
    if (!selactive) return {};
    std::int32_t l1 = anchorline, l2 = endline;
    displaycol c1 = anchorcol, c2 = endcol;
    if (!orderrange(l1, l2, c1, c2)) return {};
    if (l1 >= lines.Count()) return {};
    if (l2 == l1 + 1 && c2 == displaycol(0)) {
        l2 = l1;
        // Past the line's last column whatever its marks: the rest of the line.
        c2 = displaycol(lines.length(l1));
    }
    if (l1 != l2) return {};
    std::string_view s = lines.view(l1);
    std::size_t i1 = std::size_t(colindex(s, c1).v), i2 = std::size_t(colindex(s, c2).v);
    if (i1 > s.size() || i2 <= i1) return {};
    return std::string(s.substr(i1 - 1, i2 - i1));
}

bool tm::selectionspan(textoffset& start, std::int32_t& length) const {
    start = std::min(anchorpos, endpos);
    length = std::abs(endpos - anchorpos);
    return length > 0 && selactive;
}

} // namespace kanokpad
