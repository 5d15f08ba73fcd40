// The line store's edits that reshape it: inserting and erasing lines, and the splitting and
// merging of blocks and pages that keeps each of them near its size.
#include "text/linestore.h"

namespace kanokpad::textstore {

void linestore::append(linestore& o) {
    pages.reserve(pages.size() + o.pages.size());
    for (auto& pg : o.pages) pages.push_back(std::move(pg));
    all += o.all;
    o.clear();
    rebuild();
}

std::int64_t linestore::linestart(int i) const {
    if (i >= count()) return textlength();
    sums before;
    where w = locate(i, before);
    const block& b = pages[w.p]->blocks[w.b];
    return before.textlength() + b.start(w.k) + 2 * std::int64_t(w.k);
}

int linestore::lineat(std::int64_t off) const {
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
    // rest. The last line's end is never read: it is the answer when none before is.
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

void linestore::insert(int i, std::string_view s) {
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
    const sums delta{1, std::int64_t(s.size())};
    if (std::size_t(b.size) + s.size() > kBlockBytes) {
        // Beside a full block, or one long line, a block of its own spares moving it; within
        // a block, the lines after it go to a block of their own first.
        if (w.k > 0 && w.k < b.n) lastofblock(pg, w.b, w.k - 1);
        pg.blocks.insert(pg.blocks.begin() + std::ptrdiff_t(w.b + (w.k ? 1 : 0)), singleline(s));
        pg.reshaped();
    } else {
        b.insert(w.k, s);
        pg.changed(w.b, delta);
        if (b.toobig()) splitblock(pg, w.b);
    }
    grow(w.p, delta);
    if (pg.blocks.size() > kPageBlocks) splitpage(w.p);
}

void linestore::erase(int i) {
    where w = locate(i);
    page& pg = *pages[w.p];
    block& b = pg.blocks[w.b];
    auto len = std::int64_t(b.end(w.k) - b.start(w.k));
    b.erase(w.k);
    pg.changed(w.b, {-1, -len});
    grow(w.p, {-1, -len});
    settle(w.p, w.b);
}

// Only when pages come or go, which is rare next to the edits in between.
void linestore::rebuild() {
    index.build(pages.size(), [this](std::size_t p) { return pages[p]->total; });
}

where linestore::end() const {
    std::size_t p = pages.size() - 1, b = pages[p]->blocks.size() - 1;
    return {p, b, pages[p]->blocks[b].n};
}

void linestore::splitblock(page& pg, std::size_t b) {
    cutblock(pg, b);
    pg.reshaped();
}

void linestore::cutblock(page& pg, std::size_t b) {
    while (pg.blocks[b].toobig()) {
        block tail = pg.blocks[b].cut(pg.blocks[b].splitpoint());
        pg.blocks.insert(pg.blocks.begin() + std::ptrdiff_t(b + 1), tail);
        cutblock(pg, b + 1);
    }
}

void linestore::lastofblock(page& pg, std::size_t b, std::uint32_t k) {
    block tail = pg.blocks[b].cut(k + 1);
    try {
        pg.blocks.insert(pg.blocks.begin() + std::ptrdiff_t(b + 1), tail);
    } catch (...) {
        pg.blocks[b].absorb(tail);
        tail.release();
        throw;
    }
    pg.reshaped();
}

void linestore::splitpage(std::size_t p) {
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
void linestore::splitpages() {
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
void linestore::settle(std::size_t p, std::size_t b) {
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

} // namespace kanokpad::textstore
