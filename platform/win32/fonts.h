// Characters drawn with the system's GDI fonts, as one-bit ink for our raster.
#pragma once
#include "platform/graphics.h"

namespace kanokpad::win32 {

// Glyphs are drawn without smoothing into a device-independent bitmap and read back. A font's
// height means what it means to GDI: positive, the whole cell; negative, the character alone.
class gdifontrenderer : public TCachingFontRenderer {
  public:
    gdifontrenderer();
    ~gdifontrenderer() override;
    gdifontrenderer(const gdifontrenderer&) = delete;
    gdifontrenderer& operator=(const gdifontrenderer&) = delete;

  protected:
    TGlyphImage draw(const TFont& font, unsigned char ch) override;

  private:
    void* dc; // a memory device context that the glyphs are drawn in
};

} // namespace kanokpad::win32
