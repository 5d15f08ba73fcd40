// Typing: one byte at the caret, the Thai marks composed onto the cell before it, and the
// Thai keyboard mode.
#include "data/chartables.h"
#include "engine/thaimemo.h"
#include <algorithm>

namespace kanokpad {

namespace {
// Trailing spaces and control bytes never stay at the end of a line that was typed on.
bool blank(char b) {
    return static_cast<unsigned char>(b) <= 0x20;
}

// The length of s without its trailing blanks.
std::size_t trimmedlength(std::string_view s) {
    std::size_t n = s.size();
    while (n > 0 && blank(s[n - 1])) --n;
    return n;
}
} // namespace

void tm::keypress(char key) {
    editstep step(*this, stepkind::typing);
    auto c = static_cast<unsigned char>(key);
    // Equality on purpose: a longer line (from a file or a paste) still takes characters.
    if (curline < lines.Count() && lines.length(curline) == linelimit) return;
    if (!AsciiTypable.contains(c) && !GlyphChars.contains(c)) return;
    hidecaret();
    cancelselection();
    while (curline >= lines.Count()) lines.Add("");
    if (AsciiTypable.contains(c) && thaikbd) c = KeyboardLayout[c];
    const byteindex i = colindex(lines.view(curline), curcol);
    const std::int32_t row = curline - topline;
    const bool composes = ZeroWidthMarks.contains(c) && curcol > leftcol;
    linepatch patch = patchbefore(i);
    if (composes) {
        composemark(patch.bytes, patch.index, c);
    } else {
        patch.bytes.insert(std::size_t(columnof(patch.index).v), 1, char(c));
    }
    const bool dropped = applytrimmed(patch);
    // A mark changes the cell before the caret, a character the cells from the caret on. The
    // blanks dropped from the line's end may have held control bytes, which showed cells of
    // their own: the rest of the row then, from the line's new end when that lies before the
    // caret (every blank takes a column).
    displaycol from = composes ? curcol - 1 : curcol;
    const std::int32_t gone = columnof(i).v - lines.length(curline);
    if (gone > 0) from = std::min(from, curcol - gone);
    const std::int32_t first = std::max(0, from - leftcol);
    drawlines(row, row, first, composes && !dropped ? first : viscols);
    if (!composes) setcursor(curline, curcol + 1);
    showcaret();
}

// A key changes at most the two bytes before byte index i (1-based) of the caret line and
// what it puts before i, so only from there to i is copied, padded with spaces up to i:
// on a line of megabytes the rest stays where it lies.
tm::linepatch tm::patchbefore(byteindex i) const {
    const std::string_view line = lines.view(curline);
    const std::size_t upto = std::min(line.size(), std::size_t(i.v));
    const std::size_t from = std::min(upto, std::size_t(std::max(i.v - 3, 0)));
    linepatch patch{from, upto, std::string(line.substr(from, upto - from)),
                    i - std::int32_t(from)};
    patch.bytes.resize(std::size_t(patch.index.v), ' ');
    return patch;
}

// Puts the patch in the line, which then loses its trailing spaces and control bytes; true
// when there were any to lose.
bool tm::applytrimmed(linepatch& patch) {
    const std::string_view line = lines.view(curline);
    const std::string_view tail = line.substr(patch.upto);
    const std::size_t keep = trimmedlength(tail);
    std::size_t to = patch.upto;
    bool dropped = false;
    if (keep < tail.size() || keep == 0) {
        patch.bytes.append(tail.substr(0, keep));
        const std::size_t n = trimmedlength(patch.bytes);
        dropped = keep < tail.size() || n < patch.bytes.size();
        patch.bytes.resize(n);
        to = line.size();
        // Once the patch is all blanks, the blanks before it end the line as well.
        if (patch.bytes.empty()) {
            const std::size_t from = trimmedlength(line.substr(0, patch.from));
            dropped = dropped || from < patch.from;
            patch.from = from;
        }
    }
    lines.Splice(curline, patch.from, to - patch.from, patch.bytes);
    return dropped;
}

// The rows of the composition table, in the order they are tested. P is the byte before the
// caret: the cell's base, or the last mark already stacked on it.
void tm::composemark(std::string& s, byteindex i, unsigned char k) {
    std::size_t p = std::size_t(i.v - 2); // P, 0-based
    auto P = static_cast<unsigned char>(s[p]);
    auto insertafter = [&] { s.insert(p + 1, 1, char(k)); };
    auto replace = [&] { s[p] = char(k); };
    if (!ZeroWidthMarks.contains(P)) {
        if (MarkBases.contains(P)) insertafter();
    } else if (MaiTaiKhu.contains(P)) {
        replace();
    } else if (ToneMarks.contains(k)) {
        if (VowelMarks.contains(P))
            insertafter();
        else
            replace();
    } else if (VowelMarks.contains(P)) {
        replace();
    } else {
        // P is a tone mark and k a vowel mark or MaiTaiKhu: the vowel goes before the tone,
        // and an older vowel before the tone makes way.
        if (p > 0 && VowelMarks.contains(static_cast<unsigned char>(s[p - 1]))) {
            s.erase(p - 1, 1);
            --p;
        }
        if (MaiTaiKhu.contains(k))
            replace();
        else
            s.insert(p, 1, char(k));
    }
}

tm::inputcontext tm::caretcontext() const {
    const std::string_view s = curline < lines.Count() ? lines.view(curline) : std::string_view();
    const std::size_t at = std::size_t(columnof(colindex(s, curcol)).v);
    const std::size_t from = at > inputreach ? at - inputreach : 0;
    inputcontext context;
    if (from < s.size()) context.text = s.substr(from, std::min(s.size(), at + inputreach) - from);
    context.text.resize(std::max(context.text.size(), at - from), ' ');
    context.caret = std::int32_t(at - from);
    return context;
}

// The caret's shape shows the mode, so it is redrawn in its other shape at once.
void tm::togglekeyboard() {
    hidecaret();
    thaikbd = !thaikbd;
    showcaret();
}

} // namespace kanokpad
