// TIS-620 <-> Unicode, as the Thai Windows code page maps them.
#include "platform/qt/tis620.h"
#include "text/encoding.h"
#include <algorithm>
#include <array>

namespace kanokpad {

namespace {
char16_t unicodeof(unsigned char b) {
    char32_t c = cp874char(b);
    return c != 0 || b == 0 ? char16_t(c) : char16_t(0xFFFD);
}
} // namespace

// ASCII and Thai, most of any text pasted here, are looked up in a table of their own.
int tis620byte(char32_t c) {
    static const auto thai = [] {
        std::array<short, 0x0E5B - 0x0E01 + 1> t{};
        for (std::size_t i = 0; i < t.size(); ++i) t[i] = short(cp874byte(char32_t(0x0E01 + i)));
        return t;
    }();
    if (c < 0x80) return int(c);
    if (c >= 0x0E01 && c <= 0x0E5B) return thai[c - 0x0E01];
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

namespace {
// The byte of the character at p, which moves on past the second half of a surrogate pair;
// -1 when it has none.
int nextbyte(const char16_t*& p, const char16_t* end) {
    char32_t c = *p;
    if (QChar::isHighSurrogate(c) && p + 1 < end && QChar::isLowSurrogate(p[1]))
        c = QChar::surrogateToUcs4(char16_t(c), *++p);
    return tis620byte(c);
}

const char16_t* utf16begin(const QString& text) {
    return reinterpret_cast<const char16_t*>(text.utf16());
}
} // namespace

std::string qstringtotis620(const QString& text, bool dropunknown) {
    // Written through a pointer into room for one byte a code unit, at most what is needed,
    // and read straight from the UTF-16: a paste may be large.
    std::string out(std::size_t(text.size()), '\0');
    char* o = out.data();
    const char16_t* const end = utf16begin(text) + text.size();
    for (const char16_t* p = utf16begin(text); p < end; ++p) {
        const int b = nextbyte(p, end);
        if (b >= 0)
            *o++ = char(b);
        else if (!dropunknown)
            *o++ = '?';
    }
    out.resize(std::size_t(o - out.data()));
    return out;
}

std::string tis620lines(const QString& text) {
    const char16_t* const begin = utf16begin(text);
    const char16_t* const end = begin + text.size();
    // Room for a CR before every LF, counted first: one pass that reads only code units.
    std::string out(std::size_t(text.size() + std::count(begin, end, u'\n')), '\0');
    char* o = out.data();
    for (const char16_t* p = begin; p < end; ++p) {
        if (*p == u'\n' && (p == begin || p[-1] != u'\r')) *o++ = '\r';
        const int b = nextbyte(p, end);
        *o++ = b >= 0 ? char(b) : '?';
    }
    out.resize(std::size_t(o - out.data()));
    return out;
}

} // namespace kanokpad
