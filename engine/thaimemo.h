// The text engine: one object that holds the document and everything needed to show and edit
// it (lines, caret, scroll position, selection, cell metrics, the glyph sheet).
#pragma once
#include "engine/positions.h"
#include "engine/thaimemo_history.h"
#include "platform/graphics.h"
#include "platform/keys.h"
#include "platform/services.h"
#include "text/backgroundload.h"
#include "text/encoding.h"
#include "text/stringlist.h"
#include <chrono>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kanokpad {

class printsource;

// Four kinds of position are types of their own (engine/positions.h): string indexes, byte
// columns, display columns and text offsets. A fifth kind, for the desktop's accessibility
// layer: a character offset counts the text form as Unicode reads it, one character for each
// byte and one line break for each CR LF.
using charoffset = std::int32_t;

// The store counts text offsets in 64 bits; a document's all fit in a text offset (tm::maxtext).
inline textoffset linestart(const TStringList& lines, int line) {
    return textoffset(std::int32_t(lines.linestart(line)));
}
inline int lineat(const TStringList& lines, textoffset off) {
    return lines.lineat(off.v);
}

class wordbreaker;

struct findquery;
struct lineplace;

class tm {
  public:
    tm();
    ~tm();
    tm(const tm&) = delete;
    tm& operator=(const tm&) = delete;

    // Wires the engine to the window it draws on and starts it as every owner does: the
    // Small size, the built-in glyph sheet, the selection in yellow and an empty document.
    // An owner that wants otherwise changes those after it.
    void setup(TWindow& window);

    // ---- fields, in their defined order ----
    TWindow* form = nullptr;
    bool thaikbd = false;
    bool modified = false;
    std::int32_t originx = 0;
    std::int32_t originy = 0;
    std::int32_t clientwidth = 0;
    std::int32_t clientheight = 0;
    bool selactive = false;
    bool dragmove = false;
    bool busy = false;
    std::uint8_t zoom = 0;
    TStringList lines;
    TColor selcolor = clBlack;
    std::uint8_t cellw = 0;
    std::uint8_t glyphh = 0;
    std::uint8_t markh = 0;
    std::uint8_t textdx = 0;
    std::uint8_t lineh = 0;
    std::uint8_t toptoneoff = 0;
    std::uint8_t upperoff = 0;
    std::uint8_t baseoff = 0;
    std::uint8_t loweroff = 0;
    std::int32_t topline = 0;
    std::int32_t curline = 0;
    std::int32_t vislines = 0;
    displaycol leftcol;
    displaycol curcol;
    std::int32_t viscols = 0;
    std::int32_t anchorline = 0;
    displaycol anchorcol;
    std::int32_t endline = 0;
    displaycol endcol;
    textoffset anchorpos;
    textoffset endpos;
    TStringList printlines;

    // The picture part: the glyph sheet. setup copies in the built-in one; tests copy in
    // sheets of their own.
    TBitmap picture;
    void Assign(const TBitmap& glyphs) { picture = glyphs; }

    // How the document's file holds its text, so that Save writes it back the same way; a new
    // document is TIS-620.
    TEncoding encoding = TEncoding::tis620;

    // ---- undo ----
    // Every change of the lines is recorded here as it happens. New and Open start it empty,
    // Save marks the saved state.
    edithistory history{lines};
    // Each step back or again: the caret goes to the change, scrolled into view, and the
    // text that it put back is selected. Back at the saved state the document is unmodified.
    void undo();
    void redo();
    // o receives every edit record from now on, until unwatch.
    void watch(editobserver& o);
    void unwatch(editobserver& o);

    // ---- document ----
    // The most lines a document holds: its height in pixels at the Large size, with a
    // window's rows below it, then stays within what a scroll bar's position can hold. A file
    // of more lines, or of more text than a text offset reaches, fails to load; a paste that
    // would pass either does nothing.
    static constexpr std::int32_t maxlines = 32'000'000;
    static constexpr std::int64_t maxtext = std::numeric_limits<std::int32_t>::max();
    // Typing stops on a line of this many bytes, and Backspace joins two lines only when they
    // hold no more together.
    static constexpr std::int32_t linelimit = 1024;
    void newtext();
    void reset();
    void lineschanged();
    // A UTF-8 Thai file is converted to TIS-620, and saved as UTF-8 again. Save ends every line
    // with the line break the file had first (lines.LineBreak). A file already examined is
    // loaded as that examination found it.
    void loadfromfile(const std::string& name);
    void loadfromfile(TTextFile& file);
    void savetofile(const std::string& name);
    std::string cursorlinetext() const;

