// Characters drawn with the desktop's fonts, as one-bit ink for our raster.
#include "platform/qt/fonts.h"
#include "platform/encoding.h"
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

// What a byte drawn with the font looks like; bytes with no character show the font's
// replacement sign.
QChar displaychar(unsigned char ch) {
    if (ch == 0x7F) return QChar(0x2302); // the tab's sign
    // 0x80-0x9F as the Thai Windows code page shows them.
    if (ch >= 0x80 && ch <= 0x9F) return QChar(char16_t(cp874char(ch) ? cp874char(ch) : 0xFFFD));
    if (ch < 0x20 || ch >= 0xFC) return QChar(0xFFFD);
    return tis620toqstring(std::string_view(reinterpret_cast<const char*>(&ch), 1)).at(0);
}
} // namespace

qtfontrenderer::face& qtfontrenderer::facefor(const TFont& font) {
    if (last && last->font == font) return *last;
    for (auto& f : faces)
        if (f->font == font) return *(last = f.get());
    faces.push_back(std::make_unique<face>());
    faces.back()->font = font;
    return *(last = faces.back().get());
}

const TGlyphImage& qtfontrenderer::render(const TFont& font, unsigned char ch) {
    std::optional<TGlyphImage>& cached = facefor(font).glyphs[ch];
    if (cached) return *cached;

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
    return cached.emplace(std::move(glyph));
}

} // namespace kanokpad
