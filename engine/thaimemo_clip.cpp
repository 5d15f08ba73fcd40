// Cut, copy, paste and the removal of spans. They are defined over the document text form;
// each one edits only the lines that its span touches and leaves the lines, the caret and the
// change report exactly as handing the whole edited text back to the list would.
#include "engine/thaimemo.h"
#include "text/parallel.h"
#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <vector>

namespace kanokpad {

namespace {
// Writes the bytes of the text form from start on, length of them, to out, read from the lines
// they lie in, and returns how many there were; i is the line that holds start. Each line's
// start follows from the one before: one search of the list, not one a line.
std::size_t writespan(const TStringList& lines, int i, std::int64_t start, std::int64_t length,
                      char* out) {
    char* const begin = out;
    const std::int64_t end = start + length;
    std::int64_t from = lines.linestart(i);
    // Run by run, so that the lines after the first cost no lookup.
    lines.eachrun(i, [&](const TLineRun& run) {
        for (int k = 0; k < run.count && from < end; ++k) {
            std::string_view s = run.line(k);
            const std::int64_t size = std::int64_t(s.size());
            const std::int64_t a = std::max(start, from) - from,
                               b = std::min(end, from + size + 2) - from;
            if (a < size) {
                const auto n = std::size_t(std::min(b, size) - a);
                std::memcpy(out, s.data() + a, n);
                out += n;
            }
            if (a <= size && b > size) *out++ = '\r';
            if (b > size + 1) *out++ = '\n';
            from += size + 2;
        }
        return from < end;
    });
    return std::size_t(out - begin);
}

// The same for a large span, in pieces written by a few threads at once: each piece finds its
// own first line. Copying 100 MB took 30 ms on one thread, most of it waiting on memory.
std::size_t writespanfast(const TStringList& lines, std::int64_t start, std::int64_t length,
                          char* out) {
    constexpr std::int64_t kPiece = 8 << 20;
    const std::int64_t pieces = std::max<std::int64_t>(1, length / kPiece);
    std::vector<std::size_t> written(std::size_t(pieces), 0);
    inparallel(std::size_t(pieces), [&](std::size_t k) {
        const std::int64_t from = start + std::int64_t(k) * kPiece;
        const std::int64_t to = k + 1 == written.size() ? start + length : from + kPiece;
        written[k] = writespan(lines, lines.lineat(from), from, to - from, out + (from - start));
    });
    std::size_t total = 0;
    for (std::size_t n : written) total += n;
    return total;
}

std::string spantext(const TStringList& lines, int i, std::int64_t start, std::int64_t length) {
    std::string out(std::size_t(std::max<std::int64_t>(length, 0)), '\0');
    out.resize(writespan(lines, i, start, length, out.data()));
    return out;
}

// Lines first .. first + count - 1 replaced by the lines of with, reported as one change.
void replacelines(TStringList& lines, int first, int count, const TStringList& with) {
    const int common = std::min(count, with.Count());
    lines.BeginUpdate();
    for (int i = 0; i < common; ++i) lines.Put(first + i, with.view(i));
    for (int i = common; i < with.Count(); ++i) lines.Insert(first + i, with.view(i));
    for (int i = common; i < count; ++i) lines.Delete(first + common);
    lines.EndUpdate();
}

// The line breaks of a text put into the document: CR LF, a lone CR or a lone LF; `crlf` of
// them are CR LF. Each LF is one, and each CR that no LF follows.
struct breakcount {
    std::int64_t all = 0, crlf = 0;
};
breakcount linebreaks(std::string_view text) {
    breakcount n{std::count(text.begin(), text.end(), '\n'), 0};
    for (std::size_t i = text.find('\r'); i != text.npos; i = text.find('\r', i + 1))
        ++(i + 1 < text.size() && text[i + 1] == '\n' ? n.crlf : n.all);
    return n;
}

// The pieces end to end in the text form, each of their line breaks (CR LF, a lone CR or a lone
// LF) written as CR LF, and a CR LF after them: the lines they split into, as one span that the
// list puts in at once however many lines it holds.
std::string crlfform(std::initializer_list<std::string_view> pieces, std::int64_t breaks) {
    std::size_t size = 2 + std::size_t(breaks);
    for (std::string_view piece : pieces) size += piece.size();
    std::string out(size, '\0');
    char* o = out.data();
    bool cr = false; // the byte before was a CR, whose LF may still follow
    for (std::string_view piece : pieces)
        for (char c : piece) {
            // Most bytes are none of CR and LF, nor follow a CR.
            if (static_cast<unsigned char>(c) > '\r' && !cr) {
                *o++ = c;
                continue;
            }
            if (cr && c != '\n') *o++ = '\n';
            if (c == '\n' && !cr) *o++ = '\r';
            *o++ = c;
            cr = c == '\r';
        }
    if (cr) *o++ = '\n';
    *o++ = '\r';
    *o++ = '\n';
    out.resize(std::size_t(o - out.data()));
    return out;
}
} // namespace

// The rest of the caret row, or everything from the caret to the bottom of the window; both
// reach the partly visible last column, where the text has moved too. They start at the cell
// before the caret, as marks that now follow it stack onto that cell, and end at the right
// edge, which lies past the caret's column even when a window narrower than one cell shows
// the column after the caret. Lines that moved move every row below the caret, which is all
// of the view when the caret lies above it: a paste from the menu leaves the view where it is.
void tm::redrawfromcaret(bool rowsbelow) {
    const std::int32_t line2 = rowsbelow ? std::max(curline, topline) + vislines : curline;
    redrawrange(curline, line2, std::max(displaycol(0), curcol - 1),
                std::max(curcol, leftcol) + (viscols + 1));
}

void tm::cutselection() {
    textoffset start;
    std::int32_t length = 0;
    if (!selectionspan(start, length)) return;
    copyspan(start, length);
    removespan(start, length);
}

void tm::copyselection() {
    textoffset start;
    std::int32_t length = 0;
    if (selectionspan(start, length)) copyspan(start, length);
}

void tm::deleteselection() {
    textoffset start;
    std::int32_t length = 0;
    if (selectionspan(start, length)) removespan(start, length);
}

std::string tm::selectiontext() const {
    textoffset start;
    std::int32_t length = 0;
    if (!selectionspan(start, length)) return {};
    return spantext(lines, lineat(lines, start), start.v, length);
}

void tm::copyspan(textoffset start, std::int32_t length) {
    form->Clipboard().SetAsTextBy(
        std::size_t(length), [&](char* out) { return writespanfast(lines, start.v, length, out); });
    // Handing the text back would leave the lines as they are but report a change, so a copy
    // marks the document modified.
    if (lines.OnChange) lines.OnChange();
}

void tm::deletespan(textoffset start, std::int32_t length) {
    // The edited text splits again only between the first line the span touches and the end
    // of the line that holds its end: everything outside comes out as it was.
    const textoffset end = start + length;
    const int first = std::min(lineat(lines, start), lines.Count() - 1);
    const int last = lineat(lines, end);
    const std::int64_t from = lines.linestart(first);
    const std::int64_t to = last < lines.Count() ? lines.linestart(last + 1) : lines.TextLength();
    TStringList rest;
    rest.SetText(spantext(lines, first, from, start.v - from) +
                 spantext(lines, last, end.v, to - end.v));
    replacelines(lines, first, std::min(last + 1, lines.Count()) - first, rest);
}

void tm::removespan(textoffset start, std::int32_t length) {
    editstep step(*this);
    form->Surface().SetCursor(crIBeam);
    dragmove = false;
    deletespan(start, length);
    if (lines.Count() == 0) lines.Add("");
    selactive = false;
    if (anchorpos < endpos)
        setcursor(anchorline, anchorcol);
    else
        setcursor(endline, endcol);
    redrawfromcaret(anchorline != endline);
    showcaret();
}

void tm::paste() {
    paste(form->Clipboard());
}

void tm::paste(const TClipboard& clipboard) {
    if (!clipboard.HasText()) return;
    std::string text = clipboard.AsText();
    // A NUL byte would end the document's text there and lose all that follows it: only the
    // NUL bytes themselves are left out.
    if (text.find('\0') != text.npos) std::erase(text, '\0');
    // The padding below adds at most a line's width and the lines up to the caret.
    const std::int64_t padding = std::int64_t(curcol.v) + 1 + 2 * (std::int64_t(vislines) + 1);
    if (lines.TextLength() + std::int64_t(text.size()) + padding > maxtext) return;
    const breakcount breaks = linebreaks(text);
    if (std::int64_t(std::max(curline + 1, lines.Count())) + breaks.all > maxlines) return;

    editstep step(*this);
    cancelselection();
    // Everything that needs memory is built before the first change, so that running out of
    // it leaves the document as it was.
    std::string s = curline < lines.Count() ? lines[curline] : std::string();
    if (s.empty()) s = " ";
    const std::size_t i = std::size_t(colindex(s, curcol).v);
    if (s.size() < i) s.resize(i, ' ');
    const std::size_t at = std::size_t(bytecolumn(s, curcol).v);
    // A text whose breaks are all CR LF goes in as it is, unless the line holds a CR or LF of
    // its own that could pair with one of the text's ends; else the line and the text are
    // written out again together.
    const std::string_view line(s);
    const breakcount own = linebreaks(line);
    const bool asitis = breaks.all == breaks.crlf && own.all + own.crlf == 0;
    const std::string pasted =
        asitis ? std::string()
               : crlfform({line.substr(0, at), text, line.substr(at)}, own.all + breaks.all);

    const int n = lines.Count();
    while (curline >= lines.Count()) lines.Add("");
    lines.Put(curline, s);
    if (asitis)
        lines.Replace(lines.linestart(curline) + std::int64_t(at), {}, text);
    else
        lines.Replace(lines.linestart(curline), std::string(s) + "\r\n", pasted);
    redrawfromcaret(lines.Count() != n);
    showcaret();
}

} // namespace kanokpad
