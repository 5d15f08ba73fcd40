// Line editing: splitting, deleting and inserting lines, Backspace and Delete. Each changes
// the caret line or its neighbours directly and redraws only the rows that changed.
#include "data/chartables.h"
#include "engine/thaimemo.h"

namespace kanokpad {

void tm::lineop(TKey key) {
    editstep step(*this);
    if (curline >= lines.Count()) return;
    // From the caret row to the bottom, the partly visible last row and column included.
    auto redrawbelow = [this] { drawlines(curline - topline, vislines, 0, viscols); };
    switch (key) {
    case vk::Return: {
        const std::string_view s = lines.view(curline);
        const std::size_t i = std::size_t(colindex(s, curcol).v);
        if (i > s.size()) {
            lines.Insert(curline + 1, "");
        } else {
            // Spaces before the split point go; those after it stay with the new line.
            std::size_t head = i - 1;
            while (head > 0 && static_cast<unsigned char>(s[head - 1]) <= 0x20) --head;
            lines.Insert(curline + 1, s.substr(i - 1));
            lines.Splice(curline, head, std::string_view::npos, {});
        }
        redrawbelow();
        setcursor(curline + 1, displaycol(0));
        redrawbelow();
        break;
    }
    case vk::Delete:
    case 'Y':
        lines.Delete(curline);
        if (lines.Count() == 0) lines.Add("");
        redrawbelow();
        break;
    case 'N':
        lines.Insert(curline, "");
        redrawbelow();
        break;
    default:
        break;
    }
}

void tm::backspace() {
    editstep step(*this, stepkind::backspace);
    if (curline >= lines.Count()) return;
    if (curcol > displaycol(0)) {
        if (curcol == leftcol)
            setcursor(curline, curcol - 1);
        else
            --curcol;
        // The base and the marks stacked on it go together.
        const std::string_view s = lines.view(curline);
        const std::size_t i = std::size_t(colindex(s, curcol).v);
        std::size_t count = 0;
        if (i <= s.size()) {
            count = 1;
            while (count < 3 && i - 1 + count < s.size() && iszerowidth(s[i - 1 + count])) ++count;
        }
        lines.Splice(curline, i - 1, count, {});
        drawlines(curline - topline, curline - topline, curcol - leftcol, viscols);
        showcaret();
        return;
    }
    if (curline == 0 ||
        std::size_t(lines.length(curline - 1)) + std::size_t(lines.length(curline)) >
            std::size_t(linelimit))
        return;
    std::string t = lines[curline];
    lineop(vk::Delete);
    const displaycol c = linecols(curline - 1);
    setcursor(curline - 1, c);
    lines.Put(curline, lines[curline] + t);
    drawlines(curline - topline, curline - topline, c - leftcol, viscols);
}

void tm::deletechar() {
    if (selactive) {
        deleteselection();
        return;
    }
    editstep step(*this, stepkind::deletion);
    if (curline >= lines.Count()) return;
    const std::string_view s = lines.view(curline);
    // The last byte of the caret's cell: its top mark when marks are stacked on it.
    const std::size_t i = std::size_t((colindex(s, curcol + 1) - 1).v);
    if (i > s.size()) return;
    const char b = s[i - 1];
    lines.Splice(curline, i - 1, 1, {});
    const std::int32_t row = curline - topline, col = curcol - leftcol;
    drawlines(row, row, col, iszerowidth(b) ? col : viscols);
}

} // namespace kanokpad
