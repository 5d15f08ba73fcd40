// The program icon's sizes, from the PNG files embedded at build time (tools/makeicon.py
// draws them).
#include "app/programicon.h"
#include <cstddef>

namespace kanokpad {

extern const unsigned char icon16_png[], icon24_png[], icon32_png[], icon64_png[], icon128_png[],
    icon256_png[];
extern const std::size_t icon16_png_size, icon24_png_size, icon32_png_size, icon64_png_size,
    icon128_png_size, icon256_png_size;

namespace {
QPixmap loadpng(const unsigned char* data, std::size_t size) {
    QPixmap pixmap;
    pixmap.loadFromData(data, uint(size), "PNG");
    return pixmap;
}
} // namespace

QPixmap programicon32() {
    return loadpng(icon32_png, icon32_png_size);
}

QIcon programicon() {
    QIcon icon(programicon32());
    // The small sizes are drawn for themselves: a menu or a taskbar does not scale 32 down.
    icon.addPixmap(loadpng(icon16_png, icon16_png_size));
    icon.addPixmap(loadpng(icon24_png, icon24_png_size));
    icon.addPixmap(loadpng(icon64_png, icon64_png_size));
    icon.addPixmap(loadpng(icon128_png, icon128_png_size));
    icon.addPixmap(loadpng(icon256_png, icon256_png_size));
    return icon;
}

} // namespace kanokpad
