// Characters drawn with the desktop's fonts, as one-bit ink for our raster.
#pragma once
#include "platform/graphics.h"
#include <map>
#include <tuple>

namespace kanokpad {

// The window fonts keep their classic names; each is drawn with a font that Debian ships
// and that looks the part: Fixedsys with a bold monospace face, Courier New with its
// metric twin.
class qtfontrenderer : public TFontRenderer {
  public:
    TGlyphImage render(const TFont& font, unsigned char ch) override;

  private:
    using key = std::tuple<std::string, int, bool, unsigned char>;
    std::map<key, TGlyphImage> cache;
};

} // namespace kanokpad
