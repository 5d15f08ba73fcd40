// The engine's construction, its document operations and the mapping between positions.
#include "engine/thaimemo.h"
#include "data/chartables.h"
#include "text/fileerror.h"
#include "text/savefile.h"
#include <cerrno>
#include <optional>
#include <utility>

namespace kanokpad {

tm::tm() {
    lines.OnChange = [this] { lineschanged(); };
    lines.OnEdit = [this](const editrecord& edit) { reportedit(edit); };
    lines.OnReset = [this] { reportreplaced(); };
    thaikbd = false;
}

tm::~tm() {
    lines.OnChange = nullptr;
    lines.OnEdit = nullptr;
    lines.OnReset = nullptr;
}

void tm::setup(TWindow& window) {
    form = &window;
    TCanvas& canvas = window.Surface().Canvas();
    canvas.Brush.Color = clWhite;
    canvas.Pen.Color = clBlack;
    originx = originy = 0;
    zoom = 1;
    selcolor = clYellow;
    picture.loadpbm(glyphsheet_pbm, glyphsheet_pbm_size);
    newtext(); // takes the window's client size
}

// ===== document =====

void tm::newtext() {
    loader.reset();
    endloadprogress();
    encoding = TEncoding::tis620;
    lines.LineBreak = "\r\n";
    lines.Clear();
    lines.Add("");
    reset();
}

void tm::reset() {
    selactive = false;
    dragmove = false;
    topline = curline = anchorline = endline = 0;
    leftcol = curcol = anchorcol = endcol = displaycol(0);
    anchorpos = endpos = textoffset();
    modified = false;
    history.clear();
    setmetrics();
    form->Surface().Invalidate();
    showcaret();
}

void tm::lineschanged() {
    modified = true;
    if (!form) return;
    auto& bar = form->Surface().VertScrollBar();
    bar.SetRange((lines.Count() + vislines + 1) * lineh);
    bar.SetPosition(lineh * topline);
}

void tm::loadfromfile(const std::string& name) {
    load(name, nullptr);
}

void tm::loadfromfile(TTextFile& file) {
    load(file.opened.path(), &file);
}

// The old text goes first, so that it and the new one are never in memory together.
void tm::load(const std::string& name, TTextFile* examined) {
    newtext();
    try {
        std::optional<TTextFile> own;
        TTextFile& file = examined ? *examined : own.emplace(name);
        const TEncoding kind = file.kind.encoding;
        if (kind == TEncoding::tis620)
            lines.LoadFromFile(file.opened);
        else {
            lines.SetText(file.text);
            const std::string brk = firstlinebreak(file.text);
            if (!brk.empty()) lines.LineBreak = brk;
            std::string().swap(file.text);
        }
        if (lines.Count() > maxlines || lines.TextLength() > maxtext) {
            lines.Clear();
            throw EFileError("read", name, EFBIG);
        }
        encoding = kind;
    } catch (...) {
        // The document stays one empty line, unmodified, whatever the failure left behind.
        if (lines.Count() == 0) lines.Add("");
        modified = false;
        history.clear();
        throw;
    }
    if (lines.Count() == 0) lines.Add("");
    modified = false;
    history.clear();
}

void tm::savetofile(const std::string& name) {
    awaitall();
    if (encoding == TEncoding::tis620)
        lines.SaveToFile(name);
    else
        saveutf8(name);
    modified = false;
    history.marksaved();
}

// The text form in UTF-8, a block at a time.
void tm::saveutf8(const std::string& name) const {
    savefile(name, [this](const TSaveWrite& write) {
        constexpr std::size_t kBuffer = 64 * 1024;
        std::string buf;
        buf.reserve(kBuffer + 3 * 1024);
        if (encoding == TEncoding::utf8bom) buf = "\xEF\xBB\xBF";
        for (int i = 0; i < lines.Count(); ++i) {
            appendutf8(buf, lines.view(i));
            buf.append(lines.LineBreak);
            if (buf.size() >= kBuffer) {
                write(buf);
                buf.clear();
            }
        }
        if (!buf.empty()) write(buf);
    });
}

std::string tm::cursorlinetext() const {
    return curline >= lines.Count() ? std::string() : lines[curline];
}

// ===== position mapping =====

textoffset tm::textpos(std::int32_t line, displaycol col) const {
    const textoffset start = linestart(lines, line);
    if (line >= lines.Count()) return start;
    return start + bytecolumn(lines.view(line), col).v;
}

bytecol tm::bytecolumn(std::string_view s, displaycol col) {
    // Column 0 is the line's first byte whatever it is; each later byte that is not a
    // zero-width mark begins the next column; past the last one is the line's CR.
    std::int32_t cols = col.v;
    std::size_t j = 0;
    while (cols > 0 && j < s.size()) {
        ++j;
        if (j == s.size() || !iszerowidth(s[j])) --cols;
    }
    return bytecol(std::int32_t(j));
}

byteindex tm::colindex(std::string_view s, displaycol col) {
    std::int32_t idx = col.v + 1;
    // Bytes past idx can no longer move it, so the scan ends there: on a line of megabytes the
    // cost follows the column, not the line.
    for (std::size_t i = 1; i <= s.size() && std::int32_t(i) <= idx; ++i)
        if (iszerowidth(s[i - 1])) ++idx;
    return byteindex(idx);
}

displaycol tm::indexcol(std::string_view s, bytecol n) {
    std::int32_t col = 0;
    for (std::int32_t i = 0; i < n.v; ++i)
        if (!iszerowidth(s[std::size_t(i)])) ++col;
    return displaycol(col);
}

displaycol tm::linecols(std::int32_t line) const {
    if (line >= lines.Count()) return displaycol(0);
    std::string_view s = lines.view(line);
    return indexcol(s, bytecol(std::int32_t(s.size())));
}

std::int32_t tm::posline(textoffset off, bytecol& col) const {
    std::int32_t line = lineat(lines, off);
    col = bytecol(0);
    if (line >= lines.Count()) return line;
    const std::int32_t within = off - linestart(lines, line);
    // The LF of a line break counts as the start of a line, as a backward scan sees it.
    col = bytecol(within > lines.length(line) ? 0 : within);
    return line;
}

} // namespace kanokpad