    // ---- loading in the background ----
    // Open as loadfromfile opens, returning once the first screenful of the file is in;
    // the rest is read on another thread and appended as it comes (pumpload, and every wait
    // below), the caption telling how far it is. A UTF-8 file, converted while it is examined,
    // is appended from its converted text.
    // Until the load ends, whatever would reach past the lines already in waits for them, so
    // that every operation acts as on the whole document; edits meanwhile touch only lines
    // already in. A file that cannot be read to its end fails as a failed load does: the
    // document becomes one empty line and EFileError is raised, from whichever call met it.
    void beginload(const std::string& name);
    // The same with a file already examined, loaded as that examination found it.
    void beginload(std::shared_ptr<TTextFile> file);
    // The same with the TIS-620 bytes from `from`, size of them expected (0: unknown), for a
    // file of that kind.
    void startload(const std::string& name, backgroundload::source from, std::int64_t size,
                   TEncoding kind = TEncoding::tis620);
    bool loading() const { return loader != nullptr; }
    // Appends what has been read without waiting; true once the whole document is in.
    bool pumpload();
    // Waits until line `line` is in (or the load has ended), or the whole document.
    void awaitlines(std::int32_t line);
    void awaitall();
    // Called once the whole document of a beginload is in, by whichever call brought it.
    std::function<void()> onloaded;

    // ---- position mapping ----
    // These work on the document itself rather than on a copy of its text form, with the
    // same results as a scan of that form.
    textoffset textpos(std::int32_t line, displaycol col) const;
    // The bytes of the line s before the place that textpos gives for a display column.
    static bytecol bytecolumn(std::string_view s, displaycol col);
    // The string index of the byte that begins column col of s, its marks passed over; past
    // the line's end, the index the column would have on a line padded with spaces.
    static byteindex colindex(std::string_view s, displaycol col);
    // The column of the place after the first n bytes of s.
    static displaycol indexcol(std::string_view s, bytecol n);
    displaycol linecols(std::int32_t line) const;
    // The line of an offset; its byte column goes to col.
    std::int32_t posline(textoffset off, bytecol& col) const;
    // Puts two places (a line and a column each) in reading order; false when they are the
    // same place.
    template <class column>
    static bool orderrange(std::int32_t& line1, std::int32_t& line2, column& col1, column& col2) {
        if (line1 > line2) {
            std::swap(line1, line2);
            std::swap(col1, col2);
        }
        if (line1 == line2 && col1 > col2) std::swap(col1, col2);
        return !(line1 == line2 && col1 == col2);
    }

    // ---- view ----
    void setmetrics();
    void fontchanged();
    void resize();
    void setcursor(std::int32_t line, displaycol col);
    // The farthest the caret may stand, as setcursor keeps it: a window's rows less one below
    // the last line, and 1022 columns past a window's width.
    std::int32_t lastcaretline() const;
    displaycol lastcaretcol() const;
    void hidecaret();
    void showcaret();
    // The caret's cell in client pixels, in view or not: where an input method puts its window.
    TRect caretrect() const;

    // ---- rendering ----
    static TRect glyphrect(unsigned char code);
    // Visible rows and columns, both ends included.
    void drawlines(std::int32_t row1, std::int32_t row2, std::int32_t col1, std::int32_t col2);
    // Document lines and display columns; the range is half-open in reading order.
    void redrawrange(std::int32_t line1, std::int32_t line2, displaycol col1, displaycol col2);
    void highlightrange(std::int32_t line1, std::int32_t line2, displaycol col1, displaycol col2);
    void paint();

    // ---- selection ----
    void beginselection();
    void cancelselection();
    void extendselection();
    void selectall();
    // The selected text when the selection lies within one line; empty otherwise.
    std::string selectedtext() const;
    // True when a selection of at least one byte exists; start and length are set either way.
    bool selectionspan(textoffset& start, std::int32_t& length) const;

    // ---- search ----
    // Selects the next occurrence of the selected text after the selection, scrolled into
    // view; false when the selection is not within one line or nothing follows it.
    bool search();
    // The first occurrence of pattern in the document text form that begins at or after start.
    std::optional<textoffset> findtext(std::string_view pattern, textoffset start) const;

