// What must hold of the engine between any two operations: the document, its line offsets,
// the view's metrics, the caret's limits and the selection's two ends.
#include "engine/invariants.h"
#include <algorithm>
#include <cstring>
#include <sstream>

namespace kanokpad {

namespace {

// Every check reports through one of these: fail returns false, so a check can word its fault and
// leave in a single return statement.
struct faults {
    std::ostringstream out;
    bool any = false;
    // Records the first failure only: later ones usually follow from it.
    template <typename... T> bool fail(const T&... what) {
        if (!any) (out << ... << what);
        any = true;
        return false;
    }
};

// Rebuilds each line's start by adding up sizes, two bytes for each CR LF, and compares the
// store's answers with it. Lines "ab" and "" must start at 0 and 4, with a text length of 6.
bool checklines(const TStringList& lines, faults& f) {
    if (lines.Count() < 1) return f.fail("the document has no line");
    std::int64_t start = 0;
    for (int i = 0; i < lines.Count(); ++i) {
        std::string_view s = lines.view(i);
        for (char bad : {'\r', '\n', '\0'})
            if (std::memchr(s.data(), bad, s.size()))
                return f.fail("line ", i, " holds byte ", int(bad));
        if (lines.linestart(i) != start)
            return f.fail("line ", i, " starts at ", lines.linestart(i), ", not ", start);
        // The line's first byte and its LF, the two ends of its stretch, must both map back to it:
        // for "ab" at 0, offsets 0 and 3.
        if (lines.lineat(start) != i || lines.lineat(start + std::int64_t(s.size()) + 1) != i)
            return f.fail("the offsets of line ", i, " are found in line ", lines.lineat(start));
        start += std::int64_t(s.size()) + 2;
    }
    if (lines.TextLength() != start)
        return f.fail("the text length is ", lines.TextLength(), ", not ", start);
    if (lines.lineat(start) != lines.Count())
        return f.fail("the text's end is not after the last line");
    // linestart narrows the store's 64-bit offset to 32 bits, so a longer text would give wrong
    // places.
    if (start > tm::maxtext)
        return f.fail("the text form is ", start, " bytes, past what a text offset holds");
    return true;
}

bool checkview(const tm& m, faults& f) {
    const int z = m.zoom;
    if (z != 1 && z != 2) return f.fail("zoom is ", z);
    if (m.cellw != 12 * z || m.lineh != 32 * z || m.glyphh != 16 * z || m.markh != 5 * z)
        return f.fail("the cell metrics do not follow zoom ", z);
    // A window lower than one line still counts one row, while the columns may come to 0: 100 by
    // 20 pixels at zoom 1 give 1 row and 8 columns.
    if (m.vislines != std::max(1, m.clientheight / m.lineh) || m.viscols != m.clientwidth / m.cellw)
        return f.fail("the visible extent ", m.vislines, "x", m.viscols, " does not fit ",
                      m.clientheight, "x", m.clientwidth, " pixels");
    if (m.topline < 0 || m.leftcol < displaycol(0))
        return f.fail("the view starts at ", m.topline, ",", m.leftcol);
    const int n = m.lines.Count();
    if (m.curline < 0 || m.curline > m.lastcaretline() || m.curcol < displaycol(0) ||
        m.curcol > m.lastcaretcol())
        return f.fail("the caret ", m.curline, ",", m.curcol, " is outside its limits");
    TSurface& view = m.form->Surface();
    // The same sum as in tm::lineschanged, so the two must change together: 10 lines with 5
    // visible at zoom 1 make 16 * 32 = 512.
    if (view.VertScrollBar().Range() != (n + m.vislines + 1) * m.lineh)
        return f.fail("the vertical scroll range ", view.VertScrollBar().Range(),
                      " does not follow ", n, " lines");
    // The width follows the window alone; the length of the lines plays no part.
    if (view.HorzScrollBar().Range() != (m.viscols + 1024) * m.cellw)
        return f.fail("the horizontal scroll range ", view.HorzScrollBar().Range(),
                      " does not follow ", m.viscols, " columns");
    return true;
}

// A selection end is a place in the text: on a line, within its width, or the start of the
// line after the last.
bool checkend(const tm& m, const char* which, std::int32_t line, displaycol col, textoffset pos,
              faults& f) {
    const int n = m.lines.Count();
    // Line n passes only with column 0, since linecols gives 0 there.
    if (line < 0 || line > n || col < displaycol(0) || col > m.linecols(line))
        return f.fail("the selection's ", which, " ", line, ",", col,
                      " is not a place in the text");
    // The offset is stored beside line and column, so moving an end must update all three.
    if (m.textpos(line, col) != pos)
        return f.fail("the selection's ", which, " ", line, ",", col, " is at offset ",
                      m.textpos(line, col), ", not ", pos);
    return true;
}

} // namespace

// Needs a memo that setup has given its window, as checkview reads the scroll bars through form.
std::string invariantfault(const tm& m) {
    faults f;
    // The chain stops at the first fault, and the lines come first because the later checks
    // measure against them.
    checklines(m.lines, f) && checkview(m, f) &&
        (!m.selactive || (checkend(m, "anchor", m.anchorline, m.anchorcol, m.anchorpos, f) &&
                          checkend(m, "moving end", m.endline, m.endcol, m.endpos, f)));
    return f.out.str();
}

} // namespace kanokpad
