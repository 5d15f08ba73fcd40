// Drawing the document: glyphs from the sheet with their stacked marks, blocks of cells with
// the selection, the two range operations editing uses, and the paint handler.
#include "data/chartables.h"
#include "engine/thaimemo.h"
#include <algorithm>

namespace kanokpad {

TRect tm::glyphrect(unsigned char code) {
    int i = code >= 0xA0 ? code - 0xA0 : 0; // the space uses the blank cell of 0xA0
    int left = (i % 16) * 12, top = (i / 16) * 17 + 1;
    int rows = ZeroWidthMarks.contains(code) ? 5 : 16;
    return TRect{left, top, left + 12, top + rows};
}

namespace {
bool isuppermark(unsigned char b) {
    return b == 0xD1 || (b >= 0xD4 && b <= 0xD7) || b == 0xE7;
}
} // namespace

// The contents of one cell by the cell rule, on a background already filled: a glyph-sheet
// byte with every mark that stacks onto it, or one byte drawn with the font. p is 0-based.
std::size_t tm::drawcell(TCanvas& canvas, std::string_view s, std::size_t p, int x, int y) {
    if (p >= s.size()) return p;
    auto b = static_cast<unsigned char>(s[p]);
    if (!GlyphChars.contains(b)) {
        char shown = b == 0x09 ? char(0x7F) : char(b);
        canvas.TextOut(x + textdx, y + baseoff, std::string_view(&shown, 1));
        return p + 1;
    }
    int d = baseoff;
    for (;;) {
        int h = ZeroWidthMarks.contains(b) ? markh : glyphh;
        canvas.CopyRect(TRect{x, y + d, x + cellw, y + d + h}, picture.Canvas(), glyphrect(b));
        ++p;
        if (p >= s.size()) break;
        b = static_cast<unsigned char>(s[p]);
        int next = isuppermark(b)            ? upperoff
                   : BelowVowels.contains(b) ? loweroff
                   : ToneMarks.contains(b)   ? (d == upperoff ? toptoneoff : upperoff)
                                             : baseoff;
        if (next == baseoff) break;
        d = next;
    }
    return p;
}

// A run of cells of one background, the same pixels as filling and drawing cell by cell.
// Filling is the costly part of a large repaint, so a base glyph copied over its band is
// not filled beneath first: it covers that band whole. Cells that AND their ink onto the
// background need all of it.
std::size_t tm::drawrun(TCanvas& canvas, std::string_view s, std::size_t p, int left, int right,
                        int y, bool anded) {
    if (anded) {
        canvas.FillRect(TRect{left, y, right, y + lineh});
    } else {
        canvas.FillRect(TRect{left, y, right, y + baseoff});
        canvas.FillRect(TRect{left, y + baseoff + glyphh, right, y + lineh});
    }
    for (int x = left; x < right; x += cellw) {
        if (!anded) {
            bool glyph = p < s.size() && GlyphChars.contains(static_cast<unsigned char>(s[p])) &&
                         !iszerowidth(s[p]);
            if (p >= s.size()) { // the rest of the run is past the line's end
                canvas.FillRect(TRect{x, y + baseoff, right, y + baseoff + glyphh});
                break;
            }
            if (!glyph) canvas.FillRect(TRect{x, y + baseoff, x + cellw, y + baseoff + glyphh});
        }
        p = drawcell(canvas, s, p, x, y);
    }
    return p;
}

void tm::drawlines(std::int32_t row1, std::int32_t row2, std::int32_t col1, std::int32_t col2) {
    std::int32_t l1 = 0, c1 = 0, l2 = 0, c2 = 0;
    if (selactive) {
        l1 = anchorline - topline, c1 = anchorcol - leftcol;
        l2 = endline - topline, c2 = endcol - leftcol;
        orderrange(l1, l2, c1, c2);
    }
    auto cellselected = [&](std::int32_t r, std::int32_t c) {
        return selactive && (r > l1 || (r == l1 && c >= c1)) && (r < l2 || (r == l2 && c < c2));
    };
    TCanvas& canvas = form->Surface().Canvas();
    for (std::int32_t r = row1; r <= row2; ++r) {
        int y = originy + r * lineh;
        std::int32_t line = topline + r;
        std::string_view s =
            line >= 0 && line < lines.Count() ? lines.view(line) : std::string_view();
        std::size_t p = std::size_t(columnof(colindex(s, leftcol + col1)).v);
        for (std::int32_t c = col1; c <= col2;) {
            bool selected = cellselected(r, c);
            std::int32_t end = c;
            while (end < col2 && cellselected(r, end + 1) == selected) ++end;
            canvas.CopyMode = selected ? SRCAND : SRCCOPY;
            canvas.Brush.Color = selected ? selcolor : clWhite;
            p = drawrun(canvas, s, p, originx + c * cellw, originx + (end + 1) * cellw, y,
                        selected);
            c = end + 1;
        }
    }
    canvas.CopyMode = SRCCOPY;
    canvas.Brush.Color = clWhite;
}

void tm::redrawrange(std::int32_t line1, std::int32_t line2, displaycol col1, displaycol col2) {
    std::int32_t l1 = line1 - topline, l2 = line2 - topline;
    std::int32_t c1 = col1 - leftcol, c2 = col2 - leftcol;
    if (!orderrange(l1, l2, c1, c2)) return;
    if (l1 < 0) l1 = 0, c1 = 0;
    if (c1 < 0) c1 = 0;
    if (c2 > viscols + 1) c2 = viscols + 1;
    for (std::int32_t r = l1; r <= l2 && r <= vislines; ++r) {
        std::int32_t first = r == l1 ? c1 : 0;
        std::int32_t last = r == l2 ? c2 - 1 : viscols + 1;
        drawlines(r, r, first, last);
    }
}

void tm::highlightrange(std::int32_t line1, std::int32_t line2, displaycol col1, displaycol col2) {
    TBitmap colour(cellw, lineh, selcolor);
    TCanvas& canvas = form->Surface().Canvas();
    canvas.CopyMode = SRCAND;
    const TRect source{0, 0, cellw, lineh};
    // A range that starts above the view enters it on a row after its first line, where
    // every cell from the left edge on is selected.
    const bool above = topline > line1;
    std::int32_t c = above || col1 < leftcol ? 0 : col1 - leftcol;
    std::int32_t r = above ? 0 : line1 - topline;
    // Rows below the partly visible last one lie outside the client area, where drawing is
    // clipped away anyway; stopping there keeps a selection of the whole document cheap.
    for (; r <= line2 - topline && r <= vislines; ++r, c = 0) {
        std::int32_t last = r == line2 - topline ? col2 - leftcol - 1 : viscols;
        last = std::min(last, viscols);
        int y = originy + r * lineh;
        for (std::int32_t k = c; k <= last; ++k) {
            int x = originx + k * cellw;
            canvas.CopyRect(TRect{x, y, x + cellw, y + lineh}, colour.Canvas(), source);
        }
    }
    canvas.CopyMode = SRCCOPY;
}

void tm::paint() {
    auto& vert = form->Surface().VertScrollBar();
    auto& horz = form->Surface().HorzScrollBar();
    // The user may have scrolled to a place between cells: settle on whole cells first.
    if (vert.Position() % lineh != 0) {
        topline = vert.Position() / lineh;
        vert.SetPosition(topline * lineh);
        form->Surface().Invalidate();
        return;
    }
    if (horz.Position() % cellw != 0) {
        leftcol = displaycol(horz.Position() / cellw);
        horz.SetPosition(leftcol.v * cellw);
        form->Surface().Invalidate();
        return;
    }
    hidecaret();
    topline = vert.Position() / lineh;
    leftcol = displaycol(horz.Position() / cellw);
    TRect clip = form->Surface().Canvas().ClipRect();
    drawlines(clip.Top / lineh, clip.Bottom / lineh, clip.Left / cellw, clip.Right / cellw);
    showcaret();
}

} // namespace kanokpad
