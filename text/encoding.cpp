// UTF-8 Thai files: recognising them, and converting through the Thai Windows code page.
#include "text/encoding.h"
#include <cstring>

namespace kanokpad {

namespace {

// 0x80-0x9F; 0 where the code page has no character.
constexpr char32_t cp874high[32] = {
    0x20AC, 0,      0,      0,      0,      0x2026, 0,      0,      0, 0, 0, 0, 0, 0, 0, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0, 0, 0, 0, 0, 0, 0, 0,
};

constexpr char32_t kByteOrderMark = 0xFEFF;

bool isthai(char32_t c) {
    return (c >= 0x0E01 && c <= 0x0E3A) || (c >= 0x0E3F && c <= 0x0E5B);
}

// How many bytes from the start are ASCII. ASCII is by far the most common, and needs no
// decoding: eight bytes are looked at at once.
std::size_t asciiprefix(std::string_view bytes) {
    constexpr std::uint64_t high = 0x8080808080808080u;
    std::size_t p = 0;
    std::uint64_t word;
    while (p + 8 <= bytes.size()) {
        std::memcpy(&word, bytes.data() + p, 8);
        if (word & high) break;
        p += 8;
    }
    while (p < bytes.size() && static_cast<unsigned char>(bytes[p]) < 0x80) ++p;
    return p;
}

// Decodes UTF-8 one piece at a time (a sequence may be cut between pieces), counting what
// examinetext reports and, when given a string, writing the TIS-620 bytes. A strict reader
// stops at the first byte that breaks UTF-8.
class utf8reader {
  public:
    explicit utf8reader(bool strict) : strict(strict) {}

    // False once a byte breaks UTF-8; the rest is then not looked at.
    bool read(std::string_view bytes, std::string* out) {
        std::size_t p = 0;
        while (p < bytes.size() && !bad) {
            if (need == 0) {
                // Runs of ASCII and of Thai letters alternate in Thai text.
                for (std::size_t from = bytes.size(); from != p;) {
                    from = p;
                    p = thairun(bytes, asciirun(bytes, p, out), out);
                }
                if (p == bytes.size()) break;
            }
            take(static_cast<unsigned char>(bytes[p++]), out);
        }
        return !bad;
    }
    // A sequence still open at the end was cut short.
    void finish(std::string* out) {
        if (need != 0) fail(out);
    }
    TTextKind kind() const {
        TTextKind k;
        if (bad || thai == 0) return k;
        k.encoding = bom ? TEncoding::utf8bom : TEncoding::utf8;
        k.lost = lost;
        return k;
    }

  private:
    std::size_t asciirun(std::string_view bytes, std::size_t p, std::string* out) {
        const std::size_t start = p;
        p += asciiprefix(bytes.substr(p));
        if (p > start) {
            started = true;
            if (out) out->append(bytes.data() + start, p - start);
        }
        return p;
    }

    // The Thai block is E0 B8 80-BF and E0 B9 80-BF: decoded whole, not byte by byte.
    std::size_t thairun(std::string_view bytes, std::size_t p, std::string* out) {
        const auto* u = reinterpret_cast<const unsigned char*>(bytes.data());
        std::size_t start = p;
        while (p + 3 <= bytes.size() && u[p] == 0xE0 && (u[p + 1] == 0xB8 || u[p + 1] == 0xB9) &&
               (u[p + 2] & 0xC0) == 0x80) {
            char32_t c = 0x0E00 + ((u[p + 1] & 0x01) << 6) + (u[p + 2] & 0x3F);
            bool coded = isthai(c);
            thai += coded;
            lost += !coded;
            if (out) out->push_back(coded ? char(c - 0x0E01 + 0xA1) : '?');
            p += 3;
        }
        if (p > start) started = true;
        return p;
    }

    void take(unsigned char b, std::string* out) {
        if (need == 0) {
            lead(b, out);
            return;
        }
        if (b < lower || b > upper) {
            fail(out);
            // The byte that broke the sequence may begin the next one.
            if (!bad) take(b, out);
            return;
        }
        code = (code << 6) | (b & 0x3F);
        lower = 0x80;
        upper = 0xBF;
        if (--need == 0) character(code, out);
    }

    // The ranges of the byte after each lead are the well-formed ones: no overlong forms, no
    // surrogates, nothing above U+10FFFF.
    void lead(unsigned char b, std::string* out) {
        lower = 0x80;
        upper = 0xBF;
        if (b >= 0xC2 && b <= 0xDF) {
            need = 1;
            code = b & 0x1F;
        } else if (b >= 0xE0 && b <= 0xEF) {
            need = 2;
            code = b & 0x0F;
            if (b == 0xE0) lower = 0xA0;
            if (b == 0xED) upper = 0x9F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            need = 3;
            code = b & 0x07;
            if (b == 0xF0) lower = 0x90;
            if (b == 0xF4) upper = 0x8F;
        } else {
            fail(out);
        }
    }

