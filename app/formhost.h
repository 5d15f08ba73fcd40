// What the main window's logic (Divizevav) needs of the toolkit's window that shows it, beside
// what the engine uses of a window: the menu bar made from the program's description, the
// dialogs, the window's place, a timer and the list of recent files. The window hands the
// user's input and its own events (activation, closing, drops) to the logic as calls.
#pragma once
#include "platform/menus.h"
#include "platform/services.h"
#include <memory>
#include <string>

namespace kanokpad {

class Divizevav;

class formhost : public TWindow {
  public:
    // The menu bar's entry, or drop-down, with this command.
    virtual TMenuItem& MenuItem(int command) = 0;
    virtual TMenu& Menu(int command) = 0;
    virtual TDialogs& Dialogs() = 0;
    virtual std::unique_ptr<TPrintDialog> MakePrintDialog() = 0;
    virtual std::unique_ptr<TTimer> MakeTimer() = 0;
    virtual const TRecentFiles& RecentFiles() = 0;

    // The logic's engine is set up, or about to go: what watches it starts or stops.
    virtual void EngineReady() {}
    virtual void EngineGone() {}
    // The document has another name (the caption follows through SetCaption).
    virtual void Renamed() {}

    virtual void Show() = 0;
    // As the close box does: the window closes if the logic's FormClose agrees.
    virtual void Close() = 0;
    // The window becomes the active one and takes the keyboard.
    virtual void Activate() = 0;
    // The window on the screen, frame included, in the pixels that the logic draws in.
    virtual TRect BoundsRect() const = 0;
    // The size and place that the last run ended with, if one did; the window keeps its place
    // for the next run when it closes.
    virtual void RestorePlacement() = 0;
};

// The toolkit's window for form, with the menu bar described by bar; made by form itself.
std::unique_ptr<formhost> makeformhost(Divizevav& form, const menubar& bar);

} // namespace kanokpad
