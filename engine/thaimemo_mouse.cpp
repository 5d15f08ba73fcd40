// The mouse on the text surface: caret placement, drag selection, and the right button's
// word selection and drag-copy.
#include "data/chartables.h"
#include "engine/thaimemo.h"
#include <algorithm>

namespace kanokpad {

namespace {
bool isword(char b) {
    return WordChars.contains(static_cast<unsigned char>(b));
}
// Only the left button or only the right one held.
bool onlyleft(TShiftState shift) {
    return shift.contains(ssLeft) && !shift.contains(ssRight);
}
bool onlyright(TShiftState shift) {
    return shift.contains(ssRight) && !shift.contains(ssLeft);
}
} // namespace

bool tm::pointtocursor(int x, int y) {
    // The view may have been scrolled past the lines in while they were being read.
    awaitlines(topline + vislines);
    hidecaret();
    // The caret is set without setcursor: it may land beyond a line's end or below the last
    // line, and the view never scrolls. A point outside the view, while a button is held,
    // lands on its nearest whole row and column.
    std::int32_t row = (y - originy) / lineh;
    if (row >= vislines) row = vislines - 1;
    if (row < 0) row = 0;
    std::int32_t col = (x - originx) / cellw;
    if (col >= viscols) col = viscols - 1;
    if (col < 0) col = 0;
    // When the window holds whole rows or columns exactly, the scroll bars reach one row and
    // one column further than the caret may go: a press there keeps to the caret's limits.
    curline = std::min(topline + row, lastcaretline());
    curcol = std::min(leftcol + col, lastcaretcol());
    return curline != anchorline || (curcol < anchorcol && curcol < endcol) ||
           (curcol > anchorcol && curcol > endcol);
}

void tm::mousedown(TMouseButton, TShiftState shift, int x, int y) {
    history.closegroup();
    hidecaret();
    cancelselection();
    pointtocursor(x, y);
    showcaret();
    if (!onlyright(shift) || curline >= lines.Count()) return;
    const std::string s = lines[curline];
    const bytecol at = columnof(colindex(s, curcol));
    if (at.v >= std::int32_t(s.size()) || !isword(s[std::size_t(at.v)])) return;
    hidecaret();
    // The word is the run of word characters around the byte under the pointer, bytes
    // [from, to); the marks stacked on its cells belong to it.
    std::size_t from = std::size_t(at.v), to = from + 1;
    while (from > 0 && isword(s[from - 1])) --from;
    curcol = indexcol(s, bytecol(std::int32_t(from)));
    beginselection();
    while (to < s.size() && isword(s[to])) ++to;
    curcol = indexcol(s, bytecol(std::int32_t(to)));
    extendselection();
    // A word that reaches past the last column the caret may stand on is selected whole,
    // and the caret stops at that column.
    curcol = std::min(curcol, lastcaretcol());
    if (selactive) {
        dragmove = true;
        form->Surface().SetCursor(crDrag);
    }
    showcaret();
}

void tm::mousemove(TShiftState shift, int x, int y) {
    if (!onlyleft(shift)) return;
    // The first move anchors at the caret, which the press placed under the pointer.
    if (!selactive) {
        beginselection();
        return;
    }
    pointtocursor(x, y);
    extendselection();
    showcaret();
}

void tm::mouseup(TMouseButton, TShiftState, int x, int y) {
    if (!dragmove || !selactive) return;
    dragmove = false;
    form->Surface().SetCursor(crIBeam);
    if (pointtocursor(x, y)) {
        // Dropped outside the word: a copy goes in at the release point, through the
        // clipboard, which keeps the word afterwards.
        form->Clipboard().SetAsText(selectedtext());
        paste();
        cancelselection();
    } else {
        curline = endline;
        curcol = std::min(endcol, lastcaretcol());
    }
    showcaret();
}

} // namespace kanokpad
