// The File menu: New, Open, Save, Save As and Exit, the question before a modified document
// is replaced or closed, and the window's close.
#include "app/Deviroru.h"
#include "platform/errors.h"
#include <QCloseEvent>

namespace kanokpad {

bool Divizevav::asksavefile() {
    if (!memo->modified) return false;
    // Only No declines: the close box of the question counts as Yes.
    return dialogs->Confirm("Save " + filename + "?") != TAnswer::No;
}

// Before the document is replaced or closed. A cancelled Save As dialog lets the caller go on
// and discard the changes, as a No does; a save that failed does not, because the user asked
// for the changes to be kept and they are nowhere else.
bool Divizevav::offersave() {
    return !asksavefile() || saveas();
}

void Divizevav::newfileselClick() {
    if (!offersave()) return;
    filename = "noname.txt";
    showtitle();
    memo->newtext();
}

void Divizevav::OpenfileselClick() {
    if (!offersave()) return;
    OpenDialog.Title = "Open file";
    OpenDialog.FilterIndex = 1;
    OpenDialog.FileName = "*.txt";
    if (std::optional<std::string> name = dialogs->OpenFile(OpenDialog)) openfile(*name);
}

// The title shows the new name before the file is read, and the engine clears the document
// first, so a failed open leaves an empty document under the name that was asked for.
void Divizevav::openfile(const std::string& name) {
    filename = name;
    showtitle();
    try {
        memo->loadfromfile(filename);
    } catch (const EFileError& e) {
        dialogs->ShowError(e.what());
    }
}

void Divizevav::savefileselClick() {
    savefile();
}

void Divizevav::SavefileAsselClick() {
    saveas();
}

// False when the file error was shown; the document then stays modified.
bool Divizevav::savefile() {
    showtitle();
    try {
        memo->savetofile(filename);
        return true;
    } catch (const EFileError& e) {
        dialogs->ShowError(e.what());
        return false;
    }
}

// A cancelled dialog is no failure: nothing changes.
bool Divizevav::saveas() {
    SaveDialog.Title = "Save file as";
    SaveDialog.FilterIndex = 1;
    SaveDialog.FileName = filename;
    SaveDialog.Options = ofOverwritePrompt;
    std::optional<std::string> name = dialogs->SaveFile(SaveDialog);
    if (!name) return true;
    filename = *name;
    return savefile();
}

void Divizevav::exitselClick() {
    close();
}

bool Divizevav::FormClose() {
    if (!offersave() || !offersavedic()) return false;
    memo->busy = false; // a word-list pass that is running ends
    return true;
}

void Divizevav::closeEvent(QCloseEvent* event) {
    if (FormClose())
        event->accept();
    else
        event->ignore();
}

} // namespace kanokpad
