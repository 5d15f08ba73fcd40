// Occurrences of a query in lines: the byte scan finds candidates, and for whole words each
// candidate's two ends are checked against the split of the run of word characters it lies in.
#include "engine/findreplace.h"
#include "data/chartables.h"
#include <algorithm>

namespace kanokpad {

namespace {
bool isword(char b) {
    return WordChars.contains(static_cast<unsigned char>(b));
}
} // namespace

finder::finder(const findquery& query)
    : pattern(query.text, !query.matchcase), whole(query.wholewords), words(query.words) {}

// Between a word character and another one, only a split of their run makes a boundary; a
// mark begins no word, so a place before one is never a boundary.
bool finder::boundary(std::string_view s, std::size_t p) const {
    if (p == 0 || p >= s.size() || !isword(s[p - 1]) || !isword(s[p])) return true;
    if (iszerowidth(s[p]) || !words) return false;
    std::size_t start = p, end = p;
    while (start > 0 && isword(s[start - 1])) --start;
    while (end < s.size() && isword(s[end])) ++end;
    const std::string_view run = s.substr(start, end - start);
    if (run != splitrun) {
        splitrun.assign(run);
        pieces.clear();
        words->split(run, pieces);
    }
    const auto cut = std::uint32_t(p - start);
    return std::any_of(pieces.begin(), pieces.end(),
                       [cut](const wordpiece& w) { return w.start == cut; });
}

bool finder::standsalone(std::string_view s, std::size_t p) const {
    return !whole || (boundary(s, p) && boundary(s, p + pattern.size()));
}

bool finder::at(std::string_view s, std::size_t p) const {
    return pattern.matchesat(s, p) && standsalone(s, p);
}

std::size_t finder::next(std::string_view s, std::size_t from, std::size_t upto) const {
    upto = std::min(upto, s.size());
    for (std::size_t q = from; (q = pattern.find(s, q)) != npos; ++q) {
        if (q + pattern.size() > upto) return npos;
        if (standsalone(s, q)) return q;
    }
    return npos;
}

std::size_t finder::last(std::string_view s, std::size_t before) const {
    std::size_t found = npos;
    for (std::size_t q = 0; (q = pattern.find(s, q)) != npos && q < before; ++q)
        if (standsalone(s, q)) found = q;
    return found;
}

// The run's bytes are scanned as one stretch; a candidate that crosses from one line into the
// next is passed over.
std::optional<lineplace> finder::forward(const TStringList& lines, int line, std::size_t at,
                                         int stop) const {
    std::optional<lineplace> found;
    // Past the line's bytes (on its CR or LF) nothing more of it can match.
    if (line < lines.Count() && at > std::size_t(lines.length(line))) ++line, at = 0;
    if (pattern.empty() || line >= std::min(stop, lines.Count())) return found;
    lines.eachrun(line, [&](const TLineRun& run) {
        int k = 0;
        for (std::size_t q = at; (q = pattern.find(run.bytes, q)) != npos; ++q) {
            while (run.end(k) <= q) ++k;
            if (run.first + k >= stop) return false;
            const std::size_t begin = run.begin(k);
            if (q + pattern.size() <= run.end(k) && standsalone(run.line(k), q - begin)) {
                found = lineplace{run.first + k, q - begin};
                return false;
            }
        }
        at = 0;
        return run.first + run.count < stop;
    });
    return found;
}

std::optional<lineplace> finder::backward(const TStringList& lines, int line, std::size_t before,
                                          int stop) const {
    if (pattern.empty()) return std::nullopt;
    for (line = std::min(line, lines.Count() - 1); line >= std::max(stop, 0); --line) {
        const std::size_t q = last(lines.view(line), before);
        if (q != npos) return lineplace{line, q};
        before = npos;
    }
    return std::nullopt;
}

void finder::occurrences(std::string_view s, std::size_t from, std::size_t upto,
                         std::vector<std::size_t>& starts) const {
    for (std::size_t q = from; (q = next(s, q, upto)) != npos; q += pattern.size())
        starts.push_back(q);
}

} // namespace kanokpad
