// Characters drawn with the desktop's fonts, as one-bit ink for our raster.
#include "platform/qt/fonts.h"
#include "platform/qt/tis620.h"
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
    // A positive height is the whole character cell; a negative one the character alone.
    int h = font.Height > 0 ? font.Height : -font.Height;
    q.setPixelSize(std::max(1, h));
    if (font.Height > 0) {
        while (q.pixelSize() > 1 && QFontMetrics(q).height() > h) q.setPixelSize(q.pixelSize() - 1);
    }
    return q;
}

// Bytes with no character of their own are shown as the nearest sensible sign.
QChar displaychar(unsigned char ch) {
    if (ch == 0x7F) return QChar(0x2302); // the tab's sign
    if (ch < 0x20) return QChar(0x25A1);
    QString s = tis620toqstring(std::string_view(reinterpret_cast<const char*>(&ch), 1));
    return s.at(0);
}
} // namespace

TGlyphImage qtfontrenderer::render(const TFont& font, unsigned char ch) {
    key k{font.Name, font.Height, font.Bold, ch};
    if (auto it = cache.find(k); it != cache.end()) return it->second;

    QFont q = qfontfor(font);
    QFontMetrics metrics(q);
    QChar c = displaychar(ch);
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
    return cache.emplace(k, std::move(glyph)).first->second;
}

} // namespace kanokpad
