// Characters drawn with the desktop's fonts, as one-bit ink for our raster.
#pragma once
#include "platform/graphics.h"

namespace kanokpad {

// The window fonts keep their classic names; each is drawn with a font that Debian ships
// and that looks the part: Fixedsys with a bold monospace face, Courier New with its
// metric twin.
class qtfontrenderer : public TCachingFontRenderer {
  protected:
    TGlyphImage draw(const TFont& font, unsigned char ch) override;
};

} // namespace kanokpad
