// An engine drawing the real glyph sheet on a window that scrolls its pixels the way the text
// surface does, and a check that the screen shows what a full repaint would show: the cells
// that an editing operation forgot to redraw, or drew wrongly.
#pragma once
#include "data/chartables.h"
#include "enginefixture.h"
#include "fakefont.h"
#include <sstream>
#include <vector>

namespace kanokpad::testing {

class screentest : public enginetest {
  protected:
    screentest() {
        TBitmap sheet;
        sheet.loadpbm(glyphsheet_pbm, glyphsheet_pbm_size);
        memo.Assign(sheet);
        window.Canvas().fonts = &font;
        window.horz.OnScroll = [this](int d) { scrolled(d, false); };
        window.vert.OnScroll = [this](int d) { scrolled(d, true); };
        repaint();
    }

    // Replaces the document and shows it, as a load does.
    void load(const std::vector<std::string>& text) {
        memo.lines.BeginUpdate();
        memo.lines.Clear();
        for (const auto& s : text) memo.lines.Add(s);
        memo.lines.EndUpdate();
        memo.modified = false;
        memo.history.clear();
        repaint();
    }

    // Moves the caret as the keys do, erasing it first and drawing it after.
    void caret(int line, int col) {
        memo.hidecaret();
        memo.setcursor(line, col);
        memo.showcaret();
    }
    // A selection from the anchor to the moving end, where the caret then stands.
    void select(int line1, int col1, int line2, int col2) {
        caret(line1, col1);
        memo.beginselection();
        memo.hidecaret();
        memo.setcursor(line2, col2);
        memo.extendselection();
        memo.showcaret();
    }

    // A full repaint, as after a load.
    void repaint() {
        window.backing.SetSize(window.ClientWidth(), window.ClientHeight());
        memo.paint();
        bands.clear();
    }

    // "row,col" of every visible cell (the partly visible ones too) whose pixels differ from a
    // repaint of the whole view; empty when the screen is right.
    std::string stalecells() {
        settle();
        const TBitmap shown = window.backing;
        repaint();
        std::ostringstream out;
        const int w = window.backing.Width(), h = window.backing.Height();
        for (int y0 = 0; y0 < h; y0 += memo.lineh)
            for (int x0 = 0; x0 < w; x0 += memo.cellw)
                if (!samecell(shown, x0, y0))
                    out << y0 / memo.lineh << ',' << x0 / memo.cellw << ' ';
        window.backing = shown;
        return out.str();
    }

    FakeFont font;

  private:
    // The surface moves the pixels at once and repaints the band they uncover later.
    void scrolled(int delta, bool vertical) {
        const int w = window.backing.Width(), h = window.backing.Height();
        const int dx = vertical ? 0 : -delta, dy = vertical ? -delta : 0;
        window.backing.scroll(TRect{0, 0, w, h}, dx, dy);
        for (TRect& band : bands)
            band = TRect{band.Left + dx, band.Top + dy, band.Right + dx, band.Bottom + dy};
        if (vertical)
            bands.push_back(delta > 0 ? TRect{0, h - delta, w, h} : TRect{0, 0, w, -delta});
        else
            bands.push_back(delta > 0 ? TRect{w - delta, 0, w, h} : TRect{0, 0, -delta, h});
    }
    void settle() {
        TCanvas& canvas = window.Canvas();
        for (const TRect& band : bands) {
            canvas.setcliprect(band);
            memo.paint();
            canvas.resetclip();
        }
        bands.clear();
    }
    bool samecell(const TBitmap& shown, int x0, int y0) const {
        const TBitmap& now = window.backing;
        for (int y = y0; y < std::min(y0 + memo.lineh, now.Height()); ++y)
            for (int x = x0; x < std::min(x0 + memo.cellw, now.Width()); ++x)
                if (shown.pixel(x, y) != now.pixel(x, y)) return false;
        return true;
    }
    std::vector<TRect> bands;
};

} // namespace kanokpad::testing
