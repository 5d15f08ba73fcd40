// The program's windows, made in their order. Only the main window is shown at start.
#pragma once
#include "app/Deviroru.h"
#include "app/Uabout.h"

namespace kanokpad {

struct programwindows {
    Divizevav zaderuze;
    Tfabout fabout;

    programwindows() {
        zaderuze.fabout = &fabout;
    }
};

} // namespace kanokpad
