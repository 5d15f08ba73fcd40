// The mouse palette with a main window to type into, for the tests of its Windows windows: the
// main window's F4 shows and closes the bar, as the program's does, and what reaches the main
// window (keys for its handler or for the document, typed characters, the keyboard taken
// back) is told as it comes.
#pragma once
#include "data/chartables.h"
#include "palette/Umouse.h"
#include "palette/Umouseb.h"
#include "palette/palettehost.h"
#include "palette/win32/palettewindow.h"
#include "platform/win32/window.h"
#include <functional>

namespace kanokpad::win32 {

class palettemain : public palettehost {
  public:
    enum { Mouseinput = 101 };
    palettemain() { sheet.loadpbm(glyphsheet_pbm, glyphsheet_pbm_size); }

    const TCanvas& glyphsheet() const override { return sheet.Canvas(); }
    void FormKeyDown(TKey& key, TShiftState) override { tell("key", key); }
    void documentkeydown(TKey& key, TShiftState) override { tell("doc", key); }
    void FormKeyPress(char& key) override { tell("press", key & 0xFF); }
    TPoint paletteplace() const override { return {10, 90}; }
    void takekeyboard() override {
        tell("back", 0);
        SetForegroundWindow(frame.window());
    }

    // What came: "key", "doc", "press" (a TIS-620 byte) or "back".
    std::function<void(const std::string& what, int n)> tell;
    TBitmap sheet;
    win32window frame{{submenu("&Edit", {item("&Mouseinput", Mouseinput, vk::F4)})}};
};

// The program's windows in their order: the main window, the popup, the bar.
struct palettewindows {
    palettemain main;
    Tfmouseb fmouseb{main};
    TFmouse Fmouse{main, fmouseb};

    palettewindows() {
        attachpalette(fmouseb.window(), main.frame);
        attachpalette(Fmouse.window(), main.frame);
        main.frame.oncommand = [this](int command) {
            if (command != palettemain::Mouseinput) return;
            Fmouse.isVisible() ? Fmouse.Close() : Fmouse.Show();
        };
    }
};

} // namespace kanokpad::win32
