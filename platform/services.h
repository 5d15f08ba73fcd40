// What the engine and the shell need of the world around them: the window the engine works in
// and the surface it draws on, with its two scroll bars, the clipboard, the printer, the
// window's menu entries, timers, the list of recent files, and the shell's dialogs and message
// boxes. The toolkits' sides of these live in platform/qt and platform/win32.
#pragma once
#include "platform/graphics.h"
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kanokpad {

// One of a window's own scroll bars. Positions are pixels; the range is the scrollable extent
// and the position stays within 0 .. range - page, where page is the client extent.
class TControlScrollBar {
  public:
    int Increment() const { return increment; }
    void SetIncrement(int v) { increment = v; }
    int Range() const { return range; }
    void SetRange(int v);
    int Position() const { return position; }
    // Clamped to the limits; moves the client area's pixels by the difference.
    void SetPosition(int v);
    int Page() const { return page; }
    // The window sets this whenever its client extent changes.
    void SetPage(int v);
    int Max() const { return range - page > 0 ? range - page : 0; }

    // Called with the distance scrolled (new position - old position) whenever the position
    // changes; the window moves its pixels and repaints the band they uncover.
    std::function<void(int delta)> OnScroll;
    // Called when range, page or position change, so a visible bar can follow.
    std::function<void()> OnChange;

  private:
    void moveto(int v);
    int increment = 1, range = 0, position = 0, page = 0;
};

class TClipboard {
  public:
    virtual ~TClipboard() = default;
    virtual bool HasText() const = 0;
    // TIS-620 bytes, line breaks as CR LF.
    virtual std::string AsText() const = 0;
    virtual void SetAsText(std::string_view text) = 0;
    // The same for a text of at most length bytes that write puts into the memory it is
    // given, returning how many: a large copy is then made once, straight into the memory
    // where the clipboard keeps it.
    virtual void SetAsTextBy(std::size_t length, const std::function<std::size_t(char*)>& write);
};

// Text held for one paste, as the engine takes it from a clipboard.
class heldtext : public TClipboard {
  public:
    explicit heldtext(std::string text) : text(std::move(text)) {}
    bool HasText() const override { return true; }
    std::string AsText() const override { return text; }
    void SetAsText(std::string_view t) override { text = std::string(t); }

  private:
    std::string text;
};

// ---- printing ----

// A print job could not be begun, drawn or finished; it leaves the engine as a file's failure
// does.
class EPrinterError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// One print job at a time, on pages measured in printer pixels. Failures raise EPrinterError.
class TPrinter {
  public:
    virtual ~TPrinter() = default;
    // Opens a job, named Title, on its first page.
    virtual void BeginDoc() = 0;
    virtual void EndDoc() = 0;
    virtual void NewPage() = 0;
    // Discards the open job at once; Printing() is false afterwards and EndDoc is not called.
    virtual void Abort() = 0;
    virtual bool Printing() const = 0;
    // 1 on the job's first page; each NewPage adds 1.
    virtual int PageNumber() const = 0;
    // The printable part of the page.
    virtual int PageWidth() const = 0;
    virtual int PageHeight() const = 0;
    // Logical pixels per inch, vertically.
    virtual int PixelsPerInch() const = 0;
    // The whole bitmap, one bit a pixel (white or black), stretched onto dest of the page.
    virtual void StretchDraw(const TRect& dest, const TBitmap& bitmap) = 0;
    // Where text cells lie on the bitmaps to come, in their pixels: a cell's corner at
    // (left, top), cells cellw × cellh. A printer may store pages by it; what prints is the same.
    virtual void SetCellGrid(int /*left*/, int /*top*/, int /*cellw*/, int /*cellh*/) {}
    // The TIS-620 bytes of the cell whose corner is at (x, y) of the next bitmap to be drawn.
    // A printer that keeps text (a PDF file) makes the page's text searchable by it.
    virtual void CellText(int /*x*/, int /*y*/, std::string_view /*bytes*/) {}

    // What the print queue and the output call the job: the document's file name, as the
    // shell sets it before a print; empty until then.
    std::string Title;
};

// The print dialog: the printer and its settings, and the range All or Selection (no pages);
// it opens with the range chosen last, All the first time.
class TPrintDialog {
  public:
    enum TPrintRange { prAllPages, prSelection };
    virtual ~TPrintDialog() = default;
    // False when the user cancels; otherwise the choices are the printer's from now on.
    virtual bool Execute() = 0;
    virtual TPrintRange PrintRange() const = 0;
};

// The part of a window that the engine draws the text on: its canvas and font, the client
// area with its two scroll bars, repainting and the mouse cursor over it.
class TSurface {
  public:
    virtual ~TSurface() = default;
    virtual TCanvas& Canvas() = 0;
    virtual TFont& Font() = 0;
    virtual int ClientWidth() const = 0;
    virtual int ClientHeight() const = 0;
    virtual TControlScrollBar& HorzScrollBar() = 0;
    virtual TControlScrollBar& VertScrollBar() = 0;
    // Asks for the whole client area to be repainted through the paint event, later.
    virtual void Invalidate() = 0;
    virtual void SetCursor(TCursor c) = 0;
};

// The window that the engine works in: its text surface, and what it has beside it.
class TWindow {
  public:
    virtual ~TWindow() = default;
    virtual TSurface& Surface() = 0;
    virtual std::string Caption() const = 0;
    virtual void SetCaption(const std::string& caption) = 0;
    // Lets pending input and paint events through (long operations call it).
    virtual void ProcessMessages() = 0;
    virtual TClipboard& Clipboard() = 0;
    virtual void Beep() = 0;

    // ---- printing ----
    virtual TPrinter& Printer() = 0;
    // A one-line warning box with a single OK button; returns once it is closed.
    virtual void ShowWarning(const std::string& text) = 0;
};

// ===== menus =====

// An entry of the window's menus as the commands see it. Captions are bytes, as dialog texts
// are; an ampersand marks the letter that picks the entry, and a shortcut shown beside the
// caption stays when the caption changes. A check mark shows what SetChecked set last: a
// click does not toggle it.
class TMenuItem {
  public:
    virtual ~TMenuItem() = default;
    virtual void SetCaption(const std::string& caption) = 0;
    virtual void SetEnabled(bool on) = 0;
    virtual void SetChecked(bool on) = 0;
    // Runs when the entry is chosen, by the mouse, the keyboard or its shortcut.
    std::function<void()> OnClick;
};

// A drop-down menu: its OnClick runs as it opens, before its entries can be chosen.
class TMenu : public TMenuItem {
  public:
    // A new entry at the end; Clear removes every entry.
    virtual TMenuItem& Add(const std::string& caption) = 0;
    virtual void Clear() = 0;
};

// ===== timers and what the program keeps between runs =====

// Calls OnTimer every interval milliseconds from the window's message loop, from Start until
// Stop.
class TTimer {
  public:
    virtual ~TTimer() = default;
    virtual void Start(int interval) = 0;
    virtual void Stop() = 0;
    virtual bool Active() const = 0;
    std::function<void()> OnTimer;
};

// The documents opened and saved last, shared by all the program's windows.
class TRecentFiles {
  public:
    static constexpr std::size_t keep = 10;
    virtual ~TRecentFiles() = default;
    // Newest first, as the file names' bytes; read anew each time, so another window's files
    // are there too.
    virtual std::vector<std::string> list() const = 0;
    // path (a full path) becomes the newest. A failure to store it is not reported, as the
    // document itself is not at stake.
    virtual void add(const std::string& path) const = 0;
};

// ===== dialogs and message boxes =====

enum TOpenOption : unsigned {
    ofHideReadOnly = 1u << 0, // the toolkit's file dialogs have no read-only box to hide
    ofOverwritePrompt = 1u << 1,
};
using TOpenOptions = unsigned;

// A file dialog's settings, as a command sets them just before showing it. File names are
// the system's bytes.
struct TFileDialog {
    std::string Title;
    // Pairs of a description and its patterns, all joined by '|'; patterns within a pair are
    // separated by ';'.
    std::string Filter;
    int FilterIndex = 1; // 1-based, into the pairs
    // Proposed in the dialog: a path, a bare name (the current folder), or a pattern such as
    // "*.txt", which proposes no name.
    std::string FileName;
    // Added with a dot to a chosen name that has no dot in its last part (save dialogs).
    std::string DefaultExt;
    TOpenOptions Options = ofHideReadOnly;
    // The folder the dialog starts in when FileName names none; empty: where the last dialog
    // was accepted.
    std::string InitialDir;
};

// The answer of a question box; None when it was closed by its close box.
enum class TAnswer { Yes, No, None };

// The shell's modal dialogs and message boxes. Texts are bytes: UTF-8, or TIS-620 where a
// file name is not UTF-8.
class TDialogs {
  public:
    virtual ~TDialogs() = default;
    // The chosen path, or nothing when the user cancels. The open dialog accepts the name of
    // a file that does not exist.
    virtual std::optional<std::string> OpenFile(const TFileDialog& dialog) = 0;
    virtual std::optional<std::string> SaveFile(const TFileDialog& dialog) = 0;
    // A question with exactly Yes and No: Enter answers Yes, Esc answers No.
    virtual TAnswer Confirm(const std::string& text) = 0;
    // One line with an OK button.
    virtual void ShowMessage(const std::string& text) = 0;
    // The application's error box: the failure's text with an OK button.
    virtual void ShowError(const std::string& text) = 0;
};

} // namespace kanokpad
