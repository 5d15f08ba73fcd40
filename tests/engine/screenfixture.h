// An engine drawing the real glyph sheet on a window that scrolls its pixels the way the text
// surface does, with the check that the screen shows what a full repaint would show.
#pragma once
#include "enginefixture.h"
#include "fakefont.h"
#include "screencheck.h"
#include <string>
#include <vector>

namespace kanokpad::testing {

class screentest : public enginetest {
  protected:
    screentest() {
        window.Canvas().fonts = &font;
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
        memo.setcursor(line, displaycol(col));
        memo.showcaret();
    }
    // A selection from the anchor to the moving end, where the caret then stands.
    void select(int line1, int col1, int line2, int col2) {
        caret(line1, col1);
        memo.beginselection();
        memo.hidecaret();
        memo.setcursor(line2, displaycol(col2));
        memo.extendselection();
        memo.showcaret();
    }

    void repaint() { screen.repaint(); }
    std::string stalecells() { return screen.stalecells(); }

    FakeFont font;

  private:
    screencheck screen{window, memo};
};

} // namespace kanokpad::testing
