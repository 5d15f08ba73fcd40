// PDF output: objects are written as soon as they are complete (glyph procedures when a tile
// is first seen, a page's content and page object when it ends); the fonts, which gain glyphs
// to the last page, the page tree and the cross-reference table come at the end.
#include "platform/pdfwriter.h"
#include "text/encoding.h"
#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <zlib.h>

namespace kanokpad {

namespace {
constexpr int catalog = 1, pagetree = 2;
constexpr int codesperfont = 256;

std::string deflated(const std::string& data) {
    uLongf size = compressBound(uLong(data.size()));
    std::string out(size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &size,
                  reinterpret_cast<const Bytef*>(data.data()), uLong(data.size()),
                  Z_BEST_COMPRESSION) != Z_OK)
        throw std::bad_alloc();
    out.resize(size);
    return out;
}

// Numbers as PDF writes them: at most four decimals, no exponent, no trailing zeros.
std::string number(double v) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.4f", v);
    std::string s = buf;
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.') s.pop_back();
    return s == "-0" ? "0" : s;
}

std::string ref(int object) {
    return std::to_string(object) + " 0 R";
}

std::string hex(const std::string& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

// A string as a PDF literal: bytes as they are, but for the delimiters, the escape and line
// ends, which a reader would turn into LF.
std::string literal(const std::string& bytes) {
    std::string out = "(";
    for (char c : bytes) {
        if (c == '(' || c == ')' || c == '\\')
            out += {'\\', c};
        else if (c == '\r')
            out += "\\r";
        else if (c == '\n')
            out += "\\n";
        else
            out += c;
    }
    return out + ")";
}

// UTF-16 code units as PDF writes them in a hexadecimal string: big-endian, 4 digits each.
std::string utf16hex(const std::u16string& text) {
    std::string bytes;
    for (char16_t u : text) {
        bytes += char(u >> 8);
        bytes += char(u & 0xFF);
    }
    return hex(bytes);
}

// What a cell reads as: its characters in Unicode; control bytes and bytes with no character
// are left out.
std::u16string unicodeof(std::string_view cell) {
    std::u16string out;
    for (unsigned char b : cell)
        if (char32_t c = b >= 0x20 ? cp874char(b) : 0) out += char16_t(c);
    return out;
}

std::int64_t cellkey(int x, int y) {
    return std::int64_t(y) << 32 | std::uint32_t(x);
}

// The tile of w × h pixels whose top left corner is (x0, y0) of the picture, one bit a
// pixel with 1 dark, rows padded to whole bytes; pixels outside the picture are white.
std::string tilebits(const TBitmap& picture, int x0, int y0, int w, int h) {
    const int stride = (w + 7) / 8;
    std::string bits(std::size_t(stride) * h, '\0');
    const int xa = std::max(x0, 0), xb = std::min(x0 + w, picture.Width());
    const int ya = std::max(y0, 0), yb = std::min(y0 + h, picture.Height());
    for (int y = ya; y < yb; ++y) {
        const std::uint32_t* px = picture.bits() + std::size_t(y) * picture.Width();
        char* row = bits.data() + std::size_t(y - y0) * stride;
        for (int x = xa; x < xb; ++x)
            if (isdark(px[x] & 0xFFFFFF)) row[(x - x0) / 8] |= char(0x80 >> ((x - x0) % 8));
    }
    return bits;
}

bool blank(const std::string& bits) {
    return bits.find_first_not_of('\0') == std::string::npos;
}

// The first multiple of step from origin at or before 0.
int firststart(int origin, int step) {
    int r = origin % step;
    return r > 0 ? r - step : r;
}
} // namespace

pdfwriter::pdfwriter(const std::string& path, double pagewidth, double pageheight)
    : file(path), pagewidth(pagewidth), pageheight(pageheight) {
    begin();
}

pdfwriter::pdfwriter(int fd, const std::string& shown, double pagewidth, double pageheight)
    : file(fd, shown), pagewidth(pagewidth), pageheight(pageheight) {
    begin();
}

