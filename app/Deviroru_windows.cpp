// The program's other windows as the main window's commands show them: the About box and the
// Find and Replace window.
#include "app/Deviroru.h"
#include "app/Uabout.h"
#include "app/Ufind.h"

namespace kanokpad {

void Divizevav::closefind::operator()(Tffind* window) const {
    delete window;
}

void Divizevav::Keyboardclick() {
    memo->togglekeyboard();
    if (ffind) ffind->keyboardchanged();
}

// Modal: no other window of the program takes input until the box closes.
void Divizevav::aboutClick() {
    if (fabout) fabout->ShowModal(*this);
}

void Divizevav::FindReplaceselClick() {
    if (!ffind) ffind.reset(new Tffind(*this));
    ffind->Show(memo->selectedtext());
}

} // namespace kanokpad
