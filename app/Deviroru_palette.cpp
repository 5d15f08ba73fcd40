// The letter-group bar as the main window's Mouseinput command (F4) shows and closes it.
#include "app/Deviroru.h"
#include "palette/Umouse.h"

namespace kanokpad {

void Divizevav::mouseinputClick() {
    if (!Fmouse) return;
    if (Fmouse->isVisible())
        Fmouse->Close();
    else
        Fmouse->Show();
}

} // namespace kanokpad
