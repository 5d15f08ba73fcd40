// The line store behind TStringList. Lines are packed end to end into blocks of about 1 KB
// (one byte buffer and one array of line ends each, no allocation per line), blocks are
// gathered into pages of up to 128, and Fenwick trees over the pages' line and byte counts,
// and within each page over its blocks', find a line or a text offset in O(log n). Edits
// touch one block and one path of each tree, so they cost about the same near the start of
// 100 MB as in a ten-line text.
#include "platform/stringlist.h"
#include "platform/keyorder.h"
#include "platform/readfile.h"
#include "platform/savefile.h"
#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <new>
#include <sys/stat.h>
#include <utility>
#include <vector>
#ifdef __GLIBC__
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace kanokpad {

namespace {

// Small enough that moving the tail of a block on an edit costs little next to the rest of
// the work (2 KB blocks made a Put near the start of 100 MB over twice as dear as in a short
// text); large enough that the per-block overhead stays near four bytes a line.
constexpr std::uint32_t kBlockBytes = 1024;
constexpr std::uint32_t kBlockLines = 32;
constexpr std::size_t kPageBlocks = 128;

void* allocate(std::size_t n) {
    void* p = std::malloc(n ? n : 1);
    if (!p) throw std::bad_alloc();
    return p;
}

void* reallocate(void* old, std::size_t n) {
    void* p = std::realloc(old, n ? n : 1);
    if (!p) throw std::bad_alloc();
    return p;
}

// Lines end to end without their breaks; line k is bytes()[start(k), ends()[k]). One
// allocation holds the ends array (room for ncap) followed by the bytes (room for cap), which
// halves the calls to malloc and free when a file is loaded or dropped. A block is a plain
// value owned by its page, which frees it; it never holds zero lines.
struct block {
    char* mem;
    std::uint32_t n, size, cap, ncap;

    static block make(std::uint32_t lines, std::uint32_t bytes) {
        return {static_cast<char*>(allocate(lines * sizeof(std::uint32_t) + bytes)), lines, bytes,
                bytes, lines};
    }

    std::uint32_t* ends() const { return reinterpret_cast<std::uint32_t*>(mem); }
    char* bytes() const { return mem + ncap * sizeof(std::uint32_t); }
    std::uint32_t start(std::uint32_t k) const { return k ? ends()[k - 1] : 0; }
    std::string_view line(std::uint32_t k) const {
        return {bytes() + start(k), ends()[k] - start(k)};
    }
    std::int64_t textlength() const { return std::int64_t(size) + 2 * std::int64_t(n); }
    bool holds(std::string_view s) const {
        // Compared as integers: the view may point anywhere.
        auto p = reinterpret_cast<std::uintptr_t>(s.data());
        auto b = reinterpret_cast<std::uintptr_t>(mem);
        return p >= b && p < b + ncap * sizeof(std::uint32_t) + cap;
    }
    bool toobig() const { return n > 1 && (size > kBlockBytes || n > kBlockLines); }
    bool small() const { return size < kBlockBytes / 4 && n < kBlockLines / 4; }

    void release() { std::free(mem); }

    void reserve(std::uint32_t lines, std::size_t need) {
        if (lines <= ncap && need <= cap) return;
        // A block is split as soon as it passes kBlockLines, so that much room for ends is
        // all it ever needs.
        std::uint32_t nextn = lines <= ncap ? ncap : std::max(lines, kBlockLines + 1);
        // Geometric growth keeps repeated edits of one long line linear, capped so that a
        // 10 MB line does not carry 5 MB of slack. A block of ordinary lines grows by an
        // eighth only: after an edit of every block (a Replace All) half a block of slack
        // each would be half the text again.
        const std::size_t slack =
            std::clamp<std::size_t>(need <= 2 * kBlockBytes ? need / 8 : need / 2, 64, 1 << 20);
        std::size_t next = need <= cap ? cap : need + slack;
        mem = static_cast<char*>(reallocate(mem, nextn * sizeof(std::uint32_t) + next));
        if (nextn != ncap)
            std::memmove(mem + nextn * sizeof(std::uint32_t), mem + ncap * sizeof(std::uint32_t),
                         size);
        ncap = nextn;
        cap = static_cast<std::uint32_t>(next);
    }

    // Gives back the room a line that was once long left behind.
    void trim() {
        if (cap > kBlockBytes && cap / 4 > size) {
            mem = static_cast<char*>(reallocate(mem, ncap * sizeof(std::uint32_t) + size));
            cap = size;
        }
    }

    void insert(std::uint32_t k, std::string_view s) {
        if (holds(s)) {
            std::string copy(s);
            return insert(k, copy);
        }
        auto len = static_cast<std::uint32_t>(s.size());
        reserve(n + 1, std::size_t(size) + len);
        char* b = bytes();
        std::uint32_t* e = ends();
        std::uint32_t at = start(k);
        std::memmove(b + at + len, b + at, size - at);
        if (len) std::memcpy(b + at, s.data(), len);
        std::memmove(e + k + 1, e + k, (n - k) * sizeof(std::uint32_t));
        e[k] = at + len;
        for (std::uint32_t j = k + 1; j <= n; ++j) e[j] += len;
        ++n;
        size += len;
    }

    void erase(std::uint32_t k) {
        char* b = bytes();
        std::uint32_t* e = ends();
        std::uint32_t at = start(k), end = e[k], len = end - at;
        std::memmove(b + at, b + end, size - end);
        for (std::uint32_t j = k + 1; j < n; ++j) e[j - 1] = e[j] - len;
        --n;
        size -= len;
        trim();
    }

    // Bytes [from, from + count) of line k become s.
    void splice(std::uint32_t k, std::uint32_t from, std::uint32_t count, std::string_view s) {
        if (holds(s)) {
            std::string copy(s);
            return splice(k, from, count, copy);
        }
        std::uint32_t at = start(k) + from, end = at + count;
        auto len = static_cast<std::uint32_t>(s.size());
        reserve(n, std::size_t(size) - count + len);
        char* b = bytes();
        std::uint32_t* e = ends();
        std::memmove(b + at + len, b + end, size - end);
        if (len) std::memcpy(b + at, s.data(), len);
        std::uint32_t delta = len - count; // modular: adding it may mean subtracting
        for (std::uint32_t j = k; j < n; ++j) e[j] += delta;
        size += delta;
        trim();
    }

    // Line k onwards, moved out into a block of their own.
    block cut(std::uint32_t k) {
        std::uint32_t from = start(k);
        block tail = make(n - k, size - from);
        if (tail.size) std::memcpy(tail.bytes(), bytes() + from, tail.size);
        for (std::uint32_t j = 0; j < tail.n; ++j) tail.ends()[j] = ends()[k + j] - from;
        n = k;
        size = from;
        return tail;
    }

    // Appends other's lines; other is left to be released by the caller.
    void absorb(const block& other) {
        reserve(n + other.n, std::size_t(size) + other.size);
        if (other.size) std::memcpy(bytes() + size, other.bytes(), other.size);
        for (std::uint32_t j = 0; j < other.n; ++j) ends()[n + j] = other.ends()[j] + size;
        n += other.n;
        size += other.size;
    }

    // Where to split a block that is too big: halfway by bytes, so that a long line ends up
    // alone, or halfway by lines when it is the count that is too high.
    std::uint32_t splitpoint() const {
        if (size <= kBlockBytes) return n / 2;
        const std::uint32_t* e = ends();
        auto m = static_cast<std::uint32_t>(std::lower_bound(e, e + n - 1, size / 2) - e);
        return std::clamp<std::uint32_t>(m + 1, 1, n - 1);
    }
};

block singleline(std::string_view s) {
    block b = block::make(1, static_cast<std::uint32_t>(s.size()));
    if (b.size) std::memcpy(b.bytes(), s.data(), b.size);
    b.ends()[0] = b.size;
    return b;
}

struct sums {
    std::int64_t lines = 0, bytes = 0;
    sums& operator+=(const sums& o) {
        lines += o.lines;
        bytes += o.bytes;
        return *this;
    }
    sums operator+(const sums& o) const { return sums(*this) += o; }
    std::int64_t textlength() const { return bytes + 2 * lines; }
};

sums measure(const block& b) {
    return {b.n, b.size};
}

// Prefix sums of n counts that stay cheap to update: node j (from 1) holds the sum of the
// lowbit(j) counts that end at j.
class fenwick {
  public:
    // Over the counts at(0) to at(n - 1).
    template <class At> void build(std::size_t n, At at) {
        node.assign(n + 1, sums{});
        for (std::size_t j = 1; j <= n; ++j) {
            node[j] += at(j - 1);
            if (std::size_t up = j + lowbit(j); up <= n) node[up] += node[j];
        }
    }

    void add(std::size_t i, sums delta) {
        for (std::size_t j = i + 1; j < node.size(); j += lowbit(j)) node[j] += delta;
    }

    // The sum of the first i counts.
    sums prefix(std::size_t i) const {
        sums s;
        for (; i > 0; i -= lowbit(i)) s += node[i];
        return s;
    }

    // Largest i with keep(sum of the first i counts), keep being true up to some point and
    // false after it; that sum comes back in acc. It gallops from the front through the
    // power-of-two nodes, which hold plain prefix sums, so the cost is O(log i): the
    // neighbourhood of the start is found in a step or two.
    template <class Keep> std::size_t descend(Keep keep, sums& acc) const {
        std::size_t n = node.size() - 1, step = 1;
        acc = {};
        while (step <= n && keep(node[step])) step <<= 1;
        if (step == 1) return 0;
        std::size_t pos = step / 2;
        acc = node[pos];
        for (std::size_t s = step / 4; s > 0; s /= 2) {
            if (pos + s > n) continue;
            sums next = acc + node[pos + s];
            if (keep(next)) {
                pos += s;
                acc = next;
            }
        }
        return pos;
    }

    void swap(fenwick& o) { node.swap(o.node); }
    void clear() { node.clear(); }

  private:
    static std::size_t lowbit(std::size_t j) { return j & (~j + 1); }
    std::vector<sums> node;
};

// Keeps its total and the index over its blocks: after a block's lines change, changed();
// after blocks come, go or move, reshaped().
struct page {
    std::vector<block> blocks;
    sums total;
    fenwick index;

    void changed(std::size_t b, sums delta) {
        total += delta;
        index.add(b, delta);
    }

    void reshaped() {
        total = {};
        for (const block& b : blocks) total += measure(b);
        index.build(blocks.size(), [this](std::size_t j) { return measure(blocks[j]); });
    }

    page() = default;
    page(const page&) = delete;
    page& operator=(const page&) = delete;
    ~page() {
        for (block& b : blocks) b.release();
    }
};

struct where {
    std::size_t p, b;
    std::uint32_t k;
};

// The lines themselves, without the list's sorting and change reports.
class linestore {
  public:
    linestore() = default;
    linestore(const linestore&) = delete;
    linestore& operator=(const linestore&) = delete;

    int count() const { return static_cast<int>(all.lines); }
    std::int64_t textlength() const { return all.textlength(); }

    std::string_view line(int i) const {
        where w = locate(i);
        return pages[w.p]->blocks[w.b].line(w.k);
    }

    void swap(linestore& o) {
        pages.swap(o.pages);
        index.swap(o.index);
        std::swap(all, o.all);
    }

    void clear() {
        pages.clear();
        index.clear();
        all = {};
    }

    std::int64_t linestart(int i) const {
        if (i >= count()) return textlength();
        sums before;
        where w = locate(i, before);
        const block& b = pages[w.p]->blocks[w.b];
        return before.textlength() + b.start(w.k) + 2 * std::int64_t(w.k);
    }

    int lineat(std::int64_t off) const {
        off = std::max<std::int64_t>(off, 0);
        if (off >= textlength()) return count();
        auto below = [](std::int64_t at) {
            return [at](const sums& s) { return s.textlength() <= at; };
        };
        sums before, inpage;
        const page& pg = *pages[index.descend(below(off), before)];
        const block& b = pg.blocks[pg.index.descend(below(off - before.textlength()), inpage)];
        const std::int64_t rest = off - before.textlength() - inpage.textlength();
        // First line whose end, with the breaks of it and every line before it, lies beyond
        // rest.
        std::uint32_t lo = 0, hi = b.n - 1;
        while (lo < hi) {
            std::uint32_t mid = (lo + hi) / 2;
            if (b.ends()[mid] + 2 * std::int64_t(mid + 1) > rest)
                hi = mid;
            else
                lo = mid + 1;
        }
        return static_cast<int>(before.lines + inpage.lines + lo);
    }

    void insert(int i, std::string_view s) {
        if (pages.empty()) {
            auto pg = std::make_unique<page>();
            pg->blocks.push_back(singleline(s));
            pg->reshaped();
            pages.push_back(std::move(pg));
            all = pages[0]->total;
            rebuild();
            return;
        }
        where w = i >= count() ? end() : locate(i);
        page& pg = *pages[w.p];
        block& b = pg.blocks[w.b];
        bool edge = w.k == 0 || w.k == b.n;
        const sums delta{1, std::int64_t(s.size())};
        if (edge && std::size_t(b.size) + s.size() > kBlockBytes) {
            // Beside a full block, or one long line, a block of its own spares moving it.
            pg.blocks.insert(pg.blocks.begin() + std::ptrdiff_t(w.b + (w.k ? 1 : 0)),
                             singleline(s));
            pg.reshaped();
        } else {
            b.insert(w.k, s);
            pg.changed(w.b, delta);
            if (b.toobig()) splitblock(pg, w.b);
        }
        grow(w.p, delta);
        if (pg.blocks.size() > kPageBlocks) splitpage(w.p);
    }

    void erase(int i) {
        where w = locate(i);
        page& pg = *pages[w.p];
        block& b = pg.blocks[w.b];
        auto len = std::int64_t(b.ends()[w.k] - b.start(w.k));
        b.erase(w.k);
        pg.changed(w.b, {-1, -len});
        grow(w.p, {-1, -len});
        settle(w.p, w.b);
    }

    // Bytes [from, from + count) of line i become s; count may be that of the whole rest.
    void splice(int i, std::size_t from, std::size_t count, std::string_view s) {
        splice(i, from, count, s, [](std::int64_t, std::string_view) {});
    }
    // The same, telling `before` first where the bytes that go start in the text form, and
    // what they are: the one look-up serves both.
    template <class F>
    void splice(int i, std::size_t from, std::size_t count, std::string_view s, F before) {
        sums above;
        where w = locate(i, above);
        page& pg = *pages[w.p];
        block& b = pg.blocks[w.b];
        const std::size_t length = b.ends()[w.k] - b.start(w.k);
        from = std::min(from, length);
        count = std::min(count, length - from);
        before(above.textlength() + b.start(w.k) + 2 * std::int64_t(w.k) + std::int64_t(from),
               b.line(w.k).substr(from, count));
        b.splice(w.k, std::uint32_t(from), std::uint32_t(count), s);
        const sums delta{0, std::int64_t(s.size()) - std::int64_t(count)};
        pg.changed(w.b, delta);
        grow(w.p, delta);
        if (b.toobig()) {
            splitblock(pg, w.b);
            if (pg.blocks.size() > kPageBlocks) splitpage(w.p);
        } else {
            settle(w.p, w.b);
        }
    }

    // Lines first .. last through plan, their splices made where the lines lie, each one
    // reported first with its text offset (start is that of line first), so that the lists
    // and indexes stand as the reports before it left them. Blocks that grew too big are
    // cut when their page is done.
    template <class Plan, class Report>
    void spliceeach(int first, int last, std::int64_t start, Plan plan, Report report) {
        last = std::min(last, count() - 1);
        if (first > last) return;
        const where w = locate(first);
        int i = first;
        std::int64_t off = start;
        std::vector<TLineSplice> splices;
        bool overfull = false;
        for (std::size_t p = w.p; p < pages.size() && i <= last; ++p) {
            page& pg = *pages[p];
            bool grown = false;
            for (std::size_t b = p == w.p ? w.b : 0; b < pg.blocks.size() && i <= last; ++b) {
                std::uint32_t k = p == w.p && b == w.b ? w.k : 0;
                for (; k < pg.blocks[b].n && i <= last; ++k, ++i) {
                    splices.clear();
                    plan(i, pg.blocks[b].line(k), splices);
                    std::int64_t shift = 0;
                    for (const TLineSplice& c : splices) {
                        block& bl = pg.blocks[b];
                        const std::string_view now = bl.line(k);
                        const std::size_t at =
                            std::min(std::size_t(std::int64_t(c.at) + shift), now.size());
                        const std::size_t n = std::min(c.count, now.size() - at);
                        report(TTextEdit{off + std::int64_t(at), now.substr(at, n), c.with});
                        bl.splice(k, std::uint32_t(at), std::uint32_t(n), c.with);
                        const sums delta{0, std::int64_t(c.with.size()) - std::int64_t(n)};
                        pg.changed(b, delta);
                        grow(p, delta);
                        shift += delta.bytes;
                    }
                    off += std::int64_t(pg.blocks[b].line(k).size()) + 2;
                    grown = grown || pg.blocks[b].toobig();
                }
            }
            if (!grown) continue;
            for (std::size_t b = 0; b < pg.blocks.size(); ++b) cutblock(pg, b);
            pg.reshaped();
            overfull = overfull || pg.blocks.size() > kPageBlocks;
        }
        if (overfull) splitpages();
        rebuild();
    }

    // A run's size comes from the block itself, so that a caller that looks only at the
    // bytes does not read the line ends.
    template <class F> void runs(int i, F f) const {
        if (i >= count()) return;
        where w = locate(i);
        for (std::size_t p = w.p; p < pages.size(); ++p) {
            const auto& blocks = pages[p]->blocks;
            for (std::size_t b = w.b; b < blocks.size(); ++b) {
                const block& bl = blocks[b];
                const std::uint32_t from = bl.start(w.k);
                TLineRun r{
                    i, int(bl.n - w.k), {bl.bytes() + from, bl.size - from}, bl.ends() + w.k, from};
                if (!f(r)) return;
                i += r.count;
                w.k = 0;
            }
            w.b = 0;
        }
    }

    // Calls f on the lines in order while it returns true.
    template <class F> void each(F f) const {
        for (const auto& pg : pages)
            for (const block& b : pg->blocks)
                for (std::uint32_t k = 0; k < b.n; ++k)
                    if (!f(b.line(k))) return;
    }

    // Sorted-mode search, one binary search per level on the last line of each page and
    // block: the index of the first line not ordered before s.
    template <class Cmp> int lowerbound(std::string_view s, Cmp cmp) const {
        auto lastof = [](const block& b) { return b.line(b.n - 1); };
        std::size_t p = 0, hi = pages.size();
        while (p < hi) {
            std::size_t mid = (p + hi) / 2;
            if (cmp(lastof(pages[mid]->blocks.back()), s) < 0)
                p = mid + 1;
            else
                hi = mid;
        }
        if (p == pages.size()) return count();
        const auto& blocks = pages[p]->blocks;
        std::size_t b = 0;
        hi = blocks.size();
        while (b < hi) {
            std::size_t mid = (b + hi) / 2;
            if (cmp(lastof(blocks[mid]), s) < 0)
                b = mid + 1;
            else
                hi = mid;
        }
        std::uint32_t k = 0, khi = blocks[b].n;
        while (k < khi) {
            std::uint32_t mid = (k + khi) / 2;
            if (cmp(blocks[b].line(mid), s) < 0)
                k = mid + 1;
            else
                khi = mid;
        }
        return static_cast<int>(index.prefix(p).lines + pages[p]->index.prefix(b).lines + k);
    }

    friend class builder;

  private:
    // After the lines of page p changed by delta.
    void grow(std::size_t p, sums delta) {
        all += delta;
        index.add(p, delta);
    }

    // Only when pages come or go, which is rare next to the edits in between.
    void rebuild() {
        index.build(pages.size(), [this](std::size_t p) { return pages[p]->total; });
    }

    where locate(int i) const {
        sums before;
        return locate(i, before);
    }

    // Also the sums of the lines before the block.
    where locate(int i, sums& before) const {
        assert(i >= 0 && i < count());
        auto below = [](std::int64_t at) { return [at](const sums& s) { return s.lines <= at; }; };
        sums inpage;
        std::size_t p = index.descend(below(i), before);
        std::size_t b = pages[p]->index.descend(below(i - before.lines), inpage);
        before += inpage;
        return {p, b, static_cast<std::uint32_t>(i - before.lines)};
    }

    where end() const {
        std::size_t p = pages.size() - 1, b = pages[p]->blocks.size() - 1;
        return {p, b, pages[p]->blocks[b].n};
    }

    void splitblock(page& pg, std::size_t b) {
        cutblock(pg, b);
        pg.reshaped();
    }

    void cutblock(page& pg, std::size_t b) {
        while (pg.blocks[b].toobig()) {
            block tail = pg.blocks[b].cut(pg.blocks[b].splitpoint());
            pg.blocks.insert(pg.blocks.begin() + std::ptrdiff_t(b + 1), tail);
            cutblock(pg, b + 1);
        }
    }

    void splitpage(std::size_t p) {
        page& pg = *pages[p];
        auto next = std::make_unique<page>();
        std::size_t half = pg.blocks.size() / 2;
        next->blocks.assign(pg.blocks.begin() + std::ptrdiff_t(half), pg.blocks.end());
        pg.blocks.resize(half);
        pg.reshaped();
        next->reshaped();
        pages.insert(pages.begin() + std::ptrdiff_t(p + 1), std::move(next));
        rebuild();
    }

    // Pages that grew past kPageBlocks, cut into pages of half that; the caller rebuilds.
    void splitpages() {
        std::vector<std::unique_ptr<page>> out;
        for (auto& pg : pages) {
            if (pg->blocks.size() <= kPageBlocks) {
                out.push_back(std::move(pg));
                continue;
            }
            for (std::size_t from = 0; from < pg->blocks.size(); from += kPageBlocks / 2) {
                auto next = std::make_unique<page>();
                const std::size_t to = std::min(pg->blocks.size(), from + kPageBlocks / 2);
                next->blocks.assign(pg->blocks.begin() + std::ptrdiff_t(from),
                                    pg->blocks.begin() + std::ptrdiff_t(to));
                next->reshaped();
                out.push_back(std::move(next));
            }
            pg->blocks.clear(); // now owned by the new pages
        }
        pages.swap(out);
    }

    // After a block shrank: drops it if empty, merges it into a neighbour if small, and does
    // the same for its page.
    void settle(std::size_t p, std::size_t b) {
        page& pg = *pages[p];
        auto& blocks = pg.blocks;
        auto fits = [&blocks](std::size_t l) {
            return std::size_t(blocks[l].size) + blocks[l + 1].size <= kBlockBytes &&
                   blocks[l].n + blocks[l + 1].n <= kBlockLines;
        };
        auto drop = [&pg, &blocks](std::size_t j) {
            blocks[j].release();
            blocks.erase(blocks.begin() + std::ptrdiff_t(j));
            pg.reshaped();
        };
        if (blocks[b].n == 0) {
            drop(b);
        } else if (blocks[b].small()) {
            // Into whichever neighbour has room; next to a fuller one it may stay small.
            std::size_t l = b + 1 < blocks.size() && fits(b) ? b
                            : b > 0 && fits(b - 1)           ? b - 1
                                                             : blocks.size();
            if (l < blocks.size()) {
                blocks[l].absorb(blocks[l + 1]);
                drop(l + 1);
            }
        }
        if (blocks.empty()) {
            pages.erase(pages.begin() + std::ptrdiff_t(p));
            rebuild();
        } else if (blocks.size() < kPageBlocks / 4 && pages.size() > 1) {
            std::size_t l = p + 1 < pages.size() ? p : p - 1;
            page& left = *pages[l];
            page& right = *pages[l + 1];
            if (left.blocks.size() + right.blocks.size() <= kPageBlocks) {
                left.blocks.insert(left.blocks.end(), right.blocks.begin(), right.blocks.end());
                right.blocks.clear(); // now owned by left
                left.reshaped();
                pages.erase(pages.begin() + std::ptrdiff_t(l + 1));
                rebuild();
            }
        }
    }

    std::vector<std::unique_ptr<page>> pages;
    fenwick index; // over the pages' totals
    sums all;
};

// Fresh memory for 100 MB of lines came in 26,000 page faults of 4 KB, which cost more than
// all the rest of opening the file. While a large text is built, the heap grows in steps as
// large as the text, and each new step is offered to the kernel for huge pages before it is
// touched, so it faults in 2 MB at a time (opening 100 MB: 130 ms instead of 220). It relies
// on glibc growing its main heap by M_TOP_PAD; anywhere else it changes nothing.
class hugeheap {
  public:
    explicit hugeheap([[maybe_unused]] std::size_t expected) {
#ifdef __GLIBC__
        if (expected < kLarge) return;
        active = true;
        std::size_t pad = std::min(expected + expected / 8, kMaxPad);
        mallopt(M_TOP_PAD, static_cast<int>(pad));
        mark = current();
#endif
    }
    ~hugeheap() {
#ifdef __GLIBC__
        if (active) mallopt(M_TOP_PAD, kDefaultPad);
#endif
    }
    hugeheap(const hugeheap&) = delete;
    hugeheap& operator=(const hugeheap&) = delete;

    // Called after each allocation: a heap that grew has its new part marked.
    void follow() {
#ifdef __GLIBC__
        if (!active) return;
        std::uintptr_t now = current();
        if (now <= mark) return;
        const std::uintptr_t page = std::uintptr_t(::sysconf(_SC_PAGESIZE));
        std::uintptr_t from = (mark + page - 1) & ~(page - 1);
        if (now > from) ::madvise(reinterpret_cast<void*>(from), now - from, MADV_HUGEPAGE);
        mark = now;
#endif
    }

  private:
#ifdef __GLIBC__
    static constexpr std::size_t kLarge = 16 << 20;
    static constexpr std::size_t kMaxPad = std::size_t(1) << 30;
    static constexpr int kDefaultPad = 128 * 1024;
    static std::uintptr_t current() {
        return reinterpret_cast<std::uintptr_t>(::sbrk(0));
    }
    bool active = false;
    std::uintptr_t mark = 0;
#endif
};

// Fills an empty store from a stream of line pieces in one pass: lines are gathered in a
// small staging area until a block is full, then copied into a block of exactly their size.
class builder {
  public:
    // `expected` is about how many bytes the text has, if known.
    explicit builder(linestore& out, std::size_t expected = 0) : out(out), heap(expected) {
        assert(out.pages.empty());
        stage = static_cast<char*>(allocate(kHead + stagecap));
    }
    ~builder() { std::free(stage); }
    builder(const builder&) = delete;
    builder& operator=(const builder&) = delete;

    // More bytes of the current line.
    void append(const char* p, std::size_t len) {
        if (!len) return;
        if (n > 0 && used + len > kBlockBytes) {
            // The block is full without this line: send it and keep the line's start.
            std::uint32_t done = ends[n - 1];
            emit(n);
            std::memmove(stage + kHead, stage + kHead + done, used - done);
            used -= done;
        }
        if (used + len > stagecap) {
            stagecap = std::max(stagecap * 2, used + len);
            stage = static_cast<char*>(reallocate(stage, kHead + stagecap));
        }
        std::memcpy(stage + kHead + used, p, len);
        used += len;
    }

    void endline() {
        ends[n++] = static_cast<std::uint32_t>(used);
        if (n == kBlockLines || used > kBlockBytes) {
            emit(n);
            used = 0;
        }
    }

    // The text ended; a last line without a break still counts.
    void finish() {
        if (used > (n ? ends[n - 1] : 0)) endline();
        if (n) emit(n);
        if (cur && !cur->blocks.empty()) send();
        out.all = {};
        for (const auto& pg : out.pages) out.all += pg->total;
        out.rebuild();
    }

  private:
    // The staged bytes start this far into the staging area: room for a block's one line end,
    // so that a long line can become a block without being copied.
    static constexpr std::size_t kHead = sizeof(std::uint32_t);

    // The first m staged lines become a block.
    void emit(std::uint32_t m) {
        std::uint32_t size = ends[m - 1];
        block b;
        if (m == 1 && size > kBlockBytes) {
            char* fresh = static_cast<char*>(allocate(kHead + 2 * kBlockBytes));
            // Shrinking in place; should that ever fail, the larger buffer does as well.
            char* mem = static_cast<char*>(std::realloc(stage, kHead + size));
            b = {mem ? mem : stage, 1, size, size, 1};
            stage = fresh;
            stagecap = 2 * kBlockBytes;
        } else {
            b = block::make(m, size);
            heap.follow();
            if (size) std::memcpy(b.bytes(), stage + kHead, size);
        }
        std::memcpy(b.ends(), ends, m * sizeof(std::uint32_t));
        if (!cur) {
            cur = std::make_unique<page>();
            cur->blocks.reserve(kPageBlocks);
        }
        try {
            cur->blocks.push_back(b);
        } catch (...) {
            b.release();
            throw;
        }
        if (cur->blocks.size() == kPageBlocks) send();
        // Lines staged after the first m move to the front.
        for (std::uint32_t j = m; j < n; ++j) ends[j - m] = ends[j] - size;
        n -= m;
    }

    void send() {
        cur->reshaped();
        out.pages.push_back(std::move(cur));
    }

    linestore& out;
    hugeheap heap;
    std::unique_ptr<page> cur;
    char* stage;
    std::size_t stagecap = 2 * kBlockBytes, used = 0;
    std::uint32_t ends[kBlockLines];
    std::uint32_t n = 0;
};

// Splits text into lines for the builder, one buffer at a time. A CR that ends one buffer may
// be the first half of a CR LF, so it is carried over in `cr`.
void feed(builder& out, const char* text, std::size_t len, bool& cr) {
    std::size_t p = 0;
    if (cr && len) {
        if (text[0] == '\n') p = 1;
        cr = false;
    }
    // The next LF and CR at or after p, searched for only when p has passed them: each byte
    // is looked at once by each search.
    std::size_t lf = 0, ret = 0;
    bool searched = false;
    auto next = [&](char c, std::size_t from) {
        const void* hit = std::memchr(text + from, c, len - from);
        return hit ? std::size_t(static_cast<const char*>(hit) - text) : len;
    };
    while (p < len) {
        if (!searched || lf < p) lf = next('\n', p);
        if (!searched || ret < p) ret = next('\r', p);
        searched = true;
        std::size_t brk = std::min(lf, ret);
        out.append(text + p, brk - p);
        if (brk == len) return;
        out.endline();
        p = brk + 1;
        if (text[brk] == '\r') {
            if (p == len)
                cr = true;
            else if (text[p] == '\n')
                ++p;
        }
    }
}

// The text ends at its first NUL.
std::size_t beforenul(const char* text, std::size_t len) {
    if (len == 0) return 0;
    const void* nul = std::memchr(text, '\0', len);
    return nul ? std::size_t(static_cast<const char*>(nul) - text) : len;
}

// Finds the first line break of a text handed over in pieces: a CR at the end of one piece is
// CR LF when the next one starts with LF.
class breakfinder {
  public:
    void take(std::string_view s) {
        if (!found.empty()) return;
        if (pendingcr) {
            found = !s.empty() && s[0] == '\n' ? "\r\n" : "\r";
            return;
        }
        const std::size_t i = s.find_first_of("\r\n");
        if (i == std::string_view::npos) return;
        if (s[i] == '\n')
            found = "\n";
        else if (i + 1 < s.size())
            found = s[i + 1] == '\n' ? "\r\n" : "\r";
        else
            pendingcr = true;
    }
    std::string result() const { return found.empty() && pendingcr ? "\r" : found; }

  private:
    std::string found;
    bool pendingcr = false;
};

void loadfile(linestore& out, std::string& linebreak, const std::string& path) {
    struct stat st;
    builder b(out, ::stat(path.c_str(), &st) == 0 ? std::size_t(st.st_size) : 0);
    bool cr = false;
    breakfinder breaks;
    readfile(path, [&](std::string_view chunk) {
        std::size_t keep = beforenul(chunk.data(), chunk.size());
        breaks.take(chunk.substr(0, keep));
        feed(b, chunk.data(), keep, cr);
        return keep == chunk.size();
    });
    b.finish();
    linebreak = breaks.result();
    if (linebreak.empty()) linebreak = "\r\n";
}

// Splits text into lines at CR LF only, as the text form of lines without breaks splits: a
// lone CR or LF stays in its line. A CR that ends one piece may pair with an LF that begins
// the next, so it waits in `cr`. Out takes append(p, len) and endline().
template <class Out> void feedcrlf(Out& out, std::string_view text, bool& cr) {
    std::size_t p = 0;
    if (cr && !text.empty()) {
        cr = false;
        if (text[0] == '\n') {
            out.endline();
            p = 1;
        } else {
            out.append("\r", 1);
        }
    }
    while (p < text.size()) {
        const void* hit = std::memchr(text.data() + p, '\r', text.size() - p);
        const std::size_t q =
            hit ? std::size_t(static_cast<const char*>(hit) - text.data()) : text.size();
        if (q + 1 >= text.size()) {
            out.append(text.data() + p, q - p);
            cr = q + 1 == text.size();
            return;
        }
        if (text[q + 1] == '\n') {
            out.append(text.data() + p, q - p);
            out.endline();
            p = q + 2;
        } else {
            out.append(text.data() + p, q + 1 - p);
            p = q + 1;
        }
    }
}

// The new lines of a small replacement, gathered end to end.
struct linepieces {
    std::string bytes;
    std::vector<std::size_t> ends;
    void append(const char* p, std::size_t len) { bytes.append(p, len); }
    void endline() { ends.push_back(bytes.size()); }
    std::string_view line(std::size_t k) const {
        const std::size_t from = k ? ends[k - 1] : 0;
        return std::string_view(bytes).substr(from, ends[k] - from);
    }
};

// Lines [first, last) replaced by the lines of the pieces, each line edited in place. The
// pieces may be views into the store: they are gathered before the first change.
void replaceeach(linestore& store, int first, int last,
                 std::initializer_list<std::string_view> pieces) {
    linepieces fresh;
    bool cr = false;
    for (std::string_view piece : pieces) feedcrlf(fresh, piece, cr);
    if (cr) fresh.append("\r", 1);
    if (fresh.bytes.size() > (fresh.ends.empty() ? 0 : fresh.ends.back())) fresh.endline();
    const int n = int(fresh.ends.size()), old = last - first, common = std::min(n, old);
    for (int k = 0; k < common; ++k)
        store.splice(first + k, 0, std::string_view::npos, fresh.line(std::size_t(k)));
    for (int k = common; k < n; ++k) store.insert(first + k, fresh.line(std::size_t(k)));
    for (int k = common; k < old; ++k) store.erase(first + common);
}

// The same in one pass over the whole store, into a new one: for spans of many lines, where
// editing line by line would cost more than copying the rest.
void replacebulk(linestore& store, int first, int last,
                 std::initializer_list<std::string_view> pieces) {
    std::size_t expected = std::size_t(store.textlength());
    for (std::string_view piece : pieces) expected += piece.size();
    linestore fresh;
    {
        builder b(fresh, expected);
        auto copy = [&b, &store](int from, int to) {
            store.runs(from, [&](const TLineRun& run) {
                for (int k = 0; k < run.count && run.first + k < to; ++k) {
                    std::string_view s = run.line(k);
                    b.append(s.data(), s.size());
                    b.endline();
                }
                return run.first + run.count < to;
            });
        };
        copy(0, first);
        bool cr = false;
        for (std::string_view piece : pieces) feedcrlf(b, piece, cr);
        if (cr) b.append("\r", 1);
        copy(last, store.count());
        b.finish();
    }
    store.swap(fresh);
}

// Text form [at, at + n) becomes with. The lines that change are those from the one holding
// at to the one holding at + n; that last one is left alone when the span ends at its start
// and what goes before it ends with a line break.
void replacespan(linestore& store, std::int64_t at, std::int64_t n, std::string_view with) {
    const int total = store.count();
    const int first = store.lineat(at);
    std::string_view head, headbreak, tail, tailbreak;
    if (first < total) {
        const std::string_view s = store.line(first);
        const auto within = std::size_t(at - store.linestart(first));
        head = s.substr(0, std::min(within, s.size()));
        if (within > s.size()) headbreak = "\r";
    }
    const std::int64_t end = at + n;
    int last = total;
    if (end < store.textlength()) {
        const int k = store.lineat(end);
        const auto within = std::size_t(end - store.linestart(k));
        const bool endsbreak = with.size() >= 2 ? with.substr(with.size() - 2) == "\r\n"
                                                : with == "\n" && !headbreak.empty();
        const bool nothing = head.empty() && headbreak.empty() && with.empty();
        if (within == 0 && (endsbreak || nothing)) {
            last = k;
        } else {
            last = k + 1;
            const std::string_view s = store.line(k);
            tail = s.substr(std::min(within, s.size()));
            tailbreak = within <= s.size() ? "\r\n" : "\n";
        }
    }
    const std::int64_t changed = last - first;
    const std::int64_t added = std::count(with.begin(), with.end(), '\n');
    const auto pieces = {head, headbreak, with, tail, tailbreak};
    if (changed + added > 1024 && 2 * (changed + added) > total - changed)
        replacebulk(store, first, last, pieces);
    else
        replaceeach(store, first, last, pieces);
}

int bytecompare(std::string_view a, std::string_view b) {
    // char_traits<char> compares as unsigned char, as memcmp does.
    return a.compare(b);
}

} // namespace

struct TStringList::store {
    linestore lines;
    bool sorted = false;
    TStringCompare compare;
    TSortKey sortkey;
    int updating = 0;
    bool changed = false;
    std::string scratch; // a line with its break, as an edit report gives it

    int cmp(std::string_view a, std::string_view b) const {
        if (sortkey) return sortkey(a).compare(sortkey(b));
        return compare ? compare(a, b) : bytecompare(a, b);
    }

    // A comparison of lines against one fixed string, whose key is then computed only once.
    template <class F> auto against(std::string_view s, F use) const {
        if (!sortkey) return use([this, s](std::string_view line) { return cmp(line, s); });
        std::string key = sortkey(s);
        return use([this, &key](std::string_view line) { return sortkey(line).compare(key); });
    }

    // Sorts and drops duplicates (keeping the first of equals); false if already so.
    bool sortunique() {
        if (sortkey) return sortbykeys();
        std::vector<std::string_view> v;
        v.reserve(static_cast<std::size_t>(lines.count()));
        lines.each([&v](std::string_view s) {
            v.push_back(s);
            return true;
        });
        if (!sortbycompare(v)) return false;
        rebuild(v.size(), [&v](std::size_t j) { return v[j]; });
        return true;
    }

    // The lines become line(0) .. line(n - 1).
    template <class Line> void rebuild(std::size_t n, Line line) {
        linestore fresh;
        {
            builder b(fresh);
            for (std::size_t j = 0; j < n; ++j) {
                const std::string_view s = line(j);
                b.append(s.data(), s.size());
                b.endline();
            }
            b.finish();
        }
        lines.swap(fresh);
    }

    bool sortbycompare(std::vector<std::string_view>& v) const {
        bool ordered = true;
        for (std::size_t j = 1; j < v.size() && ordered; ++j) ordered = cmp(v[j - 1], v[j]) < 0;
        if (ordered) return false;
        std::stable_sort(v.begin(), v.end(),
                         [this](std::string_view a, std::string_view b) { return cmp(a, b) < 0; });
        auto last = std::unique(v.begin(), v.end(), [this](std::string_view a, std::string_view b) {
            return cmp(a, b) == 0;
        });
        v.erase(last, v.end());
        return true;
    }

    // Only the keys and the order are held beside the lines, however long the list.
    bool sortbykeys() {
        const auto n = static_cast<std::uint32_t>(lines.count());
        const std::vector<std::uint32_t> order = keyorder(
            n, [this](std::uint32_t i) { return lines.line(int(i)); }, sortkey);
        bool same = order.size() == n;
        for (std::uint32_t j = 0; j < order.size() && same; ++j) same = order[j] == j;
        if (same) return false;
        rebuild(order.size(), [&](std::size_t j) { return lines.line(int(order[j])); });
#ifdef __GLIBC__
        // The old lines' blocks and the keys lie freed among the new lines: a long list gives
        // their pages back to the system rather than keep twice its size.
        if (n > keyset::kSlice) malloc_trim(0);
#endif
        return true;
    }
};

TStringList::TStringList() : d(new store) {}
TStringList::~TStringList() {
    delete d;
}

void TStringList::reordered() {
    changed();
    reset();
}

void TStringList::reset() {
    if (OnReset) OnReset();
}

void TStringList::changing() {
    if (OnChanging) OnChanging();
}

void TStringList::changed() {
    if (d->updating > 0)
        d->changed = true;
    else if (OnChange)
        OnChange();
}

int TStringList::Count() const {
    return d->lines.count();
}
std::string TStringList::operator[](int i) const {
    return std::string(d->lines.line(i));
}
std::string_view TStringList::view(int i) const {
    return d->lines.line(i);
}
int TStringList::length(int i) const {
    return static_cast<int>(d->lines.line(i).size());
}

void TStringList::Put(int i, std::string_view s) {
    Splice(i, 0, std::string_view::npos, s);
}

void TStringList::Splice(int i, std::size_t at, std::size_t count, std::string_view s) {
    changing();
    if (OnEdit)
        d->lines.splice(i, at, count, s, [this, s](std::int64_t off, std::string_view removed) {
            OnEdit({off, removed, s});
        });
    else
        d->lines.splice(i, at, count, s);
    changed();
}

void TStringList::SpliceEach(int first, int last, const TLinePlan& plan) {
    first = std::max(first, 0);
    if (first >= Count()) return;
    bool any = false;
    auto report = [&](const TTextEdit& edit) {
        if (!any) changing();
        any = true;
        if (OnEdit) OnEdit(edit);
    };
    try {
        d->lines.spliceeach(first, last, linestart(first), plan, report);
    } catch (...) {
        if (any) changed(); // the splices made before the failure stay
        throw;
    }
    if (any) changed();
}

int TStringList::Add(std::string_view s) {
    int index = Count();
    if (d->sorted && Find(s, index)) return index;
    changing();
    reportline(index, s, true);
    d->lines.insert(index, s);
    changed();
    return index;
}

void TStringList::Insert(int i, std::string_view s) {
    changing();
    reportline(i, s, true);
    d->lines.insert(i, s);
    changed();
}

void TStringList::Delete(int i) {
    changing();
    reportline(i, d->lines.line(i), false);
    d->lines.erase(i);
    changed();
}

void TStringList::Replace(std::int64_t at, std::string_view removed, std::string_view inserted) {
    changing();
    if (OnEdit) OnEdit({at, removed, inserted});
    replacespan(d->lines, at, std::int64_t(removed.size()), inserted);
    changed();
}

void TStringList::reportline(int i, std::string_view s, bool inserted) {
    if (!OnEdit) return;
    d->scratch.assign(s).append("\r\n");
    const std::string_view line = d->scratch;
    OnEdit(
        {linestart(i), inserted ? std::string_view() : line, inserted ? line : std::string_view()});
}

void TStringList::Clear() {
    if (Count() == 0) return;
    changing();
    d->lines.clear();
    changed();
    reset();
}

void TStringList::BeginUpdate() {
    ++d->updating;
}

void TStringList::EndUpdate() {
    if (d->updating == 0) return;
    if (--d->updating == 0 && d->changed) {
        d->changed = false;
        if (OnChange) OnChange();
    }
}

std::string TStringList::Text() const {
    std::string text(static_cast<std::size_t>(TextLength()), '\0');
    char* out = text.data();
    d->lines.each([&out](std::string_view s) {
        std::memcpy(out, s.data(), s.size());
        out += s.size();
        *out++ = '\r';
        *out++ = '\n';
        return true;
    });
    return text;
}

namespace {
// True when text is the text form of the lines as they are.
bool sametext(const linestore& lines, std::string_view text) {
    if (std::int64_t(text.size()) != lines.textlength()) return false;
    std::size_t at = 0;
    bool same = true;
    lines.each([&](std::string_view s) {
        same = text.substr(at, s.size()) == s && text.substr(at + s.size(), 2) == "\r\n";
        at += s.size() + 2;
        return same;
    });
    return same;
}
} // namespace

void TStringList::SetText(std::string_view text) {
    // Handing the lines their own text back changes nothing that a watcher of edits must know.
    if (OnEdit && sametext(d->lines, text)) {
        changed();
        return;
    }
    // Built aside first: text may be a view into these very lines.
    linestore fresh;
    {
        builder b(fresh, text.size());
        bool cr = false;
        feed(b, text.data(), beforenul(text.data(), text.size()), cr);
        b.finish();
    }
    changing();
    d->lines.swap(fresh);
    if (d->sorted) d->sortunique();
    changed();
    reset();
}

void TStringList::TakeLines(TStringList& other) {
    changing();
    d->lines.swap(other.d->lines);
    other.d->lines.clear();
    if (d->sorted) d->sortunique();
    changed();
    reset();
}

std::string firstlinebreak(std::string_view text) {
    breakfinder breaks;
    breaks.take(text.substr(0, beforenul(text.data(), text.size())));
    return breaks.result();
}

void TStringList::LoadFromFile(const std::string& path) {
    // Emptied first, so that the old text and the new are never in memory together.
    changing();
    d->lines.clear();
    try {
        loadfile(d->lines, LineBreak, path);
    } catch (...) {
        d->lines.clear();
        changed();
        reset();
        throw;
    }
    if (d->sorted) d->sortunique();
    changed();
    reset();
}

void TStringList::SaveToFile(const std::string& path) const {
    savefile(path, [this](const TSaveWrite& write) {
        // Whole blocks of text form at a time, never the whole text.
        constexpr std::size_t kBuffer = 64 * 1024;
        std::string buf;
        buf.reserve(kBuffer);
        d->lines.each([&](std::string_view s) {
            if (buf.size() + s.size() + LineBreak.size() > kBuffer) {
                write(buf);
                buf.clear();
            }
            if (s.size() + LineBreak.size() > kBuffer) {
                write(s);
                write(LineBreak);
            } else {
                buf.append(s);
                buf.append(LineBreak);
            }
            return true;
        });
        if (!buf.empty()) write(buf);
    });
}

std::int64_t TStringList::TextLength() const {
    return d->lines.textlength();
}
std::int64_t TStringList::linestart(int i) const {
    return d->lines.linestart(i);
}
int TStringList::lineat(std::int64_t off) const {
    return d->lines.lineat(off);
}
void TStringList::eachrun(int from, const std::function<bool(const TLineRun&)>& f) const {
    d->lines.runs(std::max(from, 0), f);
}

bool TStringList::Sorted() const {
    return d->sorted;
}

void TStringList::SetSorted(bool on) {
    if (on == d->sorted) return;
    d->sorted = on;
    if (on) changing();
    if (on && d->sortunique()) reordered();
}

void TStringList::SetCompare(TStringCompare compare) {
    d->compare = std::move(compare);
    d->sortkey = nullptr;
    if (d->sorted) changing();
    if (d->sorted && d->sortunique()) reordered();
}

void TStringList::SetSortKey(TSortKey key) {
    d->sortkey = std::move(key);
    d->compare = nullptr;
    if (d->sorted) changing();
    if (d->sorted && d->sortunique()) reordered();
}

bool TStringList::Find(std::string_view s, int& index) const {
    return d->against(s, [&](auto order) {
        index = d->lines.lowerbound(
            s, [&order](std::string_view line, std::string_view) { return order(line); });
        return index < Count() && order(d->lines.line(index)) == 0;
    });
}

int TStringList::IndexOf(std::string_view s) const {
    int index;
    if (d->sorted) return Find(s, index) ? index : -1;
    return d->against(s, [&](auto order) {
        index = 0;
        int found = -1;
        d->lines.each([&](std::string_view line) {
            if (order(line) == 0) found = index;
            ++index;
            return found < 0;
        });
        return found;
    });
}

} // namespace kanokpad
