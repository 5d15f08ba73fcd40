// A block of the line store: lines packed end to end into one allocation of about 1 KB, with
// the array of their ends in 16 bits, and the sizes that keep blocks neither too large nor too
// small.
#pragma once
#include <algorithm>
#include <cassert>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <string_view>

namespace kanokpad::textstore {

// Small enough that moving the tail of a block on an edit costs little next to the rest of
// the work (2 KB blocks made a Put near the start of 100 MB over twice as dear as in a short
// text); large enough that the per-block overhead stays near four bytes a line.
constexpr std::uint32_t kBlockBytes = 1024;
constexpr std::uint32_t kBlockLines = 32;
constexpr std::size_t kPageBlocks = 128;

// A line's end within its block. Two bytes a line instead of four are 30 MB less for 1 GB of
// ordinary lines. The last line ends where the block does, so only the lines before it need
// an end of their own, and they must lie within kPackedBytes: a line that grows past that
// becomes the last of its block first (a long line ends up in a block of its own anyway).
using lineend = std::uint16_t;
constexpr std::uint32_t kPackedBytes = 0xFFFF;

inline void* allocate(std::size_t n) {
    void* p = std::malloc(n ? n : 1);
    if (!p) throw std::bad_alloc();
    return p;
}

inline void* reallocate(void* old, std::size_t n) {
    void* p = std::realloc(old, n ? n : 1);
    if (!p) throw std::bad_alloc();
    return p;
}

// Lines end to end without their breaks; line k is bytes()[start(k), end(k)). One
// allocation holds the ends of all lines but the last (room for ncap) followed by the bytes
// (room for cap), which halves the calls to malloc and free when a file is loaded or dropped.
// A block is a plain value owned by its page, which frees it; it never holds zero lines.
struct block {
    char* mem;
    std::uint32_t n, size, cap, ncap;

    static block make(std::uint32_t lines, std::uint32_t bytes) {
        return {static_cast<char*>(allocate((lines - 1) * sizeof(lineend) + bytes)), lines, bytes,
                bytes, lines - 1};
    }

    lineend* ends() const { return reinterpret_cast<lineend*>(mem); }
    char* bytes() const { return mem + ncap * sizeof(lineend); }
    std::uint32_t end(std::uint32_t k) const { return k + 1 == n ? size : ends()[k]; }
    std::uint32_t start(std::uint32_t k) const { return k ? end(k - 1) : 0; }
    std::string_view line(std::uint32_t k) const {
        const std::uint32_t from = start(k);
        return {bytes() + from, end(k) - from};
    }
    // Whether line k may grow by `more` bytes where it lies: the lines after it must still end
    // within kPackedBytes.
    bool roomafter(std::uint32_t k, std::size_t more) const {
        return k + 1 == n || start(n - 1) + more <= kPackedBytes;
    }
    std::int64_t textlength() const { return std::int64_t(size) + 2 * std::int64_t(n); }
    bool holds(std::string_view s) const {
        // Compared as integers: the view may point anywhere.
        auto p = reinterpret_cast<std::uintptr_t>(s.data());
        auto b = reinterpret_cast<std::uintptr_t>(mem);
        return p >= b && p < b + ncap * sizeof(lineend) + cap;
    }
    bool toobig() const { return n > 1 && (size > kBlockBytes || n > kBlockLines); }
    bool small() const { return size < kBlockBytes / 4 && n < kBlockLines / 4; }

    void release() { std::free(mem); }

    void reserve(std::uint32_t lines, std::size_t need) {
        const std::uint32_t ends = lines - 1;
        if (ends <= ncap && need <= cap) return;
        // A block is split as soon as it passes kBlockLines, so that much room for ends is
        // all it ever needs.
        std::uint32_t nextn = ends <= ncap ? ncap : std::max(ends, kBlockLines);
        // Geometric growth keeps repeated edits of one long line linear, capped so that a
        // 10 MB line does not carry 5 MB of slack. A block of ordinary lines grows by an
        // eighth only: after an edit of every block (a Replace All) half a block of slack
        // each would be half the text again.
        const std::size_t slack =
            std::clamp<std::size_t>(need <= 2 * kBlockBytes ? need / 8 : need / 2, 64, 1 << 20);
        std::size_t next = need <= cap ? cap : need + slack;
        mem = static_cast<char*>(reallocate(mem, nextn * sizeof(lineend) + next));
        if (nextn != ncap)
            std::memmove(mem + nextn * sizeof(lineend), mem + ncap * sizeof(lineend), size);
        ncap = nextn;
        cap = static_cast<std::uint32_t>(next);
    }

