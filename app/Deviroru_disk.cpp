// Files changed by other programs: the question before Save writes over such a change, and
// the offer to load the file again when the window is activated.
#include "app/Deviroru.h"

namespace kanokpad {

void Divizevav::stampdiskfile() {
    diskstamp = stampfile(filename);
    diskname = filename;
    declinedstamp.reset();
}

// Only a Yes overwrites: the other program's bytes would be lost. A file deleted meanwhile is
// simply written again. The change the user has now seen is not offered for loading again.
bool Divizevav::overwriteok() {
    if (!diskstamp || diskname != filename) return true;
    if (diskchange(*diskstamp, filename) != TDiskChange::changed) return true;
    checkingdisk = true;
    const bool overwrite =
        dialogs->Confirm(filename + " was changed by another program. Overwrite it?") ==
        TAnswer::Yes;
    checkingdisk = false;
    if (!overwrite) declinedstamp = stampfile(filename);
    return overwrite;
}

void Divizevav::checkdiskfile() {
    if (checkingdisk || !diskstamp || diskname != filename) return;
    if (diskchange(*diskstamp, filename) != TDiskChange::changed) return;
    std::optional<TFileStamp> now = stampfile(filename);
    if (!now || now == declinedstamp) return;
    std::string question = filename + " was changed by another program. Load it again?";
    if (memo->modified) question += " The unsaved changes would be lost.";
    checkingdisk = true; // the question's own closing activates the window again
    const bool reload = dialogs->Confirm(question) == TAnswer::Yes;
    checkingdisk = false;
    if (reload)
        openfile(filename);
    else
        declinedstamp = now;
}

void Divizevav::FormActivate() {
    checkdiskfile();
}

} // namespace kanokpad
