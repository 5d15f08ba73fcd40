// A test window that scrolls its pixels the way the text surface does (at once, with the band
// they uncover repainted later), and the check that the screen then shows what a full repaint
// would show: the cells that an operation forgot to redraw, or drew wrongly.
#pragma once
#include "engine/thaimemo.h"
#include "testwindow.h"
#include <algorithm>
#include <cstring>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace kanokpad::testing {

class screencheck {
  public:
    screencheck(testwindow& window, tm& memo) : window(window), memo(memo) {
        window.horz.OnScroll = [this](int d) { scrolled(d, false); };
        window.vert.OnScroll = [this](int d) { scrolled(d, true); };
    }
    screencheck(const screencheck&) = delete;
    screencheck& operator=(const screencheck&) = delete;

    // A full repaint, as after a load.
    void repaint() {
        window.backing.SetSize(window.ClientWidth(), window.ClientHeight());
        memo.paint();
        bands.clear();
        invalidations = window.invalidations;
    }

    // "row,col" of every visible cell (the partly visible ones too) whose pixels differ from a
    // repaint of the whole view, once the paints the window has been asked for are done;
    // empty when the screen is right. Rows that skip(row) names are not compared.
    std::string stalecells(const std::function<bool(int)>& skip = {}) {
        settle();
        const TBitmap shown = window.backing;
        repaint();
        const TBitmap& now = window.backing;
        const std::size_t count = std::size_t(now.Width()) * std::size_t(now.Height());
        if (count == 0 || std::memcmp(shown.bits(), now.bits(), count * 4) == 0) return {};
        std::ostringstream out;
        for (int y0 = 0; y0 < now.Height(); y0 += memo.lineh)
            if (!skip || !skip(y0 / memo.lineh))
                for (int x0 = 0; x0 < now.Width(); x0 += memo.cellw)
                    if (!samecell(shown, x0, y0))
                        out << y0 / memo.lineh << ',' << x0 / memo.cellw << ' ';
        window.backing = shown;
        return out.str();
    }

  private:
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
    // The paint events that would come next: the whole client area once the engine asked
    // for it, the uncovered bands otherwise.
    void settle() {
        if (window.invalidations != invalidations) {
            repaint();
            return;
        }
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

    testwindow& window;
    tm& memo;
    std::vector<TRect> bands;
    int invalidations = 0;
};

} // namespace kanokpad::testing
