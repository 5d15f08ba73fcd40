// Maximal matching over a trie of the dictionary's folded entries, or over their sorted list.
// A run is folded once, cell by cell; the trie (or the list) is walked from every place a word
// may begin, and a dynamic programme from the run's end picks the split.
#include "engine/wordbreak.h"
#include "data/chartables.h"
#include "platform/collate.h"
#include <algorithm>
#include <limits>
#include <stdexcept>

namespace kanokpad {

namespace {

constexpr std::uint32_t None = std::numeric_limits<std::uint32_t>::max();
// Consonants, vowels and marks; not the digits, the baht sign or the punctuation.
constexpr ByteSet ThaiLetters = ByteSet().range(0xA1, 0xDA).range(0xE0, 0xEE);
constexpr unsigned char SaraAa = 0xD2, Lakkhangyao = 0xE5, Nikhahit = 0xED;

bool isleadingvowel(unsigned char b) {
    return b >= 0xE0 && b <= 0xE4;
}

// Whether a word may begin at byte p (0 < p < size) of a run.
bool maycut(std::string_view run, std::size_t p) {
    auto before = static_cast<unsigned char>(run[p - 1]);
    auto at = static_cast<unsigned char>(run[p]);
    if (ZeroWidthMarks.contains(at) || isleadingvowel(before)) return false;
    return !(before == Nikhahit && (at == SaraAa || at == Lakkhangyao));
}

bool hasthai(std::string_view run) {
    return std::any_of(run.begin(), run.end(),
                       [](char c) { return ThaiLetters.contains(static_cast<unsigned char>(c)); });
}

// A split's cost, compared as one number: bytes left outside dictionary words first, then
// the number of words.
constexpr std::uint64_t Word = 1, Byte = std::uint64_t(1) << 32;

} // namespace

wordbreaker::wordbreaker(const TStringList& dictionary) {
    const thaicollation& order = thaicollation::instance();
    const auto count = static_cast<std::uint32_t>(dictionary.Count());
    if (count > kTrieWords || dictionary.TextLength() > kTrieBytes) {
        folds = std::make_unique<keyset>(
            count, [&](std::uint32_t i) { return dictionary.view(int(i)); },
            [&order](std::string_view s) { return order.fold(s); });
        sorted = folds->order(false);
        return;
    }
    std::vector<std::string> words;
    words.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) words.push_back(order.fold(dictionary.view(int(i))));
    std::sort(words.begin(), words.end());
    words.erase(std::unique(words.begin(), words.end()), words.end());
    build(words);
}

// A state of the trie.
struct wordbreaker::triecursor {
    const wordbreaker& w;
    std::int32_t state = 0;
    bool step(unsigned char b) { return (state = w.child(state, b)) >= 0; }
    bool terminal() const { return w.table[std::size_t(state)].terminal(); }
};

// The sorted words [lo, hi) that begin with the `depth` bytes read so far. A word that is
// those bytes alone sorts first of them.
struct wordbreaker::rangecursor {
    const wordbreaker& w;
    std::uint32_t lo = 0, hi = static_cast<std::uint32_t>(w.sorted.size());
    std::size_t depth = 0;

    bool terminal() const { return lo < hi && w.sortedword(lo).size() == depth; }
    bool step(unsigned char b) {
        if (terminal()) ++lo;
        auto at = [this](std::uint32_t j) {
            return static_cast<unsigned char>(w.sortedword(j)[depth]);
        };
        std::uint32_t a = lo, z = hi;
        while (a < z) { // the first whose byte is b or more
            const std::uint32_t m = a + (z - a) / 2;
            if (at(m) < b)
                a = m + 1;
            else
                z = m;
        }
        lo = a;
        for (z = hi; a < z;) { // the first whose byte is more than b
            const std::uint32_t m = a + (z - a) / 2;
            if (at(m) <= b)
                a = m + 1;
            else
                z = m;
        }
        hi = a;
        ++depth;
        return lo < hi;
    }
};

