// TIS-620 <-> Unicode.
#include "platform/qt/tis620.h"

namespace kanokpad {

namespace {
char32_t unicodeof(unsigned char b) {
    if ((b >= 0xA1 && b <= 0xDA) || (b >= 0xDF && b <= 0xFB)) return 0x0E01 + (b - 0xA1);
    return b; // ASCII, and the bytes that have no Thai character
}
} // namespace

int tis620byte(char32_t c) {
    if (c < 0x80) return int(c);
    if ((c >= 0x0E01 && c <= 0x0E3A) || (c >= 0x0E3F && c <= 0x0E5B)) return int(c - 0x0E01 + 0xA1);
    if (c >= 0x80 && c <= 0xFF) {
        unsigned char b = static_cast<unsigned char>(c);
        if (unicodeof(b) == c) return b;
    }
    return -1;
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
    for (unsigned char b : bytes) out.append(QChar(char16_t(unicodeof(b))));
    return out;
}

std::string qstringtotis620(const QString& text, bool dropunknown) {
    std::string out;
    out.reserve(std::size_t(text.size()));
    for (char32_t c : text.toUcs4()) {
        int b = tis620byte(c);
        if (b >= 0)
            out.push_back(char(b));
        else if (!dropunknown)
            out.push_back('?');
    }
    return out;
}

} // namespace kanokpad