    // Gives back the room a line that was once long left behind.
    void trim() {
        if (cap > kBlockBytes && cap / 4 > size) {
            mem = static_cast<char*>(reallocate(mem, ncap * sizeof(lineend) + size));
            cap = size;
        }
    }

    // The caller keeps the lines before the new last one within kPackedBytes.
    void insert(std::uint32_t k, std::string_view s) {
        if (holds(s)) {
            std::string copy(s);
            return insert(k, copy);
        }
        auto len = static_cast<std::uint32_t>(s.size());
        reserve(n + 1, std::size_t(size) + len);
        char* b = bytes();
        lineend* e = ends();
        std::uint32_t at = start(k);
        assert((k < n ? start(n - 1) + len : size) <= kPackedBytes);
        std::memmove(b + at + len, b + at, size - at);
        if (len) std::memcpy(b + at, s.data(), len);
        if (k < n) {
            std::memmove(e + k + 1, e + k, (n - 1 - k) * sizeof(lineend));
            e[k] = lineend(at + len);
            for (std::uint32_t j = k + 1; j < n; ++j) e[j] = lineend(e[j] + len);
        } else {
            e[n - 1] = lineend(size); // the old last line now has one
        }
        ++n;
        size += len;
    }

    void erase(std::uint32_t k) {
        char* b = bytes();
        lineend* e = ends();
        std::uint32_t at = start(k), to = end(k), len = to - at;
        std::memmove(b + at, b + to, size - to);
        for (std::uint32_t j = k + 1; j + 1 < n; ++j) e[j - 1] = lineend(e[j] - len);
        --n;
        size -= len;
        trim();
    }

    // Bytes [from, from + count) of line k become s; roomafter(k) must allow it.
    void splice(std::uint32_t k, std::uint32_t from, std::uint32_t count, std::string_view s) {
        if (holds(s)) {
            std::string copy(s);
            return splice(k, from, count, copy);
        }
        std::uint32_t at = start(k) + from, to = at + count;
        auto len = static_cast<std::uint32_t>(s.size());
        assert(len <= count || roomafter(k, len - count));
        reserve(n, std::size_t(size) - count + len);
        char* b = bytes();
        lineend* e = ends();
        std::memmove(b + at + len, b + to, size - to);
        if (len) std::memcpy(b + at, s.data(), len);
        std::uint32_t delta = len - count; // modular: adding it may mean subtracting
        for (std::uint32_t j = k; j + 1 < n; ++j) e[j] = lineend(e[j] + delta);
        size += delta;
        trim();
    }

    // Line k onwards, moved out into a block of their own.
    block cut(std::uint32_t k) {
        std::uint32_t from = start(k);
        block tail = make(n - k, size - from);
        if (tail.size) std::memcpy(tail.bytes(), bytes() + from, tail.size);
        for (std::uint32_t j = 0; j + 1 < tail.n; ++j)
            tail.ends()[j] = lineend(ends()[k + j] - from);
        n = k;
        size = from;
        return tail;
    }

    // Appends other's lines; other is left to be released by the caller. Both are small.
    void absorb(const block& other) {
        assert(std::size_t(size) + other.start(other.n - 1) <= kPackedBytes);
        reserve(n + other.n, std::size_t(size) + other.size);
        if (other.size) std::memcpy(bytes() + size, other.bytes(), other.size);
        lineend* e = ends();
        e[n - 1] = lineend(size);
        for (std::uint32_t j = 0; j + 1 < other.n; ++j) e[n + j] = lineend(other.ends()[j] + size);
        n += other.n;
        size += other.size;
    }

    // Where to split a block that is too big: halfway by bytes, so that a long line ends up
    // alone, or halfway by lines when it is the count that is too high.
    std::uint32_t splitpoint() const {
        if (size <= kBlockBytes) return n / 2;
        const lineend* e = ends();
        auto m = static_cast<std::uint32_t>(std::lower_bound(e, e + n - 1, size / 2) - e);
        return std::clamp<std::uint32_t>(m + 1, 1, n - 1);
    }
};

inline block singleline(std::string_view s) {
    block b = block::make(1, static_cast<std::uint32_t>(s.size()));
    if (b.size) std::memcpy(b.bytes(), s.data(), b.size);
    return b;
}

} // namespace kanokpad::textstore
