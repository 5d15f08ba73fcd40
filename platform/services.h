// What the engine needs of the world around it: the window it draws on, with its two scroll
// bars, and the clipboard. The toolkit's side of these lives in platform/qt.
#pragma once
#include "platform/graphics.h"
#include <functional>
#include <string>
#include <string_view>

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
};

// The window that the engine draws on.
class TWindow {
  public:
    virtual ~TWindow() = default;
    virtual TCanvas& Canvas() = 0;
    virtual TFont& Font() = 0;
    virtual int ClientWidth() const = 0;
    virtual int ClientHeight() const = 0;
    virtual TControlScrollBar& HorzScrollBar() = 0;
    virtual TControlScrollBar& VertScrollBar() = 0;
    // Asks for the whole client area to be repainted through the paint event, later.
    virtual void Invalidate() = 0;
    virtual void SetCursor(TCursor c) = 0;
    virtual std::string Caption() const = 0;
    virtual void SetCaption(const std::string& caption) = 0;
    // Lets pending input and paint events through (long operations call it).
    virtual void ProcessMessages() = 0;
    virtual TClipboard& Clipboard() = 0;
    virtual void Beep() = 0;
};

} // namespace kanokpad
