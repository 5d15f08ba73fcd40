// Maximal matching over a trie of the dictionary's folded entries. A run is folded once, cell
// by cell; the trie is walked from every place a word may begin, and a dynamic programme from
// the run's end picks the split.
#include "engine/wordbreak.h"
#include "data/chartables.h"
#include "platform/collate.h"
#include <algorithm>
#include <limits>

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
    std::vector<std::string> words;
    words.reserve(static_cast<std::size_t>(dictionary.Count()));
    for (int i = 0; i < dictionary.Count(); ++i) words.push_back(order.fold(dictionary.view(i)));
    std::sort(words.begin(), words.end());
    words.erase(std::unique(words.begin(), words.end()), words.end());
    nodes.reserve(words.size() * 2);
    build(words, 0, words.size(), 0);
    std::fill(std::begin(rootchild), std::end(rootchild), None);
    for (std::uint32_t e = 0; e < nodes[0].edges; ++e)
        rootchild[edgebyte[nodes[0].firstedge + e]] = edgenode[nodes[0].firstedge + e];
}

// The node for the common prefix (depth bytes) of the sorted words[lo, hi), built depth first.
std::uint32_t wordbreaker::build(const std::vector<std::string>& words, std::size_t lo,
                                 std::size_t hi, std::size_t depth) {
    const auto id = static_cast<std::uint32_t>(nodes.size());
    nodes.push_back({});
    bool terminal = lo < hi && words[lo].size() == depth;
    if (terminal) ++lo;
    std::vector<std::size_t> groups; // where each child's words begin
    for (std::size_t k = lo; k < hi; ++k)
        if (k == lo || words[k][depth] != words[k - 1][depth]) groups.push_back(k);
    const auto first = static_cast<std::uint32_t>(edgebyte.size());
    for (std::size_t g : groups) {
        edgebyte.push_back(static_cast<unsigned char>(words[g][depth]));
        edgenode.push_back(None);
    }
    nodes[id] = {first, static_cast<std::uint16_t>(groups.size()), terminal};
    for (std::size_t g = 0; g < groups.size(); ++g) {
        std::size_t end = g + 1 < groups.size() ? groups[g + 1] : hi;
        edgenode[first + g] = build(words, groups[g], end, depth + 1);
    }
    return id;
}

std::uint32_t wordbreaker::child(std::uint32_t n, unsigned char b) const {
    if (n == 0) return rootchild[b];
    const node& x = nodes[n];
    const unsigned char* bytes = edgebyte.data() + x.firstedge;
    for (std::uint32_t e = 0; e < x.edges; ++e)
        if (bytes[e] >= b) return bytes[e] == b ? edgenode[x.firstedge + e] : None;
    return None;
}

bool wordbreaker::holds(std::string_view word) const {
    std::uint32_t n = 0;
    for (char c : thaicollation::instance().fold(word))
        if ((n = child(n, static_cast<unsigned char>(c))) == None) return false;
    return nodes[n].terminal;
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
    const auto m = static_cast<std::uint32_t>(w.cut.size() - 1);

    // Every dictionary word of the run: those from cut k end at the cuts
    // wordend[firstword[k] .. firstword[k + 1]), in increasing order.
    w.firstword.resize(m + 1);
    w.wordend.clear();
    const std::uint32_t foldend = w.foldat[m];
    for (std::uint32_t k = 0; k < m; ++k) {
        w.firstword[k] = static_cast<std::uint32_t>(w.wordend.size());
        std::uint32_t node = 0, j = k + 1;
        for (std::uint32_t pos = w.foldat[k]; pos < foldend; ++pos) {
            node = child(node, static_cast<unsigned char>(w.folded[pos]));
            if (node == None) break;
            while (w.foldat[j] < pos + 1) ++j;
            if (w.foldat[j] == pos + 1 && nodes[node].terminal) w.wordend.push_back(j);
        }
    }
    w.firstword[m] = static_cast<std::uint32_t>(w.wordend.size());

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
