// TIS-620 <-> Unicode, as the Thai Windows code page maps them.
#include "platform/qt/tis620.h"

namespace kanokpad {

namespace {
// 0x80-0x9F: the code page's punctuation; 0 where it has no character.
constexpr char16_t high[32] = {
    0x20AC, 0,      0,      0,      0,      0x2026, 0,      0,      0, 0, 0, 0, 0, 0, 0, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0, 0, 0, 0, 0, 0, 0, 0,
};
constexpr char16_t nocharacter = 0xFFFD;

char16_t unicodeof(unsigned char b) {
    if (b < 0x80) return b;
    if (b < 0xA0) return high[b - 0x80] ? high[b - 0x80] : nocharacter;
    if (b == 0xA0) return 0x00A0;
    if ((b >= 0xA1 && b <= 0xDA) || (b >= 0xDF && b <= 0xFB)) return char16_t(0x0E01 + (b - 0xA1));
    return nocharacter;
}
} // namespace

int tis620byte(char32_t c) {
    if (c < 0x80) return int(c);
    if (c == 0x00A0) return 0xA0;
    if ((c >= 0x0E01 && c <= 0x0E3A) || (c >= 0x0E3F && c <= 0x0E5B)) return int(c - 0x0E01 + 0xA1);
    for (int i = 0; i < 32; ++i)
        if (high[i] && high[i] == c) return 0x80 + i;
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
    for (unsigned char b : bytes) out.append(QChar(unicodeof(b)));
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
