// The word-list pass: the document read run by run from the caret on, each run split into
// dictionary words, until a word turns up that the dictionary does not hold.
#include "data/chartables.h"
#include "engine/thaimemo.h"
#include "engine/wordbreak.h"
#include <algorithm>
#include <chrono>
#include <vector>

namespace kanokpad {

namespace {

using passclock = std::chrono::steady_clock;
constexpr auto Slice = std::chrono::milliseconds(50);

enum class scan { found, lineend, interrupted };

// A word of zero-width marks alone (after a space, or where a line begins) takes no cell of
// its own: selected it would select nothing, and the next pass would stop at it again.
bool takesacell(std::string_view word) {
    return !std::all_of(word.begin(), word.end(), iszerowidth);
}

// The first unknown word of a line that ends after byte `column`: its bytes [start, start +
// length). After each run, column moves past it and goon() says whether to go on.
template <class Goon>
scan unknownword(const wordbreaker& breaker, std::string_view text, std::size_t& column,
                 std::size_t& start, std::size_t& length, Goon goon) {
    std::vector<wordpiece> pieces;
    std::size_t runstart = 0, runend = 0;
    for (std::size_t at = 0; wordbreaker::nextrun(text, at, runstart, runend); at = runend) {
        if (runend <= column) continue;
        pieces.clear();
        breaker.split(text.substr(runstart, runend - runstart), pieces);
        for (const wordpiece& p : pieces)
            if (!p.known && runstart + p.start + p.length > column &&
                takesacell(text.substr(runstart + p.start, p.length))) {
                start = runstart + p.start;
                length = p.length;
                return scan::found;
            }
        column = runend;
        if (!goon()) return scan::interrupted;
    }
    return scan::lineend;
}

} // namespace

void tm::wordlist(const TStringList& dictionary) {
    awaitall();
    const std::string caption = form->Caption();
    busy = true;
    const wordbreaker breaker(dictionary);

    // Where the check begins, as a line and a byte column.
    textoffset start;
    std::int32_t length = 0;
    const textoffset from = selectionspan(start, length) ? start + length : caretoffset();
    std::int32_t line = lineat(lines, from);
    std::size_t column = 0;
    if (line < lines.Count()) {
        column = std::size_t(from - linestart(lines, line));
        if (column > std::size_t(lines.length(line))) ++line, column = 0;
    }

    // Lets pending messages through when it is time; they may stop the pass or edit the
    // document. True when it did.
    auto due = passclock::now();
    auto breathe = [&] {
        if (passclock::now() < due) return false;
        form->SetCaption("Checking line " + std::to_string(line + 1) + " of " +
                         std::to_string(lines.Count()) + " - ESC to break");
        form->ProcessMessages();
        due = passclock::now() + Slice;
        return true;
    };

    bool found = false;
    std::size_t wordstart = 0, wordlength = 0;
    std::string text; // a copy of the line, since the messages let through may edit it
    while (!found) {
        breathe();
        if (!busy || line >= lines.Count()) break;
        text.assign(lines.view(line));
        auto goon = [&] {
            return !breathe() || (busy && line < lines.Count() && lines.view(line) == text);
        };
        switch (unknownword(breaker, text, column, wordstart, wordlength, goon)) {
        case scan::found:
            found = true;
            break;
        case scan::lineend:
            ++line;
            column = 0;
            break;
        case scan::interrupted:
            break; // stopped, or the line is read again from column
        }
    }
    busy = false;
    form->SetCaption(caption);
    if (!found) return;

    hidecaret();
    cancelselection();
    selectfound(line, wordstart, wordlength);
    showcaret();
}

} // namespace kanokpad
