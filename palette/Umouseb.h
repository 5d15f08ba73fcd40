// The character popup of the mouse palette: the letter group opened last on the letter-group
// bar, its characters drawn side by side at twice their size; a click types one.
#pragma once
#include "palette/palettewindow.h"
#include "platform/graphics.h"
#include "platform/keys.h"
#include <memory>

namespace kanokpad {

class palettehost;
class TFmouse;

class Tfmouseb {
    palettehost& zaderuze;
    // Drawn on like the window's canvas, then shown.
    TBitmap backing;
    std::unique_ptr<palettewindow> form;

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
    bool isVisible() const { return form->Visible(); }
    TCanvas& Canvas() { return backing.Canvas(); }
    palettewindow& window() { return *form; }

    // ---- handlers ----
    void FormCreate();
    void FormPaint();
    void FormMouseDown(TMouseButton button, TShiftState shift, int x, int y);
    void FormKeyDown(TKey& key, TShiftState shift);
    void FormKeyPress(char& key);

  private:
    paletteevents events();
};

} // namespace kanokpad
