// A window of the mouse palette as the toolkit makes it: a small tool window that stays above
// the main window, shows a bitmap that the palette draws, and reports what the user does in
// it. makepalettewindow is defined once per toolkit (palette/qt/, palette/win32/).
#pragma once
#include "platform/graphics.h"
#include "platform/keys.h"
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kanokpad {

// A button that a palette window draws, as assistive technology is told of it.
struct palettebutton {
    TRect place;       // in client coordinates
    std::string chars; // the TIS-620 characters that it stands for
    std::string what;  // what else there is to say of it; may be empty
};

// What a palette window asks of the palette and tells it. Positions are client coordinates.
struct paletteevents {
    // The client area drawn whole, at the size given; the window shows the bitmap.
    std::function<const TBitmap&(int width, int height)> onpaint;
    std::function<void(TShiftState shift, int x, int y)> onmousemove;
    std::function<void(TMouseButton button, TShiftState shift, int x, int y)> onmousedown;
    std::function<void(TKey& key, TShiftState shift)> onkeydown;
    std::function<void(char& key)> onkeypress;
    // The window has become the active one.
    std::function<void()> onactivate;
    // Closed by its close button, by the system or by Close; the window hides afterwards.
    std::function<void()> onclose;
    // The buttons drawn now, and one of them pressed as the mouse presses it.
    std::function<std::vector<palettebutton>()> buttons;
    std::function<void(int k)> press;
};

enum class palettestyle {
    titled,    // a single border and a title bar with its close button only; not resizable
    borderless // neither border nor title
};

// The desktop's colours that the palette draws with.
enum class palettecolor { menu, highlight, highlighttext, light, shadow };

class palettewindow {
  public:
    virtual ~palettewindow() = default;
    // Shown, and made the active window.
    virtual void Show() = 0;
    // Hidden without closing.
    virtual void Hide() = 0;
    // As the close button does: onclose, then hidden.
    virtual void Close() = 0;
    virtual bool Visible() const = 0;
    // Whether it holds the keyboard.
    virtual bool Active() const = 0;
    virtual void Activate() = 0;
    virtual void SetClientSize(int width, int height) = 0;
    // The outer frame, title bar and border included, in screen coordinates; Move places its
    // top left corner.
    virtual TRect Frame() const = 0;
    virtual void Move(TPoint topleft) = 0;
    // Painted again soon, through onpaint.
    virtual void Repaint() = 0;
    virtual TColor Color(palettecolor which) const = 0;
    // Draws the text of the window's canvas fonts.
    virtual TFontRenderer& Fonts() = 0;
};

// A hidden window. name says which of the program's windows it is, title is its caption.
std::unique_ptr<palettewindow> makepalettewindow(palettestyle style, const std::string& name,
                                                 const std::string& title, paletteevents events);

} // namespace kanokpad