    void character(char32_t c, std::string* out) {
        bool first = !started;
        started = true;
        if (first && c == kByteOrderMark) {
            bom = true;
            return;
        }
        if (isthai(c)) ++thai;
        int b = cp874byte(c);
        if (b < 0) ++lost;
        if (out) out->push_back(b < 0 ? '?' : char(b));
    }

    // While examining, the text is then no UTF-8; while converting text that is not, the
    // broken sequence becomes one '?' and decoding goes on.
    void fail(std::string* out) {
        need = 0;
        started = true;
        if (strict)
            bad = true;
        else if (out)
            out->push_back('?');
    }

    const bool strict;
    char32_t code = 0;
    int need = 0;
    unsigned char lower = 0x80, upper = 0xBF;
    bool started = false, bom = false, bad = false;
    std::int64_t thai = 0, lost = 0;
};

std::string_view beforenul(std::string_view bytes) {
    const void* nul = bytes.empty() ? nullptr : std::memchr(bytes.data(), '\0', bytes.size());
    return nul ? bytes.substr(0, std::size_t(static_cast<const char*>(nul) - bytes.data())) : bytes;
}

// The first n bytes of a file.
std::string head(TOpenFile& file, std::uint64_t n) {
    std::string bytes;
    bytes.reserve(std::size_t(n));
    file.read([&](std::string_view chunk) {
        bytes.append(chunk.substr(0, std::size_t(n) - bytes.size()));
        return bytes.size() < n;
    });
    return bytes;
}

} // namespace

char32_t cp874char(unsigned char b) {
    if (b < 0x80) return b;
    if (b < 0xA0) return cp874high[b - 0x80];
    if (b == 0xA0) return 0xA0;
    if ((b >= 0xA1 && b <= 0xDA) || (b >= 0xDF && b <= 0xFB)) return 0x0E01 + (b - 0xA1);
    return 0;
}

int cp874byte(char32_t c) {
    if (c < 0x80) return int(c);
    if (isthai(c)) return int(c - 0x0E01 + 0xA1);
    if (c == 0xA0) return 0xA0;
    for (int i = 0; i < 32; ++i)
        if (cp874high[i] == c) return 0x80 + i;
    return -1;
}

char32_t displaychar(unsigned char b) {
    if (b == 0x7F) return 0x2302;
    const char32_t c = b < 0x20 || b >= 0xFC ? 0 : cp874char(b);
    return c ? c : 0xFFFD;
}

std::string crlflines(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out.push_back('\r');
        out.push_back(text[i]);
    }
    return out;
}

TTextKind examinetext(std::string_view bytes) {
    utf8reader reader(true);
    reader.read(beforenul(bytes), nullptr);
    reader.finish(nullptr);
    return reader.kind();
}

std::string utf8totis620(std::string_view bytes) {
    utf8reader reader(false);
    std::string out;
    out.reserve(bytes.size());
    reader.read(beforenul(bytes), &out);
    reader.finish(&out);
    return out;
}

// ASCII reads the same either way: the text is gathered from the first other byte on, so that
// an ASCII file, which is loaded as bytes, is not copied for nothing. The ASCII before that
// byte, when there is more than the piece that holds it, is read again from the opened file.
TTextFile::TTextFile(const std::string& path) : opened(path) {
    utf8reader reader(true);
    std::uint64_t ascii = 0; // bytes read while they were all ASCII
    bool gathering = false;
    opened.read([&](std::string_view chunk) {
        const std::string_view before = beforenul(chunk);
        if (!gathering && asciiprefix(before) == before.size()) {
            reader.read(before, nullptr);
            ascii += before.size();
        } else {
            if (!gathering && ascii > 0) text = head(opened, ascii);
            gathering = true;
            if (!reader.read(before, &text)) return false;
        }
        return before.size() == chunk.size();
    });
    reader.finish(&text);
    kind = reader.kind();
    // Bytes are loaded from the file itself.
    if (kind.encoding == TEncoding::tis620) std::string().swap(text);
}

void appendutf8(std::string& out, std::string_view bytes) {
    for (unsigned char b : bytes) {
        char32_t c = cp874char(b);
        if (c == 0 && b != 0) c = 0xFFFD;
        if (c < 0x80) {
            out.push_back(char(c));
        } else if (c < 0x800) {
            out.push_back(char(0xC0 | (c >> 6)));
            out.push_back(char(0x80 | (c & 0x3F)));
        } else {
            out.push_back(char(0xE0 | (c >> 12)));
            out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(char(0x80 | (c & 0x3F)));
        }
    }
}

} // namespace kanokpad
