// Characters drawn with the desktop's fonts, as one-bit ink for our raster.
#include "platform/qt/fonts.h"
#include "text/encoding.h"
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <cctype>

namespace kanokpad {

namespace {
QFont qfontfor(const TFont& font) {
    std::string lower;
    for (char c : font.Name) lower.push_back(char(std::tolower(static_cast<unsigned char>(c))));
    QFont q;
    if (lower == "fixedsys") {
        q.setFamily(QStringLiteral("DejaVu Sans Mono"));
        q.setBold(true);
    } else if (lower == "courier new") {
        q.setFamily(QStringLiteral("Liberation Mono"));
        q.setBold(font.Bold);
    } else {
        q.setFamily(QString::fromStdString(font.Name));
        q.setBold(font.Bold);
    }
    q.setStyleHint(QFont::TypeWriter, QFont::NoAntialias);
    q.setStyleStrategy(QFont::NoAntialias);
    // The toolkit turns hinting off when it scales for a high-resolution screen; the backing
    // store is not scaled by it, so its letters keep the shapes they have everywhere else.
    q.setHintingPreference(QFont::PreferFullHinting);
    // A positive height is the whole character cell; a negative one the character alone.
    int h = font.Height > 0 ? font.Height : -font.Height;
    q.setPixelSize(std::max(1, h));
    if (font.Height > 0) {
        while (q.pixelSize() > 1 && QFontMetrics(q).height() > h) q.setPixelSize(q.pixelSize() - 1);
    }
    return q;
}

} // namespace

TGlyphImage qtfontrenderer::draw(const TFont& font, unsigned char ch) {
    QFont q = qfontfor(font);
    QFontMetrics metrics(q);
    QChar c(char16_t(displaychar(ch)));
    int height = font.Height > 0 ? font.Height : metrics.height();
    int width = std::max(1, metrics.horizontalAdvance(c));
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::TextAntialiasing, false);
        painter.setFont(q);
        painter.setPen(Qt::black);
        painter.drawText(QPoint(0, metrics.ascent()), QString(c));
    }
    TGlyphImage glyph;
    glyph.width = width;
    glyph.height = height;
    glyph.ink.resize(std::size_t(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            glyph.ink[std::size_t(y) * width + x] = qGray(image.pixel(x, y)) < 128;
    return glyph;
}

} // namespace kanokpad
