// The line store behind TStringList. Lines are packed end to end into blocks of about 1 KB
// (one byte buffer and one array of line ends each, no allocation per line), blocks are
// gathered into pages of up to 128, and Fenwick trees over the pages' line and byte counts,
// and within each page over its blocks', find a line or a text offset in O(log n). Edits
// touch one block and one path of each tree, so they cost about the same near the start of
// 100 MB as in a ten-line text.
#pragma once
#include "text/block.h"
#include "text/stringlist.h"
#include <cassert>
#include <memory>
#include <vector>

namespace kanokpad::textstore {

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

inline sums measure(const block& b) {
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

    // o's pages go after these, as they are; o is left empty.
    void append(linestore& o);

    std::int64_t linestart(int i) const;
    int lineat(std::int64_t off) const;
    void insert(int i, std::string_view s);
    void erase(int i);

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
        const std::size_t length = b.end(w.k) - b.start(w.k);
        from = std::min(from, length);
        count = std::min(count, length - from);
        before(above.textlength() + b.start(w.k) + 2 * std::int64_t(w.k) + std::int64_t(from),
               b.line(w.k).substr(from, count));
        if (s.size() > count && !b.roomafter(w.k, s.size() - count)) lastofblock(pg, w.b, w.k);
        pg.blocks[w.b].splice(w.k, std::uint32_t(from), std::uint32_t(count), s);
        const sums delta{0, std::int64_t(s.size()) - std::int64_t(count)};
        pg.changed(w.b, delta);
        grow(w.p, delta);
        if (pg.blocks[w.b].toobig()) {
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
                        if (c.with.size() > n && !bl.roomafter(k, c.with.size() - n))
                            lastofblock(pg, b, k);
                        pg.blocks[b].splice(k, std::uint32_t(at), std::uint32_t(n), c.with);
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
    void rebuild();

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

    where end() const;
    void splitblock(page& pg, std::size_t b);
    void cutblock(page& pg, std::size_t b);
    // Moves the lines after line k of block b into a block of their own, so that line k may
    // grow without bound.
    void lastofblock(page& pg, std::size_t b, std::uint32_t k);
    void splitpage(std::size_t p);

    // Pages that grew past kPageBlocks, cut into pages of half that; the caller rebuilds.
    void splitpages();

    // After a block shrank: drops it if empty, merges it into a neighbour if small, and does
    // the same for its page.
    void settle(std::size_t p, std::size_t b);

    std::vector<std::unique_ptr<page>> pages;
    fenwick index; // over the pages' totals
    sums all;
};

// Text form [at, at + n) of the store becomes with, as one change of the lines it touches.
void replacespan(linestore& store, std::int64_t at, std::int64_t n, std::string_view with);

} // namespace kanokpad::textstore
