// The About box: made hidden at start-up with its texts, shown modally by the About command,
// and hidden again (never destroyed) by OK.
#include "app/Uabout.h"

namespace kanokpad {

Tfabout::Tfabout() {
    FormCreate();
    box = makeaboutbox(*this);
}

Tfabout::~Tfabout() = default;

void Tfabout::FormCreate() {
    Caption += " KANOKPAD";
    // The build's version, the one that --version and the package give too.
    prognameversion = "KANOKPAD  Version " KANOKPAD_VERSION;
    l0 = "KANOKPAD is a plain-text editor for Thai.";
    l1 = "It keeps files in TIS-620 and types Thai with";
    L2 = "F2 from the keyboard or F4 with the mouse.";
    L3.clear();
    L4 = "Free software under the MIT License;";
    L5 = "see the file LICENSE that comes with it.";
}

void Tfabout::OkbtnClick() {
    box->Close();
}

} // namespace kanokpad