// Depth first from the sorted words, so that the slots of a word's path lie near each other:
// each state stands for the common prefix of a range of them, and its children go to the
// first unused base whose slots are all free. The free slots are kept in a list, and a state
// whose children fit none of the first few goes to the end, so that building stays linear.
void wordbreaker::build(const std::vector<std::string>& words) {
    bool used[256] = {};
    for (const std::string& w : words)
        for (char c : w) used[static_cast<unsigned char>(c)] = true;
    std::int32_t codes = 0;
    for (int b = 0; b < 256; ++b) code[b] = used[b] ? std::uint8_t(++codes) : 0;

    // Free table in a circular doubly linked list through next and prev, headed by slot 0
    // (the root, which is never free).
    std::vector<std::int32_t> next{0}, prev{0};
    std::vector<bool> usedbase{true}; // base 0 is that of the states without children
    table.assign(1, slot{});
    auto grow = [&](std::size_t size) {
        if (size > kTrieSlots) throw std::length_error("the dictionary's trie is too large");
        while (table.size() < size) {
            auto i = static_cast<std::int32_t>(table.size());
            table.push_back({});
            usedbase.push_back(false);
            next.push_back(0);
            prev.push_back(prev[0]);
            next[std::size_t(prev[0])] = i;
            prev[0] = i;
        }
    };
    auto take = [&](std::int32_t i, std::int32_t label) {
        table[std::size_t(i)].bits |= std::uint32_t(label);
        next[std::size_t(prev[std::size_t(i)])] = next[std::size_t(i)];
        prev[std::size_t(next[std::size_t(i)])] = prev[std::size_t(i)];
    };
    auto isfree = [&](std::int32_t i) { return i != 0 && table[std::size_t(i)].label() == 0; };

    struct range {
        std::size_t lo, hi, depth;
        std::int32_t state;
    };
    std::vector<range> pending{{0, words.size(), 0, 0}};
    std::vector<std::size_t> groups;
    std::vector<std::int32_t> codesof; // of the children, in order
    constexpr int Tries = 32;
    while (!pending.empty()) {
        range r = pending.back();
        pending.pop_back();
        if (r.lo < r.hi && words[r.lo].size() == r.depth) {
            table[std::size_t(r.state)].bits |= 1u << 8;
            ++r.lo;
        }
        groups.clear();
        codesof.clear();
        for (std::size_t k = r.lo; k < r.hi; ++k)
            if (k == r.lo || words[k][r.depth] != words[k - 1][r.depth]) {
                groups.push_back(k);
                codesof.push_back(code[static_cast<unsigned char>(words[k][r.depth])]);
            }
        if (groups.empty()) continue;
        std::int32_t b = -1;
        int tries = 0;
        for (std::int32_t p = next[0]; p != 0 && tries < Tries; p = next[std::size_t(p)], ++tries) {
            std::int32_t candidate = p - codesof[0];
            if (candidate <= 0 || usedbase[std::size_t(candidate)]) continue;
            grow(std::size_t(candidate + codes + 1));
            if (std::all_of(codesof.begin() + 1, codesof.end(),
                            [&](std::int32_t c) { return isfree(candidate + c); })) {
                b = candidate;
                break;
            }
        }
        if (b < 0) {
            b = static_cast<std::int32_t>(table.size());
            grow(std::size_t(b + codes + 1));
        }
        table[std::size_t(r.state)].bits |= std::uint32_t(b) << 9;
        usedbase[std::size_t(b)] = true;
        for (std::size_t g = groups.size(); g-- > 0;) {
            std::int32_t t = b + codesof[g];
            take(t, codesof[g]);
            std::size_t end = g + 1 < groups.size() ? groups[g + 1] : r.hi;
            pending.push_back({groups[g], end, r.depth + 1, t});
        }
    }
    // Every base plus any code stays inside the arrays.
    std::uint32_t top = 0;
    for (const slot& x : table) top = std::max(top, x.base());
    grow(std::size_t(top) + std::size_t(codes) + 1);
}

template <class Cursor> bool wordbreaker::walk(Cursor c, std::string_view folded) const {
    for (char b : folded)
        if (!c.step(static_cast<unsigned char>(b))) return false;
    return c.terminal();
}

bool wordbreaker::holds(std::string_view word) const {
    const std::string folded = thaicollation::instance().fold(word);
    return folds ? walk(rangecursor{*this}, folded) : walk(triecursor{*this}, folded);
}

