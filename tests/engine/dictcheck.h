// Any bytes as a dictionary file, and any dictionary with any text for the word-list pass's
// segmenter. The fuzz targets and the replay of their findings both use these.
#pragma once
#include "data/chartables.h"
#include "engine/wordbreak.h"
#include "lines.h"
#include "platform/collate.h"
#include "scratchfile.h"
#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace kanokpad::testing {

inline int sign(int v) {
    return (v > 0) - (v < 0);
}

// The file read as the Dictionary menu reads it, into a list sorted by the Thai collation:
// strictly ascending, every line of the file found in it, a second Add of any of them
// ignored, saved and read back to the same entries; the collation's compare, sort keys and
// folds agree; and the segmenter's dictionary holds every entry.
inline std::string dictfault(const std::uint8_t* data, std::size_t size) {
    scratchfile file;
    file.write({reinterpret_cast<const char*>(data), size});
    TStringList read;
    read.LoadFromFile(file.path);
    const thaicollation& order = thaicollation::instance();

    for (int i = 1; i < read.Count(); ++i) {
        std::string_view a = read.view(i - 1), b = read.view(i);
        const int c = sign(order.compare(a, b));
        if (c != -sign(order.compare(b, a))) return "compare is not antisymmetric";
        if (c != sign(order.sortkey(a).compare(order.sortkey(b))))
            return "the sort keys order otherwise than compare";
        if ((c == 0) != (order.fold(a) == order.fold(b)))
            return "the folds are equal otherwise than compare";
    }

    TStringList dic;
    thaicollation::apply(dic);
    dic.SetSorted(true);
    dic.SetText(read.Text());
    for (int i = 1; i < dic.Count(); ++i)
        if (order.compare(dic.view(i - 1), dic.view(i)) >= 0)
            return "the dictionary is not strictly ascending at entry " + std::to_string(i);
    const int count = dic.Count();
    for (int i = 0; i < read.Count(); ++i) {
        int at = -1;
        if (!dic.Find(read.view(i), at)) return "line " + std::to_string(i) + " is not found";
        if (dic.IndexOf(read.view(i)) != at) return "IndexOf disagrees with Find";
        if (dic.Add(read.view(i)) != at || dic.Count() != count) return "a repeated Add changed it";
    }

    dic.SaveToFile(file.path);
    TStringList again;
    thaicollation::apply(again);
    again.SetSorted(true);
    again.LoadFromFile(file.path);
    if (linesof(again) != linesof(dic)) return "a saved dictionary reads back otherwise";

    const wordbreaker breaker(dic);
    for (int i = 0; i < dic.Count(); ++i)
        if (!breaker.holds(dic.view(i))) return "the segmenter lacks entry " + std::to_string(i);
    return {};
}

// Where a word may begin in a run: where a cell begins, but not just after a leading vowel,
// nor between NIKHAHIT and the SARA AA or LAKKHANGYAO it is spelt with.
inline bool maybegin(std::string_view run, std::size_t p) {
    if (p == 0 || p == run.size()) return true;
    auto before = static_cast<unsigned char>(run[p - 1]), at = static_cast<unsigned char>(run[p]);
    if (ZeroWidthMarks.contains(at) || (before >= 0xE0 && before <= 0xE4)) return false;
    return !(before == 0xED && (at == 0xD2 || at == 0xE5));
}

// The least (bytes outside dictionary words, words) over every split of a run with Thai
// letters, found the slow way: a stretch of unknown cells counts as one word.
inline std::pair<std::uint64_t, std::uint64_t> bestsplit(const wordbreaker& breaker,
                                                         std::string_view run) {
    std::vector<std::size_t> cuts;
    for (std::size_t p = 0; p <= run.size(); ++p)
        if (maybegin(run, p)) cuts.push_back(p);
    const std::size_t m = cuts.size() - 1;
    using cost = std::pair<std::uint64_t, std::uint64_t>;
    const cost never{std::numeric_limits<std::uint64_t>::max(), 0};
    // least[k][u]: the rest from cut k on, u telling whether an unknown stretch runs into k.
    std::vector<std::array<cost, 2>> least(m + 1, {cost{0, 0}, cost{0, 0}});
    for (std::size_t k = m; k-- > 0;)
        for (int u = 0; u < 2; ++u) {
            cost best = never;
            for (std::size_t j = k + 1; j <= m; ++j)
                if (breaker.holds(run.substr(cuts[k], cuts[j] - cuts[k]))) {
                    cost c = least[j][0];
                    best = std::min(best, cost{c.first, c.second + 1});
                }
            cost c = least[k + 1][1];
            best = std::min(best, cost{c.first + (cuts[k + 1] - cuts[k]), c.second + (u ? 0 : 1)});
            least[k][u] = best;
        }
    return least[0][0];
}

// The bytes up to the first NUL are the dictionary's lines, the bytes after it the text.
// Every run of the text is split into pieces that cover it in order, begin only where a word
// may begin, are known exactly when the dictionary holds them, and cost no more than the
// best split there is.
inline std::string segmentfault(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::size_t nul = std::min(bytes.find('\0'), bytes.size());
    TStringList dic, text;
    dic.SetText(bytes.substr(0, nul));
    text.SetText(bytes.substr(std::min(nul + 1, bytes.size())));
    const wordbreaker breaker(dic);
    std::vector<wordpiece> pieces;
    for (int i = 0; i < text.Count(); ++i) {
        std::string_view line = text.view(i);
        std::size_t start = 0, end = 0;
        for (std::size_t at = 0; wordbreaker::nextrun(line, at, start, end); at = end) {
            const std::string_view run = line.substr(start, end - start);
            pieces.clear();
            breaker.split(run, pieces);
            std::uint64_t outside = 0, p = 0;
            for (const wordpiece& w : pieces) {
                if (w.start != p || w.length == 0) return "the pieces do not cover the run";
                const std::string_view word = run.substr(w.start, w.length);
                if (pieces.size() > 1 && !maybegin(run, w.start))
                    return "a piece begins inside a cell";
                if (w.known != breaker.holds(word)) return "a piece is known otherwise than held";
                if (!w.known) outside += w.length;
                p += w.length;
            }
            if (p != run.size()) return "the pieces do not reach the run's end";
            const bool thai = std::any_of(run.begin(), run.end(), [](char c) {
                auto b = static_cast<unsigned char>(c);
                return (b >= 0xA1 && b <= 0xDA) || (b >= 0xE0 && b <= 0xEE);
            });
            if (thai && run.size() <= 64 &&
                std::make_pair(outside, std::uint64_t(pieces.size())) > bestsplit(breaker, run))
                return "a better split exists";
        }
    }
    return {};
}

} // namespace kanokpad::testing
