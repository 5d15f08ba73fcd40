// A PDF file of one-bit page pictures, written page by page as a print job goes.
//
// Each picture is cut into tiles on the grid that its text cells lie on, and every distinct
// tile becomes a glyph of a Type 3 font, drawn as an image mask; a page is then rows of those
// glyphs. Text repeats few tiles, so a page of text costs a few KB, and it looks exactly as
// the picture does, pixel for pixel, at any resolution. A tile that holds a text cell is a
// glyph of that cell's text too: the fonts map their glyphs to Unicode, so a PDF reader can
// search and copy the text.
#pragma once
#include "platform/graphics.h"
#include "text/savefile.h"
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace kanokpad {

class pdfwriter {
  public:
    // A document of pages pagewidth × pageheight points; the file replaces path on finish.
    // Raises EFileError, as everything below may.
    pdfwriter(const std::string& path, double pagewidth, double pageheight);
    // The same, written to an open descriptor (the standard output) as it goes.
    pdfwriter(int fd, const std::string& shown, double pagewidth, double pageheight);

    // Where the text cells lie on the pictures to come: a cell's top left corner at
    // (left, top) and cells cellw × cellh pixels. Without it, the tiles are 8 × 8 pixels.
    void setgrid(int left, int top, int cellw, int cellh);
    // The TIS-620 bytes of the cell at (x, y) of the next picture drawn: a base character and
    // the marks stacked on it. A cell with no text given, and a blank one, reads as a space.
    void celltext(int x, int y, std::string_view bytes);
    // The document's title, which PDF readers show.
    void settitle(std::u16string title);
    // The picture's dark pixels onto the current page (the rest stays white): its top left
    // corner at (x, y) points from the page's top left corner, a pixel sx × sy points.
    void draw(const TBitmap& picture, double x, double y, double sx, double sy);
    // Ends the current page; what is drawn next goes on a new one.
    void newpage();
    // Ends the last page and puts the file in place. Without this the file is left as it was.
    void finish();

  private:
    struct grid {
        int left = 0, top = 0, w = 8, h = 8;
    };
    struct glyph {
        int font, code;
    };
    struct font {
        int object, w, h;
        std::vector<int> procs;            // the glyph procedures' objects, by code
        std::vector<std::u16string> texts; // what each code reads as
    };

    void begin();
    int newobject();
    void beginobject(int object);
    void writestream(int object, const std::string& data);
    glyph glyphof(const std::string& bits, int w, int h, std::string_view text);
    int fontfor(int w, int h);
    void usefont(int f);
    void writefont(const font& f);
    int writetounicode(const font& f);

    savestream file;
    double pagewidth, pageheight;
    grid cells;
    std::vector<std::int64_t> offsets{0}; // of each object in the file, by number; 0 unused
    std::unordered_map<std::string, glyph> glyphs;
    std::vector<font> fonts;
    std::vector<int> pages;                              // the page objects
    std::string content;                                 // of the current page
    std::vector<bool> onpage;                            // the fonts it uses
    std::unordered_map<std::int64_t, std::string> texts; // of the next picture's cells
    std::u16string title;
};

} // namespace kanokpad
