// What the mouse palette needs of the window it types into: the glyph sheet, keys and
// characters handed on, and where the letter-group bar opens.
#pragma once
#include "platform/graphics.h"
#include "platform/keys.h"

namespace kanokpad {

class palettehost {
  public:
    virtual ~palettehost() = default;
    // The sheet that the document's characters are drawn from; the popup shows them from it.
    virtual const TCanvas& glyphsheet() const = 0;
    // A key as the window's own key-down handler takes it (Tab acts there on its release).
    virtual void FormKeyDown(TKey& key, TShiftState shift) = 0;
    // A key for the document at once, Tab included.
    virtual void documentkeydown(TKey& key, TShiftState shift) = 0;
    // A typed or clicked character, composed into the document as a typed one is.
    virtual void FormKeyPress(char& key) = 0;
    // The screen point where the letter-group bar's top left corner goes when it opens.
    virtual TPoint paletteplace() const = 0;
    // The window takes the keyboard back from a palette window that goes.
    virtual void takekeyboard() = 0;
};

} // namespace kanokpad
