// The File menu: New, Open, Save, Save As and Exit, the question before a modified document
// is replaced or closed, the window's close, and a file dropped on the window.
#include "app/Deviroru.h"
#include "app/errortext.h"
#include "text/encoding.h"
#include <exception>
#include <memory>
#include <optional>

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

// The title shows the new name before the file is loaded, and the engine clears the document
// first, so a failed open leaves an empty document under the name that was asked for. A file
// that would lose characters and is not wanted after all changes nothing. The file is
// examined once and loaded as it was found then; one that cannot be examined fails as a load
// does. The window shows the first page as soon as it is read; the rest comes in the
// background, and the file counts as opened once all of it is in.
void Divizevav::openfile(const std::string& name) {
    std::shared_ptr<TTextFile> file;
    std::exception_ptr failed;
    try {
        file = std::make_shared<TTextFile>(name);
    } catch (...) {
        failed = std::current_exception();
    }
    if (file && !acceptloss(name, file->kind)) return;
    filename = name;
    showtitle();
    diskstamp.reset();
    dropjournal();
    memo->onloaded = [this, name] {
        remember(name);
        if (filename == name) stampdiskfile();
    };
    // Out of memory too leaves the document empty.
    const bool started = reported([&] {
        if (failed) {
            memo->newtext();
            std::rethrow_exception(failed);
        }
        memo->beginload(std::move(file));
    });
    if (started && memo->loading()) loadtimer->Start(40);
}

// Brings in what the background load has read; a file that could not be read to its end
// fails as a failed Open does. The timer stops before the error box shows, whose own event
// loop would otherwise go on pumping.
void Divizevav::pumpload() {
    try {
        if (memo->pumpload()) loadtimer->Stop();
    } catch (...) {
        loadtimer->Stop();
        dialogs->ShowError(currenterror());
    }
}

// Only a Yes opens a UTF-8 file whose characters the document cannot all hold: the close box
// of this question keeps the file from being loaded, as the loss could not be undone.
bool Divizevav::acceptloss(const std::string& name, const TTextKind& kind) {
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
    form->Close();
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
