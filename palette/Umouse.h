// The letter-group bar of the mouse palette: one row of labelled cells; pointing at a cell
// opens its letter group in the character popup.
#pragma once
#include "palette/palettewindow.h"
#include "platform/graphics.h"
#include "platform/keys.h"
#include <array>
#include <functional>
#include <memory>
#include <string>

namespace kanokpad {

class palettehost;
class Tfmouseb;

// A one-row grid of text cells as the bar needs it. The cells left of FixedCols are fixed
// cells, the cell at FixedCols is the current cell, drawn in the highlight colour, and the
// cells right of it are plain. It covers the top of the window it is in, which it draws.
class TStringGrid {
  public:
    static constexpr int ColCount = 27, RowCount = 1;
    static constexpr int DefaultColWidth = 20, DefaultRowHeight = 20, GridLineWidth = 1;

    // The menu colour and the highlight are the desktop's own.
    explicit TStringGrid(palettewindow& window);

    std::string& Cells(int col, int row);
    int FixedCols() const { return fixedcols; }
    void SetFixedCols(int col);
    // The cell under a point; -1 for a point beside every cell.
    void MouseToCell(int x, int y, int& col, int& row) const;
    // The cells drawn on a bitmap of the window's client size.
    const TBitmap& Paint(int width, int height);

    int Width = 550, Height = 25;
    TColor Color, FixedColor;
    TFont Font;
    std::function<void(TShiftState shift, int x, int y)> OnMouseMove;

  private:
    void drawcell(TCanvas& canvas, int col);
    palettewindow& window;
    std::array<std::string, ColCount> cells;
    int fixedcols = 0;
    TColor highlight, highlighttext, bevellight, bevelshadow;
    TBitmap backing;
};

class TFmouse {
    palettehost& zaderuze;
    Tfmouseb& fmouseb;
    // Made before the grid, which draws in it.
    std::unique_ptr<palettewindow> form;

  public:
    // Made after the popup, which shows this bar's group.
    TFmouse(palettehost& zaderuze, Tfmouseb& fmouseb);

    std::unique_ptr<TStringGrid> StringGrid1;
    // The codes of the group opened last.
    std::string group;

    // Shown and made the active window; Close hides it.
    void Show();
    void Close();
    bool isVisible() const { return form->Visible(); }
    palettewindow& window() { return *form; }

    // ---- handlers ----
    void FormCreate();
    void FormShow();
    void FormActivate();
    void FormClose();
    void FormKeyDown(TKey& key, TShiftState shift);
    void FormKeyPress(char& key);
    void StringGrid1MouseMove(TShiftState shift, int x, int y);

  private:
    static constexpr int restcol = 26; // marked at rest: the last cell, which has no group
    paletteevents events();
    void showgroup(int col, int row);
    void closepopup();
    void closed();
    std::vector<palettebutton> buttons() const;
};

} // namespace kanokpad
