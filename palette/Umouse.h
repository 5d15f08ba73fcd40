// The letter-group bar of the mouse palette: one row of labelled cells; pointing at a cell
// opens its letter group in the character popup.
#pragma once
#include "platform/graphics.h"
#include "platform/keys.h"
#include "platform/qt/fonts.h"
#include <QWidget>
#include <array>
#include <functional>
#include <string>

namespace kanokpad {

class palettehost;
class Tfmouseb;

// A one-row grid of text cells as the bar needs it. The cells left of FixedCols are fixed
// cells, the cell at FixedCols is the current cell, drawn in the highlight colour, and the
// cells right of it are plain.
class TStringGrid : public QWidget {
    Q_OBJECT
  public:
    static constexpr int ColCount = 27, RowCount = 1;
    static constexpr int DefaultColWidth = 20, DefaultRowHeight = 20, GridLineWidth = 1;

    explicit TStringGrid(QWidget* parent);

    std::string& Cells(int col, int row);
    int FixedCols() const { return fixedcols; }
    void SetFixedCols(int col);
    // The cell under a point; -1 for a point beside every cell.
    void MouseToCell(int x, int y, int& col, int& row) const;

    TColor Color, FixedColor;
    TFont Font;
    std::function<void(TShiftState shift, int x, int y)> OnMouseMove;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

  private:
    void drawcell(TCanvas& canvas, int col);
    std::array<std::string, ColCount> cells;
    int fixedcols = 0;
    TColor highlight, highlighttext, bevellight, bevelshadow;
    TBitmap backing;
    qtfontrenderer fonts;
};

class TFmouse : public QWidget {
    Q_OBJECT
  public:
    // Made after the popup, which shows this bar's group.
    TFmouse(palettehost& zaderuze, Tfmouseb& fmouseb);

    TStringGrid* StringGrid1;
    // The codes of the group opened last.
    std::string group;

    // Shown and made the active window; Close hides it.
    void Show();
    void Close();

    // ---- handlers ----
    void FormCreate();
    void FormShow();
    void FormActivate();
    void FormClose();
    void FormKeyDown(TKey& key, TShiftState shift);
    void FormKeyPress(char& key);
    void StringGrid1MouseMove(TShiftState shift, int x, int y);

  protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool) override { return false; } // Tab is a key here

  private:
    static constexpr int restcol = 26; // marked at rest: the last cell, which has no group
    void showgroup(int col, int row);
    void closepopup();
    palettehost& zaderuze;
    Tfmouseb& fmouseb;
};

} // namespace kanokpad
