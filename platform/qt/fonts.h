// Characters drawn with the desktop's fonts, as one-bit ink for our raster.
#pragma once
#include "platform/graphics.h"
#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace kanokpad {

// The window fonts keep their classic names; each is drawn with a font that Debian ships
// and that looks the part: Fixedsys with a bold monospace face, Courier New with its
// metric twin.
class qtfontrenderer : public TFontRenderer {
  public:
    const TGlyphImage& render(const TFont& font, unsigned char ch) override;

  private:
    // Glyphs of the fonts used so far, each font's 256 bytes drawn on first use.
    struct face {
        TFont font;
        std::array<std::optional<TGlyphImage>, 256> glyphs;
    };
    face& facefor(const TFont& font);
    std::vector<std::unique_ptr<face>> faces;
    face* last = nullptr;
};

} // namespace kanokpad
