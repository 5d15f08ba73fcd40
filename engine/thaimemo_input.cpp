// Typing: one byte at the caret, the Thai marks composed onto the cell before it, and the
// Thai keyboard mode.
#include "data/chartables.h"
#include "engine/thaimemo.h"
#include <algorithm>

namespace kanokpad {

namespace {
constexpr int linelimit = 1024;

// Trailing spaces and control bytes never stay at the end of a line that was typed on.
void trimright(std::string& s) {
    std::size_t n = s.size();
    while (n > 0 && static_cast<unsigned char>(s[n - 1]) <= 0x20) --n;
    s.resize(n);
}
} // namespace

void tm::keypress(char key) {
    auto c = static_cast<unsigned char>(key);
    // Equality on purpose: a longer line (from a file or a paste) still takes characters.
    if (curline < lines.Count() && lines.length(curline) == linelimit) return;
    if (!AsciiTypable.contains(c) && !GlyphChars.contains(c)) return;
    hidecaret();
    cancelselection();
    while (curline >= lines.Count()) lines.Add("");
    const std::int32_t i = colindex(lines.view(curline), curcol);
    // Room for the padding and the byte from the start: on a line of megabytes, growing the
    // copy would cost a second copy of it.
    std::string s;
    s.reserve(std::max<std::size_t>(std::size_t(lines.length(curline)), std::size_t(i)) + 1);
    s.assign(lines.view(curline));
    if (s.size() < std::size_t(i)) s.resize(std::size_t(i), ' ');
    if (AsciiTypable.contains(c) && thaikbd) c = KeyboardLayout[c];
    const std::int32_t row = curline - topline;
    if (ZeroWidthMarks.contains(c) && curcol > leftcol) {
        composemark(s, i, c);
        trimright(s);
        lines.Put(curline, s);
        const std::int32_t col = curcol - 1 - leftcol;
        drawlines(row, row, col, col);
    } else {
        s.insert(std::size_t(i - 1), 1, char(c));
        trimright(s);
        lines.Put(curline, s);
        drawlines(row, row, curcol - leftcol, viscols);
        setcursor(curline, curcol + 1);
    }
    showcaret();
}

// The rows of the composition table, in the order they are tested. P is the byte before the
// caret: the cell's base, or the last mark already stacked on it.
void tm::composemark(std::string& s, std::int32_t i, unsigned char k) {
    std::size_t p = std::size_t(i - 2); // P, 0-based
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

// The caret's shape shows the mode, so it is redrawn in its other shape at once.
void tm::togglekeyboard() {
    hidecaret();
    thaikbd = !thaikbd;
    showcaret();
}

} // namespace kanokpad
