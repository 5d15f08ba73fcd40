// The character popup of the mouse palette: the letter group opened last on the letter-group
// bar, its characters drawn side by side at twice their size; a click types one.
#pragma once
#include "platform/graphics.h"
#include "platform/keys.h"
#include <QWidget>

namespace kanokpad {

class palettehost;
class TFmouse;

class Tfmouseb : public QWidget {
    Q_OBJECT
  public:
    // Made before the bar; the bar introduces itself when it is made (its group is shown).
    explicit Tfmouseb(palettehost& zaderuze);

    TFmouse* Fmouse = nullptr;
    TColor Color = clWhite;

    // Each character takes a slot this wide; the popup is two pixels wider than its slots.
    static constexpr int slotw = 24;
    static constexpr int clientheight = 36;

    // Shown and made the active window, as a shown window is on the classic desktop.
    void Show();
    void Close();
    TCanvas& Canvas() { return backing.Canvas(); }

    // ---- handlers ----
    void FormCreate();
    void FormPaint();
    void FormMouseDown(TMouseButton button, TShiftState shift, int x, int y);
    void FormKeyDown(TKey& key, TShiftState shift);
    void FormKeyPress(char& key);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool) override { return false; } // Tab is a key here

  private:
    palettehost& zaderuze;
    // Drawn on like the window's canvas, then shown.
    TBitmap backing;
};

} // namespace kanokpad