bool wordbreaker::nextrun(std::string_view line, std::size_t from, std::size_t& start,
                          std::size_t& end) {
    auto isword = [&line](std::size_t i) {
        return WordChars.contains(static_cast<unsigned char>(line[i]));
    };
    start = from;
    while (start < line.size() && !isword(start)) ++start;
    if (start >= line.size()) return false;
    end = start + 1;
    while (end < line.size() && isword(end)) ++end;
    return true;
}

// Every dictionary word of the folded run in the scratch space: those from cut k end at the
// cuts wordend[firstword[k] .. firstword[k + 1]), in increasing order.
template <class Cursor> void wordbreaker::findwords(Cursor start) const {
    scratch& w = work;
    const auto m = static_cast<std::uint32_t>(w.cut.size() - 1);
    w.firstword.resize(m + 1);
    w.wordend.clear();
    const std::uint32_t foldend = w.foldat[m];
    for (std::uint32_t k = 0; k < m; ++k) {
        w.firstword[k] = static_cast<std::uint32_t>(w.wordend.size());
        Cursor c = start;
        std::uint32_t j = k + 1;
        for (std::uint32_t pos = w.foldat[k]; pos < foldend; ++pos) {
            if (!c.step(static_cast<unsigned char>(w.folded[pos]))) break;
            while (w.foldat[j] < pos + 1) ++j;
            if (w.foldat[j] == pos + 1 && c.terminal()) w.wordend.push_back(j);
        }
    }
    w.firstword[m] = static_cast<std::uint32_t>(w.wordend.size());
}

void wordbreaker::split(std::string_view run, std::vector<wordpiece>& out) const {
    const auto n = static_cast<std::uint32_t>(run.size());
    if (!hasthai(run)) {
        out.push_back({0, n, holds(run)});
        return;
    }
    const thaicollation& order = thaicollation::instance();
    scratch& w = work;

    // The places where a word may begin (cuts), and where each falls in the folded run.
    w.cut.assign(1, 0);
    w.foldat.assign(1, 0);
    w.folded.clear();
    for (std::uint32_t p = 1; p <= n; ++p) {
        if (p < n && !maycut(run, p)) continue;
        order.appendfold(run.substr(w.cut.back(), p - w.cut.back()), w.folded);
        w.cut.push_back(p);
        w.foldat.push_back(static_cast<std::uint32_t>(w.folded.size()));
    }

    if (folds)
        findwords(rangecursor{*this});
    else
        findwords(triecursor{*this});
    const std::uint32_t m = static_cast<std::uint32_t>(w.cut.size() - 1);

    // best[s][k]: the least cost of the rest of the run from cut k, where s tells whether the
    // word before k is an unknown stretch that one more unknown cell would only lengthen.
    auto& known = w.best[0];
    auto& unknown = w.best[1];
    known.assign(m + 1, 0);
    unknown.assign(m + 1, 0);
    auto byword = [&](std::uint32_t k) {
        std::uint64_t least = std::numeric_limits<std::uint64_t>::max();
        for (std::uint32_t e = w.firstword[k]; e < w.firstword[k + 1]; ++e)
            least = std::min(least, Word + known[w.wordend[e]]);
        return least;
    };
    for (std::uint32_t k = m; k-- > 0;) {
        const std::uint64_t word = byword(k);
        const std::uint64_t cell = (w.cut[k + 1] - w.cut[k]) * Byte + unknown[k + 1];
        known[k] = std::min(word, cell + Word);
        unknown[k] = std::min(word, cell);
    }

    // Read the split off from the front, the longest word first where several are as good.
    std::uint32_t k = 0, stretch = None;
    bool afterunknown = false;
    while (k < m) {
        const std::uint64_t target = afterunknown ? unknown[k] : known[k];
        std::uint32_t next = None;
        for (std::uint32_t e = w.firstword[k + 1]; e-- > w.firstword[k];)
            if (Word + known[w.wordend[e]] == target) {
                next = w.wordend[e];
                break;
            }
        if (next == None) {
            if (stretch == None) stretch = w.cut[k];
            ++k;
            afterunknown = true;
            continue;
        }
        if (stretch != None) out.push_back({stretch, w.cut[k] - stretch, false});
        stretch = None;
        out.push_back({w.cut[k], w.cut[next] - w.cut[k], true});
        k = next;
        afterunknown = false;
    }
    if (stretch != None) out.push_back({stretch, n - stretch, false});
}

} // namespace kanokpad
