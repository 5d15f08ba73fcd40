// The program's four windows, made in their order: the main window, the character popup, the
// About box and the letter-group bar. Only the main window is shown at start.
#pragma once
#include "app/Deviroru.h"
#include "app/Uabout.h"
#include "app/qt/qtmainwindow.h"
#include "palette/Umouse.h"
#include "palette/Umouseb.h"

namespace kanokpad {

struct programwindows {
    Divizevav zaderuze;
    Tfmouseb fmouseb{zaderuze};
    Tfabout fabout;
    TFmouse Fmouse{zaderuze, fmouseb};

    programwindows() {
        zaderuze.Fmouse = &Fmouse;
        zaderuze.fabout = &fabout;
        qtwindow(zaderuze).addshortcutwindow(&fmouseb);
        qtwindow(zaderuze).addshortcutwindow(&Fmouse);
    }
};

} // namespace kanokpad
