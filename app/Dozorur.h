// The program's four windows, made in their order: the main window, the character popup, the
// About box and the letter-group bar. Only the main window is shown at start.
#pragma once
#include "app/Deviroru.h"
#include "app/Uabout.h"
#include "app/qt/qtmainwindow.h"
#include "palette/Umouse.h"
#include "palette/Umouseb.h"
#include "palette/qt/palettewindow.h"

namespace kanokpad {

struct programwindows {
    Divizevav zaderuze;
    Tfmouseb fmouseb{zaderuze};
    Tfabout fabout;
    TFmouse Fmouse{zaderuze, fmouseb};

    programwindows() {
        zaderuze.Fmouse = &Fmouse;
        zaderuze.fabout = &fabout;
        qtwindow(zaderuze).addshortcutwindow(&qtpalette(fmouseb.window()));
        qtwindow(zaderuze).addshortcutwindow(&qtpalette(Fmouse.window()));
    }
};

} // namespace kanokpad
