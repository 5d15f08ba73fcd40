// The letter-group bar: its cells and their marking, the hover rule that opens a group in the
// popup, its placement under the main window, and keys handed to the main window.
#include "palette/Umouse.h"
#include "data/chartables.h"
#include "palette/Umouseb.h"
#include "palette/palettehost.h"

namespace kanokpad {

namespace {
constexpr TColor fixedline = clBlack, plainline = rgb(192, 192, 192);
constexpr int colstep = TStringGrid::DefaultColWidth + TStringGrid::GridLineWidth;
} // namespace

// ===== the grid =====

TStringGrid::TStringGrid(palettewindow& window)
    : Color(window.Color(palettecolor::menu)), FixedColor(Color), window(window),
      highlight(window.Color(palettecolor::highlight)),
      highlighttext(window.Color(palettecolor::highlighttext)),
      bevellight(window.Color(palettecolor::light)),
      bevelshadow(window.Color(palettecolor::shadow)) {
    Font.Name = "Fixedsys";
    Font.Height = -12;
    Font.Color = clBlack;
}

std::string& TStringGrid::Cells(int col, int) {
    return cells[std::size_t(col)];
}

void TStringGrid::SetFixedCols(int col) {
    fixedcols = col;
    window.Repaint();
}

// A grid line belongs to the cell before it.
void TStringGrid::MouseToCell(int x, int y, int& col, int& row) const {
    col = x >= 0 && x < ColCount * colstep ? x / colstep : -1;
    row = y >= 0 && y < RowCount * (DefaultRowHeight + GridLineWidth) ? 0 : -1;
}

const TBitmap& TStringGrid::Paint(int width, int height) {
    backing.SetSize(width, height, Color);
    backing.Canvas().fonts = &window.Fonts();
    for (int col = 0; col < ColCount; ++col) drawcell(backing.Canvas(), col);
    return backing;
}

void TStringGrid::drawcell(TCanvas& canvas, int col) {
    int left = col * colstep, right = left + DefaultColWidth, bottom = DefaultRowHeight;
    bool fixed = col < fixedcols, current = col == fixedcols;
    canvas.Brush.Color = current ? highlight : fixed ? FixedColor : Color;
    canvas.FillRect(TRect{left, 0, right, bottom});
    if (fixed) { // raised
        canvas.Brush.Color = bevellight;
        canvas.FillRect(TRect{left, 0, right, 1});
        canvas.FillRect(TRect{left, 0, left + 1, bottom});
        canvas.Brush.Color = bevelshadow;
        canvas.FillRect(TRect{left, bottom - 1, right, bottom});
        canvas.FillRect(TRect{right - 1, 0, right, bottom});
    }
    // The last cell's label is the character of code 0, which has nothing to show.
    const std::string& label = cells[std::size_t(col)];
    if (!label.empty() && static_cast<unsigned char>(label[0]) >= 0x20) {
        canvas.Brush.Color = current ? highlight : fixed ? FixedColor : Color;
        canvas.Font = Font;
        if (current) canvas.Font.Color = highlighttext;
        canvas.TextOut(left + 2, 2, label);
    }
    canvas.Brush.Color = fixed ? fixedline : plainline;
    canvas.FillRect(TRect{right, 0, right + GridLineWidth, bottom + GridLineWidth});
    canvas.FillRect(TRect{left, bottom, right, bottom + GridLineWidth});
}

// ===== the bar =====

// A tool window, as the popup is: it stays out of the taskbar and does not keep the program
// running once the main window closes.
TFmouse::TFmouse(palettehost& zaderuze, Tfmouseb& fmouseb)
    : zaderuze(zaderuze), fmouseb(fmouseb),
      form(makepalettewindow(palettestyle::titled, "Fmouse",
                             "MOUSEINPUT - select a Thai letter and click to type at the cursor",
                             events())),
      StringGrid1(std::make_unique<TStringGrid>(*form)) {
    form->SetClientSize(550, 23);
    StringGrid1->OnMouseMove = [this](TShiftState shift, int x, int y) {
        StringGrid1MouseMove(shift, x, y);
    };
    fmouseb.Fmouse = this;
    FormCreate();
}

// The grid covers the client area, so the window's pointer is the grid's.
paletteevents TFmouse::events() {
    paletteevents e;
    e.onpaint = [this](int width, int height) -> const TBitmap& {
        return StringGrid1->Paint(width, height);
    };
    e.onmousemove = [this](TShiftState shift, int x, int y) {
        if (StringGrid1->OnMouseMove) StringGrid1->OnMouseMove(shift, x, y);
    };
    e.onkeydown = [this](TKey& key, TShiftState shift) { FormKeyDown(key, shift); };
    e.onkeypress = [this](char& key) { FormKeyPress(key); };
    e.onactivate = [this] { FormActivate(); };
    e.onclose = [this] { closed(); };
    e.buttons = [this] { return buttons(); };
    // Opens the group, as pointing at the cell does.
    e.press = [this](int k) {
        if (StringGrid1->OnMouseMove)
            StringGrid1->OnMouseMove(TShiftState(), colstep * k + TStringGrid::DefaultColWidth / 2,
                                     TStringGrid::DefaultRowHeight / 2);
    };
    return e;
}

// A cell for each letter group; the last cell has none.
std::vector<palettebutton> TFmouse::buttons() const {
    std::vector<palettebutton> out;
    for (int k = 0; k < TStringGrid::ColCount - 1; ++k) {
        const char label = StringGrid1->Cells(k, 0)[0];
        out.push_back({TRect{colstep * k, 0, colstep * k + TStringGrid::DefaultColWidth,
                             TStringGrid::DefaultRowHeight},
                       std::string(LetterGroups[label]), std::string("group ") + label});
    }
    return out;
}

void TFmouse::FormCreate() {
    StringGrid1->Cells(0, 0) = "#";
    for (int i = 1; i <= 22; ++i) StringGrid1->Cells(i, 0) = std::string(1, char(64 + i));
    for (int i = 23; i <= 25; ++i) StringGrid1->Cells(i, 0) = std::string(1, char(65 + i));
    StringGrid1->Cells(restcol, 0) = std::string(1, '\0');
    StringGrid1->SetFixedCols(restcol);
}

// Placed each time it is shown; showing a shown bar only makes it active.
void TFmouse::Show() {
    if (!form->Visible()) FormShow();
    form->Show();
}

void TFmouse::Close() {
    form->Close();
}

void TFmouse::FormShow() {
    form->SetClientSize(550, 23);
    form->Move(zaderuze.paletteplace());
}

void TFmouse::FormActivate() {
    fmouseb.Close();
    StringGrid1->SetFixedCols(restcol);
}

void TFmouse::FormClose() {
    fmouseb.Close();
}

void TFmouse::FormKeyDown(TKey& key, TShiftState shift) {
    zaderuze.FormKeyDown(key, shift);
}

void TFmouse::FormKeyPress(char& key) {
    zaderuze.FormKeyPress(key);
}

// The upper bounds are inclusive: the pixel right of the bar and the grid line below the
// row still count.
void TFmouse::StringGrid1MouseMove(TShiftState, int x, int y) {
    if (x < 0 || y < 0 || x > StringGrid1->Width || y > TStringGrid::DefaultRowHeight) return;
    int col, row;
    StringGrid1->MouseToCell(x, y, col, row);
    showgroup(col, row);
}

// An open popup moves to its new cell rather than closing and opening again: on X, where the
// keyboard focus of a closed window goes is up to the window manager, and decided later, so
// the bar could become active after the popup reopened and, by its activation, close it.
void TFmouse::showgroup(int col, int row) {
    char label = StringGrid1->Cells(col, row)[0];
    if (col == StringGrid1->FixedCols()) return;
    StringGrid1->SetFixedCols(col);
    group = LetterGroups[label];
    if (group.empty()) { // the last cell: no group, as at rest
        closepopup();
        return;
    }
    palettewindow& popup = fmouseb.window();
    int width = Tfmouseb::slotw * int(group.size()) + 2;
    popup.SetClientSize(width, Tfmouseb::clientheight);
    const TRect bar = form->Frame();
    int left = colstep * col + bar.Left + 4;
    // Its right edge at most 4 pixels short of the bar's; its left edge is not held.
    int overflow = width + left - bar.Left - bar.Width() + 4;
    if (overflow > 0) left -= overflow;
    popup.Move(TPoint{left, bar.Bottom});
    popup.Repaint();
    fmouseb.Show();
}

// The classic desktop hands the focus of a closed window to the next one; X leaves that to a
// window manager, if there is one. The bar takes it back itself.
void TFmouse::closepopup() {
    bool hadfocus = fmouseb.window().Active();
    fmouseb.Close();
    if (hadfocus) form->Activate();
}

// The main window takes the keyboard back from the palette, as closepopup explains.
void TFmouse::closed() {
    bool hadfocus = form->Active() || fmouseb.window().Active();
    FormClose();
    if (hadfocus) zaderuze.takekeyboard();
}

} // namespace kanokpad
