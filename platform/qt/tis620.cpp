// TIS-620 <-> Unicode, as the Thai Windows code page maps them.
#include "platform/qt/tis620.h"
#include "platform/encoding.h"

namespace kanokpad {

namespace {
char16_t unicodeof(unsigned char b) {
    char32_t c = cp874char(b);
    return c != 0 || b == 0 ? char16_t(c) : char16_t(0xFFFD);
}
} // namespace

int tis620byte(char32_t c) {
    return cp874byte(c);
}

std::string typablebytes(const QString& text) {
    std::string out;
    for (char32_t c : text.toUcs4()) {
        int b = c < 0x80 || (c >= 0x0E01 && c <= 0x0E5B) ? tis620byte(c) : -1;
        if (b >= 0) out.push_back(char(b));
    }
    return out;
}

QString tis620toqstring(std::string_view bytes) {
    QString out;
    out.reserve(qsizetype(bytes.size()));
    for (unsigned char b : bytes) out.append(QChar(unicodeof(b)));
    return out;
}

std::string qstringtotis620(const QString& text, bool dropunknown) {
    std::string out;
    out.reserve(std::size_t(text.size()));
    // Straight from the UTF-16, without a copy in four bytes a character: a paste may be large.
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            c = QChar::surrogateToUcs4(char16_t(c), text[++i].unicode());
        int b = tis620byte(c);
        if (b >= 0)
            out.push_back(char(b));
        else if (!dropunknown)
            out.push_back('?');
    }
    return out;
}

} // namespace kanokpad
