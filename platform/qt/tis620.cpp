// TIS-620 <-> Unicode, as the Thai Windows code page maps them.
#include "platform/qt/tis620.h"
#include "text/encoding.h"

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
    // Written through a pointer into room for one byte a code unit, at most what is needed,
    // and read straight from the UTF-16: a paste may be large.
    std::string out(std::size_t(text.size()), '\0');
    char* o = out.data();
    const char16_t* p = reinterpret_cast<const char16_t*>(text.utf16());
    const char16_t* const end = p + text.size();
    for (; p < end; ++p) {
        char32_t c = *p;
        int b;
        if (c < 0x80) {
            b = int(c);
        } else if (c >= 0x0E01 && c <= 0x0E5B) {
            b = tis620byte(c);
        } else {
            if (QChar::isHighSurrogate(c) && p + 1 < end && QChar::isLowSurrogate(p[1]))
                c = QChar::surrogateToUcs4(char16_t(c), *++p);
            b = tis620byte(c);
        }
        if (b >= 0)
            *o++ = char(b);
        else if (!dropunknown)
            *o++ = '?';
    }
    out.resize(std::size_t(o - out.data()));
    return out;
}

} // namespace kanokpad