    // ---- find and replace ----
    // found: selected as search selects; wrapped: found after going on from the other end of
    // the document; none: nothing changed.
    enum class findstatus { found, wrapped, none };
    // The next occurrence after the selection (or the caret), or the one before it.
    findstatus findnext(const findquery& query, bool wrap);
    findstatus findprevious(const findquery& query, bool wrap);
    // When the selection holds an occurrence of the query (it may go on over the marks of
    // the occurrence's last cell), replaces it and finds the next; otherwise only finds.
    // replaced tells which.
    findstatus replacenext(const findquery& query, std::string_view with, bool wrap,
                           bool& replaced);
    // Every occurrence in the document, or within the selection, replaced in one change;
    // the caret keeps its place and the view its line. How many; -1 when the document would
    // grow past what a text offset reaches, and then nothing changes.
    std::int64_t replaceall(const findquery& query, std::string_view with, bool inselection);

    // ---- keys and caret navigation ----
    void keydown(TKey& key, TShiftState shift);
    void scrollup();
    void scrolldown();
    void pageup();
    void pagedown();
    void wordleft();
    void wordright();
    void tabright();
    // Waits for the lines a key needs while the document is still being read.
    void awaitkey(TKey key, TShiftState shift);

    // ---- line editing ----
    // key is 13 (split the line), 46 or 89 (delete it) or 78 (insert an empty line).
    void lineop(TKey key);
    void backspace();
    void deletechar();

    // ---- clipboard ----
    void cutselection();
    void copyselection();
    void deleteselection();
    void paste();
    // The same with text from another source than the clipboard (the X selection, a drop).
    void paste(const TClipboard& source);
    // The selected bytes of the text form, across its lines, as Copy puts them on the
    // clipboard; empty without a selection.
    std::string selectiontext() const;
    // Spans are text offsets and lengths in the document text form.
    void removespan(textoffset start, std::int32_t length);
    void copyspan(textoffset start, std::int32_t length);
    void deletespan(textoffset start, std::int32_t length);

    // ---- mouse ----
    // x and y are client pixels. A press of any button places the caret; a left drag
    // selects; a right press on a word selects it and arms its drag-copy.
    void mousedown(TMouseButton button, TShiftState shift, int x, int y);
    void mousemove(TShiftState shift, int x, int y);
    void mouseup(TMouseButton button, TShiftState shift, int x, int y);
    // Puts the caret on the cell under the point, within the view; true when that lies
    // outside the selection.
    bool pointtocursor(int x, int y);

    // ---- character input ----
    // Every typed or palette-chosen byte enters here: inserted at the caret, or stacked as a
    // mark onto the cell before it. Bytes that cannot be shown are ignored.
    void keypress(char key);
    void togglekeyboard();
    // What an input method is told of the caret line: at most inputreach bytes on either side
    // of the caret (a line of megabytes is not copied at every key), one character per byte,
    // and the caret's place in them. Beyond the line's end the caret stands after the spaces
    // that the next typed character will bring, and the text holds them, so that character is
    // judged by the space before it, as it will be stored.
    static constexpr std::size_t inputreach = 256;
    struct inputcontext {
        std::string text;
        std::int32_t caret = 0;
    };
    inputcontext caretcontext() const;

    // ---- printing ----
    // The whole document, or the selection when whole is false, composed page by page at
    // screen resolution and stretched onto the printer's pages. Printer errors propagate.
    void print(bool whole);
    // The number of pages the print under way makes, once it has laid out its page.
    int printtotal = 0;

    // ---- word-list pass ----
    // Checks the document against a dictionary from the caret on (from just past the
    // selection when there is one) and selects, as search does, the first word that the
    // dictionary does not hold. It lets pending messages through about every 50 ms, showing
    // its progress in the window's caption, and stops without a change when Esc clears busy.
    // When no unknown word follows, caret, selection and view stay as they were.
    void wordlist(const TStringList& dictionary);

