// The Windows program without the pieces it does not have yet: its letter-group bar and its
// Find and Replace window. F4 and Find and Replace say so; the About command shows the name
// and version in a message box.
#include "app/Deviroru.h"

namespace kanokpad {

namespace {
const char* const missing = "This part of KANOKPAD is not in the Windows program yet.";
}

// Never made here, so there is none to close.
void Divizevav::closefind::operator()(Tffind*) const {}

void Divizevav::Keyboardclick() {
    memo->togglekeyboard();
}

void Divizevav::mouseinputClick() {
    dialogs->ShowMessage(missing);
}

void Divizevav::aboutClick() {
    dialogs->ShowMessage("KANOKPAD  Version " KANOKPAD_VERSION);
}

void Divizevav::FindReplaceselClick() {
    dialogs->ShowMessage(missing);
}

} // namespace kanokpad
