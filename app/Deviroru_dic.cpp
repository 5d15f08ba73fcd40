// The Dictionary menu and the Wordlist command: the sorted word list beside the document, its
// files, the caret line added to it or taken out, and the question before it is replaced.
#include "app/Deviroru.h"
#include "engine/wordbreak.h"
#include "platform/collate.h"
#include "text/fileerror.h"
#include <exception>
#include <string>

namespace kanokpad {

void Divizevav::dicchange() {
    dicmodified = true;
    splitter.reset();
}

std::string Divizevav::shippeddictionary() const {
    const std::string folder = thaidicfolder();
    return folder.empty() ? folder : folder + "/thai.dic";
}

const wordbreaker& Divizevav::wordsplitter() {
    if (splitter) return *splitter;
    if (diclist.Count() > 0) {
        splitter = std::make_unique<wordbreaker>(diclist);
        return *splitter;
    }
    if (!shippedwords) {
        shippedwords = std::make_unique<TStringList>();
        try {
            const std::string file = shippeddictionary();
            if (!file.empty()) shippedwords->LoadFromFile(file);
        } catch (const EFileError&) {
            shippedwords->Clear(); // without a word list only the ends of a run are boundaries
        }
    }
    splitter = std::make_unique<wordbreaker>(*shippedwords);
    return *splitter;
}

bool Divizevav::asksavedic() {
    if (!dicmodified) return false;
    // Only No declines: the close box of the question counts as Yes.
    return dialogs->Confirm("Save " + dicname + "?") != TAnswer::No;
}

// Before the entries are replaced or the window closes. After a Yes, the caller goes on only
// once they are saved: a cancelled Save As dialog or a failed save stops it, for the entries
// are nowhere else.
bool Divizevav::offersavedic() {
    return !asksavedic() || savedicas();
}

void Divizevav::DictionaryClick() {
    const int n = diclist.Count();
    nrdiclines->SetCaption(std::to_string(n) + " lines");
    Appenddicsel->SetEnabled(n > 0);
    Savedicassel->SetEnabled(n > 0);
}

// While the dictionary has no file of its own, the dialog starts where the Thai dictionary
// that comes with the program lies.
std::optional<std::string> Divizevav::opendicdialog(const char* title) {
    OpenDialog.Title = title;
    OpenDialog.FilterIndex = 2;
    OpenDialog.FileName = "*.dic";
    OpenDialog.InitialDir = dicname == "noname.dic" ? thaidicfolder() : std::string();
    std::optional<std::string> name = dialogs->OpenFile(OpenDialog);
    OpenDialog.InitialDir.clear(); // the document's dialogs keep to their own folder
    return name;
}

void Divizevav::OpendicselClick() {
    if (!offersavedic()) return;
    std::optional<std::string> name = opendicdialog("Open dictionary");
    if (!name) return;
    dicname = *name;
    // The file's lines move in as they are, without a copy.
    if (readdic(dicname, [this](TStringList& file) { diclist.TakeLines(file); }))
        dicmodified = false;
}

void Divizevav::AppenddicselClick() {
    if (asksavedic()) savedicas(); // appending loses nothing, so it goes on whatever happened
    std::optional<std::string> name = opendicdialog("Append dictionary");
    if (!name) return;
    dicname = *name;
    readdic(dicname, [this](TStringList& file) {
        for (int i = 0; i < file.Count(); ++i) diclist.Add(file.view(i));
    });
}

bool Divizevav::readdic(const std::string& name, const std::function<void(TStringList&)>& take) {
    return reported([&] {
        TStringList file;
        file.LoadFromFile(name);
        take(file);
    });
}

void Divizevav::SavedicasselClick() {
    savedicas();
}

// False when the dialog was cancelled (nothing changes) or the error was shown.
bool Divizevav::savedicas() {
    std::optional<std::string> name = savedialog("Save dictionary as", 2, dicname);
    if (!name) return false;
    dicname = *name;
    if (!reported([this] { diclist.SaveToFile(dicname); })) return false;
    dicmodified = false;
    return true;
}

void Divizevav::InsertCursorlineClick() {
    const std::string line = memo->cursorlinetext();
    if (line.empty()) return;
    diclist.Add(line);
    Beep();
}

void Divizevav::DeleteCursorlineClick() {
    const int index = diclist.IndexOf(memo->cursorlinetext());
    if (index < 0) {
        dialogs->ShowMessage("Cursorline was not in dic");
        return;
    }
    diclist.Delete(index);
    Beep();
}

void Divizevav::setmenusenabled(bool on) {
    fileopt->SetEnabled(on);
    Dictionary->SetEnabled(on);
    Wordlist->SetCaption(on ? "&Wordlist" : "&W..Stop");
}

// Chosen again while the pass runs (its caption then says Stop), it stops the pass rather
// than start a second one inside it.
void Divizevav::WordlistClick() {
    if (checking) {
        memo->busy = false;
        return;
    }
    if (diclist.Count() == 0) OpendicselClick();
    if (diclist.Count() == 0) return;
    checking = true;
    setmenusenabled(false);
    try {
        memo->wordlist(diclist);
    } catch (const std::exception& e) {
        dialogs->ShowError(e.what());
    }
    Beep();
    setmenusenabled(true);
    checking = false;
}

} // namespace kanokpad
