// Printing: the document or the selection laid out in the screen's cells on a page bitmap at
// screen resolution, one bitmap reused for every page and stretched onto the printer's page;
// the text is read from the document as the pages go, not copied first.
#include "data/chartables.h"
#include "engine/thaimemo.h"
#include <algorithm>
#include <functional>
#include <string>

namespace kanokpad {

namespace {
// a / b to the nearest whole number, a half going to the even neighbour; a >= 0, b > 0.
int roundhalfeven(int a, int b) {
    int q = a / b, twice = 2 * (a % b);
    if (twice > b || (twice == b && q % 2 == 1)) ++q;
    return q;
}
} // namespace

// The lines of a span of the document, as its text split again would give them, read where
// they lie: a print of 100 MB holds no copy of it. Printing lets messages through, so the
// document may change while the pages go out; just before it does, what is still to be
// printed is copied into printlines and read from there on.
class printsource {
  public:
    printsource(TStringList& lines, TStringList& copy, textoffset start, std::int32_t length)
        : lines(lines), copy(copy), hook(lines.OnChanging) {
        first = lineat(lines, start);
        from = std::size_t(start - linestart(lines, first));
        const textoffset end = start + length;
        const int last = lineat(lines, end);
        upto = std::size_t(end - linestart(lines, last));
        // A span that ends with a line break ends with that line.
        n = upto == 0 ? last - first : last - first + 1;
        if (upto == 0) upto = std::string_view::npos;
        copy.Clear();
        lines.OnChanging = [this] { keeprest(); };
    }
    ~printsource() { lines.OnChanging = hook; }
    printsource(const printsource&) = delete;
    printsource& operator=(const printsource&) = delete;

    int count() const { return n; }
    // Line i of the span; valid until the next call.
    std::string_view line(int i) {
        current = i;
        if (copied >= 0) return copy.view(i - copied);
        std::string_view s = lines.view(first + i);
        if (i == n - 1) s = s.substr(0, std::min(upto, s.size()));
        return i == 0 ? s.substr(std::min(from, s.size())) : s;
    }

  private:
    void keeprest() {
        if (copied >= 0) return;
        const int at = current;
        std::string rest;
        for (int i = at; i < n; ++i) (rest += line(i)) += "\r\n";
        copy.SetText(rest);
        copied = at;
    }

    TStringList& lines;
    TStringList& copy;
    std::function<void()> hook; // the document's own, back in place when the job ends
    int first = 0, n = 0, current = 0, copied = -1;
    std::size_t from = 0, upto = 0;
};

void tm::print(bool whole) {
    awaitall();
    textoffset start;
    std::int32_t length = 0;
    if (whole)
        length = std::int32_t(lines.TextLength());
    else if (!selectionspan(start, length))
        return;
    if (length == 0) return;
    // Handing the text back to the lines, as printing once did, leaves them as they are but
    // reports a change.
    if (lines.OnChange) lines.OnChange();

    printsource source(lines, printlines, start, length);
    TPrinter& printer = form->Printer();
    TBitmap page;
    printer.BeginDoc();
    const std::string caption = form->Caption();
    try {
        printpages(page, printer, source);
        if (printer.Printing()) printer.EndDoc();
    } catch (...) {
        // A job that failed half-way must not stay open: the next print could never begin.
        if (printer.Printing()) printer.Abort();
        form->SetCaption(caption);
        throw;
    }
    form->SetCaption(caption);
}

// A row holds as many cells as fit across the area and a page as many rows as fit down it;
// every line takes at least one row. A cell is a byte with the marks stacked onto it.
int tm::countpages(const TRect& area, printsource& source) const {
    const std::int64_t across = area.Width() / cellw, down = area.Height() / lineh;
    std::int64_t rows = 0;
    for (int i = 0; i < source.count(); ++i) {
        const std::string_view s = source.line(i);
        std::int64_t cells = 0;
        for (std::size_t p = 0; p < s.size(); ++cells) {
            const bool stacks = GlyphChars.contains(static_cast<unsigned char>(s[p++]));
            while (stacks && p < s.size() && iszerowidth(s[p])) ++p;
        }
        rows += std::max<std::int64_t>(1, (cells + across - 1) / across);
    }
    return int(std::max<std::int64_t>(1, (rows + down - 1) / down));
}

void tm::printpages(TBitmap& page, TPrinter& printer, printsource& source) {
    TCanvas& canvas = page.Canvas();
    canvas.CopyMode = SRCCOPY;
    canvas.Font = form->Surface().Canvas().Font;
    canvas.fonts = form->Surface().Canvas().fonts;
    int scale = roundhalfeven(printer.PixelsPerInch(), std::max(1, canvas.Font.PixelsPerInch));
    if (scale == 0) scale = 1;
    const int W = roundhalfeven(printer.PageWidth(), scale);
    const int H = roundhalfeven(printer.PageHeight(), scale);
    page.SetSize(W, H, clWhite);
    const TRect area{W / 10, H / 20, W - W / 20, H - H / 20};
    if (area.Height() < lineh || area.Width() < cellw) {
        form->ShowWarning("Paper too small. No printing");
        return;
    }
    printer.SetCellGrid(area.Left, area.Top, cellw, lineh);
    printtotal = countpages(area, source);

    int x = area.Left, y = area.Top;
    // Set when a page has just gone out: the next printer page is begun only once something
    // goes on it, so a text that fills its last page exactly leaves no empty page behind.
    bool pagesent = false;
    auto sendpage = [&] {
        y = area.Top;
        form->SetCaption("Printing page " + std::to_string(printer.PageNumber()) +
                         " - ESC to break");
        if (printer.Printing()) printer.StretchDraw(TRect{0, 0, W * scale, H * scale}, page);
        canvas.CopyMode = WHITENESS;
        canvas.CopyRect(area, canvas, area);
        canvas.CopyMode = SRCCOPY;
        pagesent = true;
    };
    auto advanceline = [&] {
        x = area.Left;
        y += lineh;
        if (y + lineh > area.Bottom) sendpage();
    };
    auto usepage = [&] {
        if (pagesent && printer.Printing()) printer.NewPage();
        pagesent = false;
    };

    for (int i = 0; i < source.count() && printer.Printing(); ++i) {
        usepage();
        const std::string_view s = source.line(i);
        for (std::size_t p = 0; p < s.size(); x += cellw) {
            if (x + cellw > area.Right) {
                advanceline();
                usepage();
            }
            const std::size_t from = p;
            p = drawcell(canvas, s, p, x, y);
            printer.CellText(x, y, s.substr(from, p - from));
        }
        form->ProcessMessages();
        advanceline();
    }
    if (!pagesent) sendpage();
}

} // namespace kanokpad