    // ---- the document read by assistive technology (screen readers, magnifiers) ----
    // Every one answers from the store, without the text form: a look-up of a line or two.
    // Offsets outside the text are taken as its nearest end.
    charoffset charcount() const;
    charoffset tochar(std::int32_t line, bytecol col) const;
    // The line that holds character c (its line break included); its byte column goes to
    // col. (Count(), 0) for the end of the text.
    std::int32_t charline(charoffset c, bytecol& col) const;
    // Characters [from, to) as UTF-8, a line break as LF.
    std::string chartext(charoffset from, charoffset to) const;
    charoffset caretchar() const;
    // False when nothing is selected; from < to otherwise.
    bool selectedchars(charoffset& from, charoffset& to) const;
    // The cell that holds character c: its base and the marks stacked onto it.
    void charcell(charoffset c, charoffset& start, charoffset& end) const;
    // The word that holds character c, or the stretch of other characters between two words;
    // a line break alone. Thai runs are split into the words of `words` (a run is one word
    // without it).
    void charword(const wordbreaker* words, charoffset c, charoffset& start, charoffset& end) const;
    // The line that holds character c, its line break included.
    void charlinespan(charoffset c, charoffset& start, charoffset& end) const;
    // The cell of character c in client pixels (a mark: the cell it is stacked on; a line
    // break: the cell after the line), wherever it lies, in view or not.
    TRect charrect(charoffset c) const;
    // The character under a client point, -1 when the point is below the text.
    charoffset charatpoint(int x, int y) const;
    // As a user puts the caret and selects, inside the caret bracket; the view follows.
    void setcaretchar(charoffset c);
    void selectchars(charoffset anchor, charoffset end);
    // An edit record as the characters it changes: where, what goes and what comes (UTF-8, a
    // line break as LF), without what the record rewrites as it was around them (a key puts
    // back a piece of its line). Asked before the change or after it: the text before the
    // place it names is the same in both. False when nothing changes.
    struct charedit {
        charoffset at = 0;
        std::string removed, inserted;
    };
    bool tochars(const editrecord& edit, charedit& out) const;
    // Called after the caret is drawn again, at the end of every operation that changed the
    // text, the caret or the selection, for whoever follows them.
    std::function<void()> oncaretshown;

  private:
    std::unique_ptr<backgroundload> loader;
    std::string loadname;
    // The caption without the load's progress, and the caption as the progress showed it.
    std::string loadbase, loadshown;
    void takeloaded(std::chrono::milliseconds wait);
    void loadfailed();
    void showloadprogress();
    void endloadprogress();
    // The text offset of a character.
    textoffset chartotext(charoffset c) const;
    charoffset texttochar(textoffset off) const;
    std::vector<editobserver*> observers;
    void reportedit(const editrecord& edit);
    void reportreplaced();
    void stephistory(bool (edithistory::*move)(textspan&));
    // Selects length bytes from the text offset start, anchored at their start with the caret
    // after them; with no length, only the caret goes there.
    void selectspan(textoffset start, std::int32_t length);
    findstatus selectoccurrence(const std::optional<lineplace>& place, std::size_t length,
                                findstatus status);
    void saveutf8(const std::string& name) const;
    void load(const std::string& name, TTextFile* examined);
    // Selects bytes start .. start + length of a line, anchored at their start with the caret
    // after them, as search and the word-list pass show what they found. Inside the caret
    // bracket.
    void selectfound(std::int32_t line, std::size_t start, std::size_t length);
    // The caret's place clamped to the text: at most the line's width, (lines, 0) below.
    void caretplace(std::int32_t& line, displaycol& col) const;
    void drawcaret();
    // Moves the caret to a text offset, as search and word motion place it.
    void setcursortooffset(textoffset off);
    // The caret's text offset, from its line end when it stands beyond it.
    textoffset caretoffset() const;
    // Draws the contents of the cell at byte p of s (0-based) and returns the byte after it.
    std::size_t drawcell(TCanvas& canvas, std::string_view s, std::size_t p, int x, int y);
    std::size_t drawrun(TCanvas& canvas, std::string_view s, std::size_t p, int left, int right,
                        int y, bool anded);
    // After a removal or a paste: the rest of the caret row, or also the rows below it.
    void redrawfromcaret(bool rowsbelow);
    // Places the zero-width mark k on the cell before string index i (1-based) of s, keeping
    // at most one vowel mark followed by one tone mark, or MaiTaiKhu alone.
    static void composemark(std::string& s, byteindex i, unsigned char k);
    // Bytes [from, upto) of the caret line, copied out to be edited as bytes; index is the
    // caret's string index (1-based) within them.
    struct linepatch {
        std::size_t from, upto;
        std::string bytes;
        byteindex index;
    };
    linepatch patchbefore(byteindex i) const;
    bool applytrimmed(linepatch& patch);
    // Lays the printed lines out on the page bitmap and sends its pages.
    void printpages(TBitmap& page, TPrinter& printer, printsource& source);
    // How many pages the printed lines fill in a print area, laid out as printpages lays them.
    int countpages(const TRect& area, printsource& source) const;
};

} // namespace kanokpad
