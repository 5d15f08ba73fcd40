// The clipboard's text held once: in anonymous pages while it is TIS-620 bytes, converted to
// UTF-8 a stretch at a time, a few stretches at once, with each stretch's pages unmapped
// behind it, so that the two forms are never both held whole.
#include "platform/cliptext.h"
#include "text/encoding.h"
#include "text/parallel.h"
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <new>
#include <sys/mman.h>
#include <unistd.h>
#include <utility>

namespace kanokpad {

namespace {

// Each byte's UTF-8 form: up to three bytes (and a spare, so that four can be stored at once),
// their count, and whether the byte needs a second look: CR and LF, and bytes without a
// character.
struct utf8code {
    char bytes[4];
    unsigned char size;
    bool special;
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
                u = {{char(c)}, 1, false};
            } else if (c < 0x800) {
                u = {{char(0xC0 | (c >> 6)), char(0x80 | (c & 0x3F))}, 2, false};
            } else {
                u = {{char(0xE0 | (c >> 12)), char(0x80 | ((c >> 6) & 0x3F)),
                      char(0x80 | (c & 0x3F))},
                     3,
                     false};
            }
            u.special = b == '\r' || b == '\n' || c == replacement;
        }
        return t;
    }();
    return table;
}

// Converted at once by one thread, its pages then returned; a whole number of pages.
constexpr std::size_t kStretch = 1 << 20;

void appendvarint(std::string& to, std::size_t v) {
    for (; v >= 0x80; v >>= 7) to.push_back(char(0x80 | (v & 0x7F)));
    to.push_back(char(v));
}

// The length of the UTF-8 form of bytes [from, to) of in[0, n): each byte's own, less one for
// each CR that an LF follows. Every byte from 0x80 up is three bytes long but for a few, so
// the bytes are counted eight at a time in the lanes of a word: the high bytes, and what the
// few and the CR LFs take off.
constexpr std::uint64_t kOnes = 0x0101010101010101, kHighs = 0x8080808080808080;

// 1 in each byte of x that equals c, 0 in the others.
std::uint64_t equalbytes(std::uint64_t x, unsigned char c) {
    const std::uint64_t t = x ^ (kOnes * c);
    return (~(((t & ~kHighs) + ~kHighs) | t) & kHighs) >> 7;
}

std::uint64_t load8(const char* p) {
    std::uint64_t x;
    std::memcpy(&x, p, 8);
    return x;
}

// The sum of the eight byte lanes of x.
std::size_t lanesum(std::uint64_t x) {
    return std::size_t(
        ((x & 0x00FF00FF00FF00FF) + ((x >> 8) & 0x00FF00FF00FF00FF)) * 0x0001000100010001 >> 48);
}

std::size_t utf8length(const char* in, std::size_t n, std::size_t from, std::size_t to) {
    // The bytes from 0x80 up that are not three bytes long, and how much shorter they are.
    static const std::vector<std::pair<unsigned char, std::uint64_t>> odd = [] {
        std::vector<std::pair<unsigned char, std::uint64_t>> v;
        for (int b = 0x80; b < 0x100; ++b)
            if (const int size = utf8codes()[std::size_t(b)].size; size != 3)
                v.emplace_back(static_cast<unsigned char>(b), 3 - size);
        return v;
    }();
    std::size_t i = from, size = 0;
    // Each word also looks at the byte after it, for an LF after its last CR. A lane takes
    // off at most 3 + 2 * odd.size() a word; the lanes are summed before they can overflow.
    const std::size_t batch = 255 / (3 + 2 * odd.size());
    while (i + 8 <= to && i + 9 <= n) {
        std::uint64_t high = 0, less = 0;
        for (std::size_t w = 0; w < batch && i + 8 <= to && i + 9 <= n; ++w, i += 8) {
            const std::uint64_t x = load8(in + i);
            high += (x & kHighs) >> 7;
            less += equalbytes(x, '\r') & equalbytes(load8(in + i + 1), '\n');
            for (const auto& [b, shorter] : odd) less += shorter * equalbytes(x, b);
        }
        size += 2 * lanesum(high) - lanesum(less);
    }
    size += i - from;
    for (; i < to; ++i) {
        const auto b = static_cast<unsigned char>(in[i]);
        size += b == '\r' && i + 1 < n && in[i + 1] == '\n' ? 0 : utf8codes()[b].size;
    }
    return size;
}

std::size_t pagesize() {
    static const std::size_t n = std::size_t(::sysconf(_SC_PAGESIZE));
    return n;
}

} // namespace

cliptext::cliptext(std::size_t n, const std::function<std::size_t(char*)>& write) {
    mapped = std::max<std::size_t>(1, (n + pagesize() - 1) / pagesize()) * pagesize();
    void* p = ::mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) throw std::bad_alloc();
    mem = static_cast<char*>(p);
    populate();
    length = std::min(n, write(mem));
}

cliptext::~cliptext() {
    if (worker.joinable()) worker.join();
    releaseall();
}

void cliptext::releaseall() {
    if (mem) ::munmap(mem, mapped);
    mem = nullptr;
}

// The pages are made present before they are written, which costs less than a fault for each,
// and by a few threads at once, as most of that cost is the kernel's for each page.
void cliptext::populate() {
    constexpr std::size_t kPiece = 8 << 20;
    const std::size_t pieces = (mapped + kPiece - 1) / kPiece;
    inparallel(pieces, [&](std::size_t k) {
        const std::size_t from = k * kPiece, to = std::min(mapped, from + kPiece);
        if (::madvise(mem + from, to - from, MADV_POPULATE_WRITE) != 0)
            for (std::size_t at = from; at < to; at += pagesize()) mem[at] = 0;
    });
}

