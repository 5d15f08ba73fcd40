// Cell metrics, the visible extent, scrolling and the caret.
#include "engine/thaimemo.h"
#include <algorithm>
#include <cctype>

namespace kanokpad {

namespace {
bool isfixedsys(const std::string& name) {
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return lower == "fixedsys";
}
} // namespace

void tm::setmetrics() {
    const int z = zoom;
    TSurface& view = form->Surface();
    TCanvas& canvas = view.Canvas();
    canvas.Font = view.Font();
    textdx = isfixedsys(view.Font().Name) ? z : 2 * z;
    toptoneoff = 0;
    upperoff = 5 * z;
    baseoff = 10 * z;
    loweroff = 27 * z;
    cellw = 12 * z;
    glyphh = 16 * z;
    lineh = 32 * z;
    canvas.Font.Height = 16 * z;
    canvas.Pen.Width = z;
    markh = 5 * z;
    clientheight = view.ClientHeight();
    clientwidth = view.ClientWidth();
    vislines = std::max(1, clientheight / lineh);
    viscols = clientwidth / cellw;

    auto& horz = view.HorzScrollBar();
    horz.SetIncrement(cellw);
    horz.SetRange((viscols + 1024) * cellw);
    horz.SetPosition(cellw * leftcol.v);
    auto& vert = view.VertScrollBar();
    vert.SetIncrement(lineh);
    vert.SetRange((lines.Count() + vislines + 1) * lineh);
    vert.SetPosition(lineh * topline);
}

void tm::fontchanged() {
    setmetrics();
    // The view keeps its first line and column, but at the larger size fewer rows and columns
    // fit, so the caret is brought back within the limits that setcursor keeps.
    curline = std::min(curline, lastcaretline());
    curcol = std::min(curcol, lastcaretcol());
    form->Surface().Invalidate();
}

void tm::resize() {
    setmetrics();
    setcursor(curline, curcol);
}

void tm::setcursor(std::int32_t line, displaycol col) {
    // The caret and the view stay within the lines already in.
    awaitlines(line + vislines);
    line = std::clamp(line, 0, lastcaretline());
    col = std::clamp(col, displaycol(0), lastcaretcol());
    if (line < topline) topline = line;
    if (line > topline + vislines - 1) topline = line - vislines + 1;
    curline = line;
    if (col < leftcol) leftcol = col;
    if (col > leftcol + (viscols - 1)) leftcol = col - (viscols - 1);
    curcol = col;
    form->Surface().HorzScrollBar().SetPosition(cellw * leftcol.v);
    form->Surface().VertScrollBar().SetPosition(lineh * topline);
}

std::int32_t tm::lastcaretline() const {
    return std::max(0, lines.Count() + vislines - 1);
}

displaycol tm::lastcaretcol() const {
    return displaycol(std::max(0, viscols + 1022));
}

// Erased in the colour of the cell it stands on: selected or not, wherever the caret is
// against the selection (Tab, for one, moves it without dropping the selection).
void tm::hidecaret() {
    TCanvas& canvas = form->Surface().Canvas();
    std::int32_t l1 = anchorline, l2 = endline;
    displaycol c1 = anchorcol, c2 = endcol;
    const bool selected = selactive && orderrange(l1, l2, c1, c2) &&
                          (curline > l1 || (curline == l1 && curcol >= c1)) &&
                          (curline < l2 || (curline == l2 && curcol < c2));
    canvas.Pen.Color = selected ? selcolor : clWhite;
    drawcaret();
}

void tm::showcaret() {
    drawcaret();
    if (oncaretshown) oncaretshown();
}

TRect tm::caretrect() const {
    const int x = (curcol - leftcol) * cellw + originx;
    const int y = (curline - topline) * lineh + originy;
    return TRect{x, y, x + cellw, y + lineh};
}

// Underline below the base band in normal mode; a bar at the cell's left edge in Thai mode.
void tm::drawcaret() {
    const int z = zoom;
    TCanvas& canvas = form->Surface().Canvas();
    int x = (curcol - leftcol) * cellw + originx + z - 1;
    int y = (curline - topline) * lineh + loweroff - 1 + originy;
    canvas.MoveTo(x, y);
    if (thaikbd)
        canvas.LineTo(x, y - loweroff + 1);
    else
        canvas.LineTo(x + cellw - z, y);
    canvas.Pen.Color = clBlack;
}

} // namespace kanokpad
