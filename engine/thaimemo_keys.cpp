// Key dispatch and caret navigation.
#include "data/chartables.h"
#include "engine/thaimemo.h"
#include <algorithm>

namespace kanokpad {

namespace {
// Ctrl+Enter splits the line, so it is an editing key and starts no selection: an anchor set
// before the split would name a place that the split has moved or removed.
bool ismovementkey(TKey key, bool ctrl) {
    return (key == vk::Return && !ctrl) || (key >= vk::Prior && key <= vk::Down);
}
} // namespace

void tm::keydown(TKey& key, TShiftState shift) {
    awaitkey(key, shift);
    setcursor(curline, curcol);
    if (shift.contains(ssAlt)) return;
    if (key == vk::Escape) {
        if (form->Printer().Printing()) form->Printer().Abort();
        busy = false;
        return;
    }
    hidecaret();
    const bool ctrl = shift.contains(ssCtrl);
    if (key == vk::Back ||
        (ctrl && (key == vk::Return || key == vk::Delete || key == 'N' || key == 'Y')))
        cancelselection();
    // The caret moved by other means than typing ends a run of typing or deleting.
    if (ismovementkey(key, ctrl) || key == vk::Tab) history.closegroup();
    if (ismovementkey(key, ctrl)) {
        if (shift.contains(ssShift))
            beginselection();
        else
            cancelselection();
    }
    if (ctrl) {
        switch (key) {
        case vk::Return:
            lineop(key);
            break;
        case vk::End:
            setcursor(lines.Count(), displaycol(0));
            break;
        case vk::Home:
            setcursor(0, displaycol(0));
            break;
        case vk::Left:
            wordleft();
            break;
        case vk::Up:
            scrollup();
            break;
        case vk::Right:
            wordright();
            break;
        case vk::Down:
            scrolldown();
            break;
        case vk::Delete:
        case 'N':
        case 'Y':
            lineop(key);
            break;
        default:
            break;
        }
    } else {
        switch (key) {
        case vk::Back:
            backspace();
            break;
        case vk::Tab:
            tabright();
            break;
        case vk::Return:
            setcursor(curline + 1, displaycol(0));
            break;
        case vk::Prior:
            pageup();
            break;
        case vk::Next:
            pagedown();
            break;
        case vk::End:
            setcursor(curline, linecols(curline));
            break;
        case vk::Home:
            setcursor(curline, displaycol(0));
            break;
        case vk::Left:
            setcursor(curline, curcol - 1);
            break;
        case vk::Up:
            setcursor(curline - 1, curcol);
            break;
        case vk::Right:
            setcursor(curline, curcol + 1);
            break;
        case vk::Down:
            setcursor(curline + 1, curcol);
            break;
        case vk::Delete:
            deletechar();
            break;
        default:
            break;
        }
    }
    if (shift.contains(ssShift)) extendselection();
    showcaret();
}

// Before anything is drawn: Ctrl+End needs the whole document, every other key at most a page
// beyond the caret or the view. Word motion may go further, and waits when it meets the end.
void tm::awaitkey(TKey key, TShiftState shift) {
    if (!loading()) return;
    if (key == vk::End && shift.contains(ssCtrl))
        awaitall();
    else
        awaitlines(std::max(curline, topline) + 2 * vislines);
}

void tm::scrollup() {
    if (topline <= 0) return;
    --topline;
    setcursor(curline - 1, curcol);
}

void tm::scrolldown() {
    if (lines.Count() <= topline) return;
    ++topline;
    setcursor(curline + 1, curcol);
}

void tm::pageup() {
    if (topline == 0 || vislines == 1) return;
    topline = std::max(0, topline - (vislines - 1));
    setcursor(curline - (vislines - 1), curcol);
}

void tm::pagedown() {
    const int n = lines.Count();
    if (topline >= n || vislines == 1 || topline + vislines - 1 >= n) return;
    topline += vislines - 1;
    setcursor(curline + vislines - 1, curcol);
}

void tm::tabright() {
    setcursor(curline, displaycol((curcol.v / 8 + 1) * 8));
}

// ---- word motion over the text form, read line by line ----

textoffset tm::caretoffset() const {
    if (curline >= lines.Count()) return textoffset(std::int32_t(lines.TextLength()));
    return textpos(curline, std::min(curcol, linecols(curline)));
}

void tm::setcursortooffset(textoffset off) {
    bytecol n;
    std::int32_t line = posline(off, n);
    std::string_view s = line < lines.Count() ? lines.view(line) : std::string_view();
    setcursor(line, indexcol(s, n));
}

namespace {
// A byte of the text form: line bytes, then CR and LF; reads one line at a time.
class textcursor {
  public:
    textcursor(const TStringList& lines, textoffset off) : lines(lines) { seek(off); }
    // The byte at the current offset; CR or LF at a line's end, 0 at the text's end.
    unsigned char byte() const {
        if (line >= lines.Count()) return 0;
        if (within < text.size()) return static_cast<unsigned char>(text[within]);
        return within == text.size() ? '\r' : '\n';
    }
    textoffset offset() const { return start + std::int32_t(within); }
    bool atend() const { return line >= lines.Count(); }
    bool atstart() const { return line == 0 && within == 0; }
    void forward() {
        if (++within > text.size() + 1) load(line + 1, 0);
    }
    void back() {
        if (within > 0)
            --within;
        else
            load(line - 1, std::size_t(lines.length(line - 1)) + 1);
    }

  private:
    void seek(textoffset off) {
        int l = lineat(lines, off);
        load(l, std::size_t(l < lines.Count() ? off - linestart(lines, l) : 0));
    }
    void load(int l, std::size_t w) {
        line = l;
        within = w;
        start = linestart(lines, l);
        text = l < lines.Count() ? lines.view(l) : std::string_view();
    }
    const TStringList& lines;
    int line = 0;
    std::size_t within = 0;
    textoffset start;
    std::string_view text;
};

bool isword(unsigned char b) {
    return WordChars.contains(b);
}
} // namespace

void tm::wordright() {
    if (curline >= lines.Count()) return;
    textcursor t(lines, caretoffset());
    while (!t.atend() && isword(t.byte())) t.forward();
    while (!t.atend() && !isword(t.byte())) t.forward();
    if (t.atend() && loading()) {
        // The next word may lie in lines still being read.
        awaitall();
        wordright();
        return;
    }
    if (t.atend()) return;
    setcursortooffset(t.offset());
}

void tm::wordleft() {
    textcursor t(lines, caretoffset());
    auto before = [&] {
        textcursor p = t;
        p.back();
        return p.byte();
    };
    while (!t.atstart() && !isword(before())) t.back();
    while (!t.atstart() && isword(before())) t.back();
    setcursortooffset(t.offset());
}

} // namespace kanokpad