std::size_t cliptext::stretches() const {
    return (length + kStretch - 1) / kStretch;
}

std::size_t cliptext::utf8size() {
    if (starts.empty()) {
        starts.assign(stretches() + 1, 0);
        inparallel(stretches(), [&](std::size_t k) {
            const std::size_t from = k * kStretch, to = std::min(length, from + kStretch);
            starts[k + 1] = utf8length(mem, length, from, to);
        });
        for (std::size_t k = 1; k < starts.size(); ++k) starts[k] += starts[k - 1];
    }
    return starts.back();
}

void cliptext::convert(char* out) {
    beginconvert(out);
    awaitconverted();
}

void cliptext::beginconvert(char* out) {
    if (converting) return;
    utf8size();
    exceptions.assign(stretches(), {});
    finished.assign(stretches(), 0);
    converting = true;
    worker = std::thread([this, out] {
        try {
            convertall(out);
        } catch (...) {
            const std::lock_guard<std::mutex> lock(progress);
            failure = std::current_exception();
        }
        // Done or failed, nobody waits any longer.
        const std::lock_guard<std::mutex> lock(progress);
        ready = stretches();
        advanced.notify_all();
    });
}

void cliptext::awaitconverted(std::size_t n) const {
    if (!converting) return;
    std::unique_lock<std::mutex> lock(progress);
    n = std::min(n, starts.back());
    advanced.wait(lock, [&] { return starts[ready] >= n; });
    if (failure) std::rethrow_exception(failure);
}

void cliptext::stretchdone(std::size_t k) {
    const std::lock_guard<std::mutex> lock(progress);
    finished[k] = 1;
    const std::size_t before = ready;
    while (ready < finished.size() && finished[ready]) ++ready;
    if (ready != before) advanced.notify_all();
}

// The stretches are taken in order, so that the start of the form is written first.
void cliptext::convertall(char* out) {
    // Whether a stretch's inner pages are gone already. Their addresses may serve other
    // mappings at once, so the rest is returned piece by piece, never as the whole range.
    std::vector<char> hollow(stretches(), 0);
    const std::size_t page = pagesize();
    inparallel(stretches(), [&](std::size_t k) {
        convertstretch(k, out + starts[k], out + starts[k + 1]);
        stretchdone(k);
        // A stretch looks one byte into each neighbour: its first and last pages stay until
        // all are done.
        const std::size_t from = k * kStretch + page, to = (k + 1) * kStretch - page;
        if (to <= mapped && ::munmap(mem + from, to - from) == 0) hollow[k] = 1;
    });
    for (std::size_t k = 0; k < hollow.size(); ++k) {
        const std::size_t from = k * kStretch, to = std::min(mapped, (k + 1) * kStretch);
        if (hollow[k]) {
            ::munmap(mem + from, page);
            ::munmap(mem + to - page, page);
        } else {
            ::munmap(mem + from, to - from);
        }
    }
    // An empty text has its one page and no stretch.
    if (hollow.empty()) ::munmap(mem, mapped);
    mem = nullptr;
}

void cliptext::convertstretch(std::size_t k, char* out, char* end) {
    const auto& codes = utf8codes();
    // Locals, as stores through out could otherwise be taken to change the members.
    const char* const in = mem;
    const std::size_t n = length, from = k * kStretch, to = std::min(n, from + kStretch);
    std::string& except = exceptions[k];
    std::size_t last = from;
    for (std::size_t i = from; i < to; ++i) {
        const auto b = static_cast<unsigned char>(in[i]);
        const utf8code u = codes[b];
        if (u.special) {
            if (b == '\r' && i + 1 < n && in[i + 1] == '\n') continue;
            if (b != '\r' && (b != '\n' || i == 0 || in[i - 1] != '\r')) {
                appendvarint(except, i - last);
                except.push_back(char(b));
                last = i;
            }
        }
        // Four bytes at once where the stretch has room: a store of fixed size is far cheaper.
        if (end - out >= 4)
            std::memcpy(out, u.bytes, 4);
        else
            std::memcpy(out, u.bytes, u.size);
        out += u.size;
    }
}

void cliptext::rebuild(std::string_view utf8, char* out) const {
    awaitconverted();
    // The next exception's offset, and where the stream of its stretch is read.
    std::size_t next = std::string_view::npos, stretch = 0, e = 0, at = 0;
    auto advance = [&] {
        next = std::string_view::npos;
        for (; stretch < exceptions.size(); ++stretch, e = 0) {
            const std::string& stream = exceptions[stretch];
            if (e == 0) at = stretch * kStretch;
            if (e >= stream.size()) continue;
            std::size_t delta = 0;
            for (int shift = 0;; shift += 7) {
                const auto g = static_cast<unsigned char>(stream[e++]);
                delta |= std::size_t(g & 0x7F) << shift;
                if (g < 0x80) break;
            }
            next = at += delta;
            return;
        }
    };
    advance();
    std::size_t o = 0;
    for (std::size_t i = 0; i < utf8.size() && o < length;) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const std::size_t n = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : 3;
        if (o == next) {
            out[o++] = exceptions[stretch][e++];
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
