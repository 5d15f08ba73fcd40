// The About box: the product's name and version, what it is, and its licence. Its texts and
// layout are here; each toolkit shows them in a modal dialog of its own (app/qt, app/win32).
#pragma once
#include "platform/graphics.h"
#include <memory>
#include <string>

namespace kanokpad {

class TWindow;
class Tfabout;

// Where the parts of the box lie, in pixels at 96 dots per inch: the panel, the icon and the
// labels within the client area (the panel is at its corner), and the OK button.
namespace aboutlayout {
constexpr int width = 306, height = 240;
constexpr TRect Panel1{0, 0, 305, 201};
constexpr TRect programicon{8, 8, 38, 38};
constexpr TPoint prognameversion{56, 22};
// The information lines' left edge and tops.
constexpr int linex = 10, linetop = 50, linestep = 25;
constexpr TRect Okbtn{118, 210, 188, 234};
// The dialog font's character height, and the bold one of the name and version.
constexpr int fontheight = 11, titleheight = 13;
} // namespace aboutlayout

// The toolkit's dialog.
class aboutbox {
  public:
    virtual ~aboutbox() = default;
    // Modal over the program's windows; returns once the box is closed.
    virtual void ShowModal(TWindow& over) = 0;
    virtual void Close() = 0;
    virtual bool Visible() const = 0;
};

// Made once per toolkit (chosen at link time), with the box's texts set; OK runs the
// box's OkbtnClick.
std::unique_ptr<aboutbox> makeaboutbox(Tfabout& texts);

class Tfabout {
  public:
    Tfabout();
    ~Tfabout();

    std::string Caption = "About";
    std::string prognameversion;
    // The information lines; L3 is empty.
    std::string l0, l1, L2, L3, L4, L5;

    void FormCreate();
    void OkbtnClick();
    // Shown modally over a window of the program, the main window.
    void ShowModal(TWindow& over) { box->ShowModal(over); }
    aboutbox& window() { return *box; }

  private:
    std::unique_ptr<aboutbox> box;
};

} // namespace kanokpad
