// The File menu: New, Open, Save, Save As and Exit, the question before a modified document
// is replaced or closed, the window's close, and a file dropped on the window.
#include "app/Deviroru.h"
#include "app/errorguard.h"
#include "app/recovery.h"
#include "platform/encoding.h"
#include "platform/errors.h"

namespace kanokpad {

bool Divizevav::asksavefile() {
    if (!memo->modified) return false;
    // Only No declines: the close box of the question counts as Yes.
    return dialogs->Confirm("Save " + filename + "?") != TAnswer::No;
}

// Before the document is replaced or closed. After a Yes, the caller goes on only once the
// document is saved: a cancelled Save As dialog or a failed save stops it, because the user
// asked for the changes to be kept and they are nowhere else.
bool Divizevav::offersave() {
    return !asksavefile() || saveas();
}

void Divizevav::newfileselClick() {
    if (!offersave()) return;
    filename = "noname.txt";
    showtitle();
    memo->newtext();
    diskstamp.reset();
    dropjournal();
}

void Divizevav::OpenfileselClick() {
    if (!offersave()) return;
    OpenDialog.Title = "Open file";
    OpenDialog.FilterIndex = 1;
    OpenDialog.FileName = "*.txt";
    if (std::optional<std::string> name = dialogs->OpenFile(OpenDialog)) openfile(*name);
}

// The title shows the new name before the file is read, and the engine clears the document
// first, so a failed open leaves an empty document under the name that was asked for. A file
// that would lose characters and is not wanted after all changes nothing.
void Divizevav::openfile(const std::string& name) {
    if (!acceptloss(name)) return;
    filename = name;
    showtitle();
    diskstamp.reset();
    dropjournal();
    // Out of memory too leaves the document empty.
    if (!reported([this] { memo->loadfromfile(filename); })) return;
    remember(filename);
    stampdiskfile();
}

// Only a Yes opens a UTF-8 file whose characters the document cannot all hold: the close box
// of this question keeps the file from being read, as the loss could not be undone. A file
// that cannot be read is left to the load, which reports why.
bool Divizevav::acceptloss(const std::string& name) {
    TTextKind kind;
    try {
        kind = examinefile(name);
    } catch (const EFileError&) {
        return true;
    }
    if (kind.encoding == TEncoding::tis620 || kind.lost == 0) return true;
    std::string count = std::to_string(kind.lost) + (kind.lost == 1 ? " character" : " characters");
    return dialogs->Confirm(name + " holds " + count +
                            " that TIS-620 has no code for. They would be lost and become "
                            "\"?\". Open it?") == TAnswer::Yes;
}

// ---- a file dropped on the window ----

void Divizevav::filedropped(const std::string& name) {
    if (!offersave()) return;
    openfile(name);
}

void Divizevav::savefileselClick() {
    savefile();
}

void Divizevav::SavefileAsselClick() {
    saveas();
}

// False when the error was shown; the document then stays modified.
bool Divizevav::savefile() {
    showtitle();
    if (!overwriteok()) return false;
    return reported([this] {
        memo->savetofile(filename);
        remember(filename);
        stampdiskfile();
        dropjournal();
    });
}

bool Divizevav::reported(const std::function<void()>& step) {
    try {
        step();
        return true;
    } catch (...) {
        dialogs->ShowError(currenterror());
        return false;
    }
}

std::optional<std::string> Divizevav::savedialog(const char* title, int filterindex,
                                                 const std::string& name) {
    SaveDialog.Title = title;
    SaveDialog.FilterIndex = filterindex;
    SaveDialog.FileName = name;
    SaveDialog.Options = ofOverwritePrompt;
    return dialogs->SaveFile(SaveDialog);
}

// False when the dialog was cancelled (nothing changes) or the save failed.
bool Divizevav::saveas() {
    std::optional<std::string> name = savedialog("Save file as", 1, filename);
    if (!name) return false;
    filename = *name;
    return savefile();
}

void Divizevav::exitselClick() {
    close();
}

bool Divizevav::FormClose() {
    if (!offersave() || !offersavedic()) return false;
    memo->busy = false; // a word-list pass that is running ends
    dropjournal();      // saved, or given up with No
    return true;
}

void Divizevav::dropjournal() {
    if (journal) journal->discard();
}

void Divizevav::recoverdocument(const TJournalInfo& info, TStringList& text) {
    filename = info.name;
    showtitle();
    memo->newtext();
    memo->lines.TakeLines(text);
    memo->encoding = info.encoding;
    memo->lines.LineBreak = info.linebreak;
    memo->reset();
    memo->modified = true;
    // What the file is now: Save asks before writing over a later change by another program.
    diskstamp = stampfile(filename);
    diskname = filename;
}

} // namespace kanokpad
