// The clipboard's text held once: in anonymous pages while it is TIS-620 bytes, converted to
// UTF-8 a stretch at a time with each stretch's pages unmapped behind it, so that the two
// forms are never both held whole.
#include "platform/cliptext.h"
#include "platform/encoding.h"
#include <algorithm>
#include <array>
#include <cstring>
#include <new>
#include <sys/mman.h>
#include <unistd.h>

namespace kanokpad {

namespace {

// Each byte's UTF-8 form: up to three bytes and their count.
struct utf8code {
    char bytes[3];
    unsigned char size;
};

constexpr char32_t replacement = 0xFFFD;

const std::array<utf8code, 256>& utf8codes() {
    static const std::array<utf8code, 256> table = [] {
        std::array<utf8code, 256> t{};
        for (int b = 0; b < 256; ++b) {
            char32_t c = cp874char(static_cast<unsigned char>(b));
            if (c == 0 && b != 0) c = replacement;
            utf8code& u = t[std::size_t(b)];
            if (c < 0x80) {
                u = {{char(c)}, 1};
            } else if (c < 0x800) {
                u = {{char(0xC0 | (c >> 6)), char(0x80 | (c & 0x3F))}, 2};
            } else {
                u = {{char(0xE0 | (c >> 12)), char(0x80 | ((c >> 6) & 0x3F)),
                      char(0x80 | (c & 0x3F))},
                     3};
            }
        }
        return t;
    }();
    return table;
}

bool nocharacter(unsigned char b) {
    return b != 0 && cp874char(b) == 0;
}

// The stretch converted between two returns of memory.
constexpr std::size_t kStretch = 1 << 20;

std::size_t pagesize() {
    static const std::size_t n = std::size_t(::sysconf(_SC_PAGESIZE));
    return n;
}

} // namespace

cliptext::cliptext(std::size_t n, const std::function<std::size_t(char*)>& write) {
    mapped = (n + pagesize() - 1) / pagesize() * pagesize();
    if (mapped == 0) mapped = pagesize();
    void* p = ::mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) throw std::bad_alloc();
    mem = static_cast<char*>(p);
    length = std::min(n, write(mem));
}

cliptext::~cliptext() {
    releaseupto(mapped);
}

void cliptext::releaseupto(std::size_t n) {
    if (!mem) return;
    n = n >= mapped ? mapped : n / pagesize() * pagesize();
    if (n > released) ::munmap(mem + released, n - released);
    released = std::max(released, n);
    if (released == mapped) mem = nullptr;
}

std::size_t cliptext::utf8size() const {
    const auto& codes = utf8codes();
    std::size_t n = 0;
    for (std::size_t i = 0; i < length; ++i) {
        const auto b = static_cast<unsigned char>(mem[i]);
        n += b == '\r' && i + 1 < length && mem[i + 1] == '\n' ? 0 : codes[b].size;
    }
    return n;
}

void cliptext::convert(char* out) {
    const auto& codes = utf8codes();
    for (std::size_t from = 0; from < length; from += kStretch) {
        const std::size_t to = std::min(length, from + kStretch);
        for (std::size_t i = from; i < to; ++i) {
            const auto b = static_cast<unsigned char>(mem[i]);
            if (b == '\r' && i + 1 < length && mem[i + 1] == '\n') continue;
            if (nocharacter(b) || (b == '\n' && (i == 0 || mem[i - 1] != '\r'))) except(i, char(b));
            const utf8code& u = codes[b];
            std::memcpy(out, u.bytes, u.size);
            out += u.size;
        }
        // The CR of a stretch's last byte looks at the next one: keep that page a while.
        releaseupto(to - 1);
    }
    releaseupto(mapped);
}

void cliptext::except(std::size_t at, char b) {
    std::size_t delta = at - lastexception;
    lastexception = at;
    for (; delta >= 0x80; delta >>= 7) exceptions.push_back(char(0x80 | (delta & 0x7F)));
    exceptions.push_back(char(delta));
    exceptions.push_back(b);
}

void cliptext::rebuild(std::string_view utf8, char* out) const {
    // The next exception's offset and where its byte lies in the stream.
    std::size_t next = std::string_view::npos, e = 0, at = 0;
    auto advance = [&] {
        if (e >= exceptions.size()) return void(next = std::string_view::npos);
        std::size_t delta = 0;
        for (int shift = 0;; shift += 7) {
            const auto g = static_cast<unsigned char>(exceptions[e++]);
            delta |= std::size_t(g & 0x7F) << shift;
            if (g < 0x80) break;
        }
        next = at += delta;
    };
    advance();
    std::size_t o = 0;
    for (std::size_t i = 0; i < utf8.size() && o < length;) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const std::size_t n = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : 3;
        if (o == next) {
            out[o++] = exceptions[e++];
            advance();
        } else if (lead == '\n') {
            out[o++] = '\r';
            out[o++] = '\n';
        } else {
            char32_t c = n == 1   ? lead
                         : n == 2 ? char32_t(((lead & 0x1F) << 6) | (utf8[i + 1] & 0x3F))
                                  : char32_t(((lead & 0x0F) << 12) | ((utf8[i + 1] & 0x3F) << 6) |
                                             (utf8[i + 2] & 0x3F));
            out[o++] = char(cp874byte(c));
        }
        i += n;
    }
}

} // namespace kanokpad