void pdfwriter::begin() {
    newobject(); // the catalog
    newobject(); // the page tree
    // A binary file, the comment tells programs that guess.
    file.write("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
}

void pdfwriter::setgrid(int left, int top, int cellw, int cellh) {
    if (cellw > 0 && cellh > 0) cells = {left, top, cellw, cellh};
}

void pdfwriter::celltext(int x, int y, std::string_view bytes) {
    texts[cellkey(x, y)] = std::string(bytes);
}

void pdfwriter::settitle(std::u16string text) {
    title = std::move(text);
}

int pdfwriter::newobject() {
    offsets.push_back(-1);
    return int(offsets.size()) - 1;
}

void pdfwriter::beginobject(int object) {
    offsets[std::size_t(object)] = file.written();
    file.write(std::to_string(object) + " 0 obj\n");
}

void pdfwriter::writestream(int object, const std::string& data) {
    const std::string packed = deflated(data);
    beginobject(object);
    file.write("<< /Filter /FlateDecode /Length " + std::to_string(packed.size()) +
               " >>\nstream\n");
    file.write(packed);
    file.write("\nendstream\nendobj\n");
}

int pdfwriter::fontfor(int w, int h) {
    for (std::size_t i = fonts.size(); i-- > 0;)
        if (fonts[i].w == w && fonts[i].h == h) {
            if (fonts[i].procs.size() < codesperfont) return int(i);
            break;
        }
    fonts.push_back({newobject(), w, h, {}, {}});
    // Code 0 of every font is the blank tile, so a gap needs no change of font; it reads as
    // the space it is.
    const int proc = newobject();
    writestream(proc, std::to_string(w) + " 0 0 0 0 0 d1");
    fonts.back().procs.push_back(proc);
    fonts.back().texts.push_back(u" ");
    return int(fonts.size()) - 1;
}

pdfwriter::glyph pdfwriter::glyphof(const std::string& bits, int w, int h, std::string_view text) {
    // The size and the text's length first, so that no two tiles share a key: tiles that look
    // the same but read differently are glyphs of their own.
    const std::string key = std::to_string(w) + "x" + std::to_string(h) + ":" +
                            std::to_string(text.size()) + ":" + std::string(text) + bits;
    if (auto found = glyphs.find(key); found != glyphs.end()) return found->second;
    if (blank(bits)) return glyphs[key] = {fontfor(w, h), 0};
    const int f = fontfor(w, h);
    const int proc = newobject();
    // Glyph space is the picture's pixels, y going down as the picture's rows do; the image's
    // first row goes on top. Hex keeps the image's end unmistakable to every reader.
    const std::string W = std::to_string(w), H = std::to_string(h);
    writestream(proc, W + " 0 0 0 " + W + " " + H + " d1 " + W + " 0 0 -" + H + " 0 " + H +
                          " cm BI /W " + W + " /H " + H + " /IM true /D [1 0] /F /AHx ID " +
                          hex(bits) + "> EI");
    const glyph g{f, int(fonts[std::size_t(f)].procs.size())};
    fonts[std::size_t(f)].procs.push_back(proc);
    fonts[std::size_t(f)].texts.push_back(unicodeof(text));
    return glyphs[key] = g;
}

void pdfwriter::draw(const TBitmap& picture, double x, double y, double sx, double sy) {
    const int w = cells.w, h = cells.h;
    const int x0 = firststart(cells.left, w), y0 = firststart(cells.top, h);
    content += "q " + number(sx) + " 0 0 " + number(-sy) + " " + number(x) + " " +
               number(pageheight - y) + " cm 0 g BT\n";
    int current = -1;
    auto textat = [&](int x, int y) -> std::string_view {
        auto found = texts.find(cellkey(x, y));
        return found == texts.end() ? std::string_view() : std::string_view(found->second);
    };
    for (int ty = y0; ty < picture.Height(); ty += h) {
        std::vector<glyph> row;
        // The tiles from the first to the last that is not blank: the blank ones between
        // are the spaces of the line, those outside its margins.
        std::size_t first = 0, used = 0;
        for (int tx = x0; tx < picture.Width(); tx += w) {
            row.push_back(glyphof(tilebits(picture, tx, ty, w, h), w, h, textat(tx, ty)));
            if (row.back().code == 0) continue;
            if (used == 0) first = row.size() - 1;
            used = row.size();
        }
        if (used == 0) continue;
        content +=
            "1 0 0 1 " + std::to_string(x0 + int(first) * w) + " " + std::to_string(ty) + " Tm\n";
        std::string run;
        auto flush = [&] {
            if (!run.empty()) content += literal(run) + " Tj\n";
            run.clear();
        };
        for (std::size_t i = first; i < used; ++i) {
            const glyph g = row[i];
            // A blank tile is code 0 of whichever font is chosen.
            if (current < 0 || (g.code != 0 && g.font != current)) {
                flush();
                current = g.font;
                usefont(current);
            }
            run += char(g.code);
        }
        flush();
    }
    content += "ET Q\n";
    texts.clear();
}

void pdfwriter::usefont(int f) {
    content += "/F" + std::to_string(f) + " 1 Tf\n";
    if (onpage.size() <= std::size_t(f)) onpage.resize(std::size_t(f) + 1);
    onpage[std::size_t(f)] = true;
}

void pdfwriter::newpage() {
    const int contents = newobject();
    writestream(contents, content);
    std::string resources;
    for (std::size_t f = 0; f < onpage.size(); ++f)
        if (onpage[f]) resources += " /F" + std::to_string(f) + " " + ref(fonts[f].object);
    const int page = newobject();
    beginobject(page);
    file.write("<< /Type /Page /Parent " + ref(pagetree) + " /MediaBox [0 0 " + number(pagewidth) +
               " " + number(pageheight) + "] /Resources << /Font <<" + resources +
               " >> >> /Contents " + ref(contents) + " >>\nendobj\n");
    pages.push_back(page);
    content.clear();
    onpage.clear();
}

void pdfwriter::writefont(const font& f) {
    const std::string W = std::to_string(f.w), H = std::to_string(f.h);
    std::string procs, names, widths;
    for (std::size_t code = 0; code < f.procs.size(); ++code) {
        const std::string name = "/g" + std::to_string(code);
        procs += name + " " + ref(f.procs[code]) + " ";
        names += name + " ";
        widths += W + " ";
    }
    const int tounicode = writetounicode(f);
    beginobject(f.object);
    file.write("<< /Type /Font /Subtype /Type3 /FontBBox [0 0 " + W + " " + H +
               "] /FontMatrix [1 0 0 1 0 0] /CharProcs << " + procs +
               ">> /Encoding << /Type /Encoding /Differences [0 " + names +
               "] >> /FirstChar 0 /LastChar " + std::to_string(f.procs.size() - 1) + " /Widths [" +
               widths + "] /ToUnicode " + ref(tounicode) + " /Resources << >> >>\nendobj\n");
}

// The font's codes in Unicode, in the form that PDF readers take text from: a code that reads
// as nothing (ink outside any cell) is left out.
int pdfwriter::writetounicode(const font& f) {
    std::vector<std::string> pairs;
    for (std::size_t code = 0; code < f.texts.size(); ++code)
        if (!f.texts[code].empty())
            pairs.push_back("<" + hex(std::string(1, char(code))) + "> <" +
                            utf16hex(f.texts[code]) + ">\n");
    std::string cmap = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                       "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                       "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
                       "1 begincodespacerange\n<00> <ff>\nendcodespacerange\n";
    // At most a hundred to a block.
    for (std::size_t i = 0; i < pairs.size(); i += 100) {
        const std::size_t n = std::min<std::size_t>(100, pairs.size() - i);
        cmap += std::to_string(n) + " beginbfchar\n";
        for (std::size_t k = i; k < i + n; ++k) cmap += pairs[k];
        cmap += "endbfchar\n";
    }
    cmap += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
    const int object = newobject();
    writestream(object, cmap);
    return object;
}

void pdfwriter::finish() {
    newpage();
    for (const font& f : fonts) writefont(f);
    std::string kids;
    for (int p : pages) kids += ref(p) + " ";
    beginobject(pagetree);
    file.write("<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages.size()) +
               " >>\nendobj\n");
    beginobject(catalog);
    file.write("<< /Type /Catalog /Pages " + ref(pagetree) + " >>\nendobj\n");
    // The title as PDF's text strings hold any text: UTF-16 after its byte order mark.
    const int info = newobject();
    beginobject(info);
    file.write("<< /Title <feff" + utf16hex(title) + "> >>\nendobj\n");
    const std::int64_t xref = file.written();
    std::string table = "xref\n0 " + std::to_string(offsets.size()) + "\n0000000000 65535 f \n";
    for (std::size_t i = 1; i < offsets.size(); ++i) {
        char entry[24];
        std::snprintf(entry, sizeof entry, "%010lld 00000 n \n",
                      static_cast<long long>(offsets[i]));
        table += entry;
    }
    file.write(table);
    file.write("trailer\n<< /Size " + std::to_string(offsets.size()) + " /Root " + ref(catalog) +
               " /Info " + ref(info) + " >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n");
    file.commit();
}

} // namespace kanokpad
