// The letter-group bar: its cells and their marking, the hover rule that opens a group in the
// popup, its placement under the main window, and keys handed to the main window.
#include "palette/Umouse.h"
#include "data/chartables.h"
#include "palette/Umouseb.h"
#include "palette/palettehost.h"
#include "platform/qt/keymap.h"
#include <QCloseEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace kanokpad {

namespace {
TColor tcolor(const QColor& c) {
    return rgb(c.red(), c.green(), c.blue());
}
constexpr TColor fixedline = clBlack, plainline = rgb(192, 192, 192);
constexpr int colstep = TStringGrid::DefaultColWidth + TStringGrid::GridLineWidth;
} // namespace

// ===== the grid =====

// The menu colour and the highlight are the desktop's own.
TStringGrid::TStringGrid(QWidget* parent) : QWidget(parent) {
    setObjectName("StringGrid1");
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    const QPalette& p = palette();
    Color = FixedColor = tcolor(p.color(QPalette::Window));
    highlight = tcolor(p.color(QPalette::Highlight));
    highlighttext = tcolor(p.color(QPalette::HighlightedText));
    bevellight = tcolor(p.color(QPalette::Light));
    bevelshadow = tcolor(p.color(QPalette::Dark));
    Font.Name = "Fixedsys";
    Font.Height = -12;
    Font.Color = clBlack;
}

std::string& TStringGrid::Cells(int col, int) {
    return cells[std::size_t(col)];
}

void TStringGrid::SetFixedCols(int col) {
    fixedcols = col;
    update();
}

// A grid line belongs to the cell before it.
void TStringGrid::MouseToCell(int x, int y, int& col, int& row) const {
    col = x >= 0 && x < ColCount * colstep ? x / colstep : -1;
    row = y >= 0 && y < RowCount * (DefaultRowHeight + GridLineWidth) ? 0 : -1;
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

void TStringGrid::paintEvent(QPaintEvent*) {
    backing.SetSize(width(), height(), Color);
    backing.Canvas().fonts = &fonts;
    for (int col = 0; col < ColCount; ++col) drawcell(backing.Canvas(), col);
    QImage image(reinterpret_cast<const uchar*>(backing.bits()), backing.Width(), backing.Height(),
                 backing.Width() * 4, QImage::Format_RGB32);
    QPainter(this).drawImage(0, 0, image);
}

void TStringGrid::mouseMoveEvent(QMouseEvent* event) {
    QPoint p = event->position().toPoint();
    if (OnMouseMove) OnMouseMove(shiftstate(event->modifiers(), event->buttons()), p.x(), p.y());
}

// ===== the bar =====

// A tool window, as the popup is: it stays out of the taskbar and does not keep the program
// running once the main window closes.
TFmouse::TFmouse(palettehost& zaderuze, Tfmouseb& fmouseb)
    : QWidget(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                           Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      zaderuze(zaderuze), fmouseb(fmouseb) {
    setObjectName("Fmouse");
    setWindowTitle(
        QStringLiteral("MOUSEINPUT - select a Thai letter and click to type at the cursor"));
    setFocusPolicy(Qt::StrongFocus);
    setFixedSize(550, 23);
    StringGrid1 = new TStringGrid(this);
    StringGrid1->setGeometry(0, 0, 550, 25);
    StringGrid1->OnMouseMove = [this](TShiftState shift, int x, int y) {
        StringGrid1MouseMove(shift, x, y);
    };
    fmouseb.Fmouse = this;
    FormCreate();
}

void TFmouse::FormCreate() {
    StringGrid1->Cells(0, 0) = "#";
    for (int i = 1; i <= 22; ++i) StringGrid1->Cells(i, 0) = std::string(1, char(64 + i));
    for (int i = 23; i <= 25; ++i) StringGrid1->Cells(i, 0) = std::string(1, char(65 + i));
    StringGrid1->Cells(restcol, 0) = std::string(1, '\0');
    StringGrid1->SetFixedCols(restcol);
}

void TFmouse::Show() {
    show();
    activateWindow();
}

void TFmouse::Close() {
    close();
}

void TFmouse::FormShow() {
    setFixedSize(550, 23);
    const TPoint at = zaderuze.paletteplace();
    move(at.x, at.y);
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
    if (x < 0 || y < 0 || x > StringGrid1->width() || y > TStringGrid::DefaultRowHeight) return;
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
    int width = Tfmouseb::slotw * int(group.size()) + 2;
    fmouseb.setFixedSize(width, Tfmouseb::clientheight);
    QRect bar = frameGeometry();
    int left = colstep * col + bar.x() + 4;
    // Its right edge at most 4 pixels short of the bar's; its left edge is not held.
    int overflow = width + left - bar.x() - bar.width() + 4;
    if (overflow > 0) left -= overflow;
    fmouseb.move(left, bar.y() + bar.height());
    fmouseb.update();
    fmouseb.Show();
}

// The classic desktop hands the focus of a closed window to the next one; X leaves that to a
// window manager, if there is one. The bar takes it back itself.
void TFmouse::closepopup() {
    bool hadfocus = fmouseb.isActiveWindow();
    fmouseb.Close();
    if (hadfocus) activateWindow();
}

bool TFmouse::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) FormActivate();
    return QWidget::event(event);
}

void TFmouse::showEvent(QShowEvent* event) {
    if (!event->spontaneous()) FormShow();
    QWidget::showEvent(event);
}

// The main window takes the keyboard back from the palette, as closepopup explains.
void TFmouse::closeEvent(QCloseEvent* event) {
    bool hadfocus = isActiveWindow() || fmouseb.isActiveWindow();
    FormClose();
    event->accept();
    if (hadfocus) zaderuze.takekeyboard();
}

// To the main window's handlers; no key-up is passed on, so Tab does nothing here.
void TFmouse::keyPressEvent(QKeyEvent* event) {
    TKey key = virtualkey(event);
    FormKeyDown(key, shiftstate(event->modifiers()));
    for (char ch : typedbytes(event)) FormKeyPress(ch);
}

} // namespace kanokpad
