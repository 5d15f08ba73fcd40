// The Find and Replace window's logic: the query from its fields and options, the commands
// handed to the engine, and what they did said in the status line.
#include "app/Ufind.h"
#include "engine/findreplace.h"
#include <algorithm>
#include <new>

namespace kanokpad {

// Turns the window's keys and buttons into calls on the target's memo, and what those calls return
// into status text. The form owns the fields and check boxes; their state is not copied here, so a
// command builds a fresh findquery from them as it runs. Both fields get the same handlers at
// construction. The keyboard layout state belongs to the memo and is copied from it into the
// fields.
TPoint findwindowplace(const TRect& main, const TRect& room, int width) {
    int x = main.Right + 8;
    if (x + width > room.Right) x = std::max(room.Left, room.Right - width);
    return {x, main.Top};
}

// The target object stays where it is as the pointer to it moves in.
Tffind::Tffind(std::unique_ptr<findtarget> owner) : Tffind(*owner) {
    owned = std::move(owner);
}

Tffind::Tffind(findtarget& target) : target(target) {
    // The form comes before the rest, since findfield() and replacefield() reach through it.
    form = makefindform(*this, target);
    bindfield(findfield());
    bindfield(replacefield());
    findfield().onchange = [this] { enablecommands(); };
    // The handler above runs on changes only, so the state for the initial text is set here.
    enablecommands();
}

// Members are destroyed in reverse order: form goes before owned, so the target it was made with
// still exists then.
Tffind::~Tffind() = default;

void Tffind::bindfield(queryfield& field) {
    field.onenter = [this](bool shift) { shift ? FindPreviousClick() : FindNextClick(); };
    field.onescape = [this] { form->Close(); };
    // The fields are not switched here: in the program Keyboardclick toggles the memo, then calls
    // keyboardchanged, which updates both.
    field.ontogglekeyboard = [this] { target.Keyboardclick(); };
    field.ontab = [this](bool forward) { form->focusnext(forward); };
    field.onnote = [this](const std::string& note) { form->setstatus(note); };
    field.setthaikbd(target.memo().thaikbd);
}

void Tffind::Show(const std::string& selected) {
    // Without a selection the previous query stays, selected for typing over.
    if (!selected.empty()) findfield().settext(selected);
    keyboardchanged();
    form->Show();
    form->focusfindfield();
    findfield().selectall();
}

bool Tffind::FormKeyDown(TKey key, TShiftState shift, char letter) {
    const bool ctrl = shift.contains(ssCtrl), alt = shift.contains(ssAlt);
    if (key == vk::Escape) {
        form->Close();
    } else if (key == vk::F2 && shift.empty()) {
        // Only a bare F2 counts, while Esc closes with any modifiers. Ctrl+H below excludes Alt
        // because AltGr can arrive as Ctrl+Alt.
        target.Keyboardclick();
    } else if (ctrl && !alt && !shift.contains(ssShift) && letter == 'H') {
        form->focusfindfield();
        findfield().selectall();
    } else {
        return false;
    }
    return true;
}

void Tffind::keyboardchanged() {
    findfield().setthaikbd(target.memo().thaikbd);
    replacefield().setthaikbd(target.memo().thaikbd);
}

void Tffind::enablecommands() {
    form->enablecommands(!findfield().text().empty());
}

findquery Tffind::query() {
    findquery q{findfield().text(), form->checked(findoption::Matchcase),
                form->checked(findoption::Wholewords)};
    if (q.wholewords) q.words = &target.wordsplitter();
    return q;
}

void Tffind::showfound(tm::findstatus found, bool backward) {
    switch (found) {
    case tm::findstatus::found:
        form->setstatus("");
        break;
    case tm::findstatus::wrapped:
        form->setstatus(backward ? "Passed the start: found from the end"
                                 : "Passed the end: found from the start");
        break;
    case tm::findstatus::none:
        form->setstatus("Not found");
        break;
    }
}

void Tffind::FindNextClick() {
    showfound(target.memo().findnext(query(), form->checked(findoption::Wraparound)), false);
}

void Tffind::FindPreviousClick() {
    showfound(target.memo().findprevious(query(), form->checked(findoption::Wraparound)), true);
}

void Tffind::ReplaceClick() {
    bool replaced = false;
    const auto found = target.memo().replacenext(query(), replacefield().text(),
                                                 form->checked(findoption::Wraparound), replaced);
    // The search result is written first and overwritten if something was replaced: replacing the
    // last match gives "Not found", then "Replaced; no more found".
    showfound(found, false);
    if (replaced)
        form->setstatus(found == tm::findstatus::none ? "Replaced; no more found" : "Replaced");
}

void Tffind::ReplaceAllClick() {
    try {
        // The sign carries the outcome: negative is a refusal, 0 no match, 3 gives "3 replaced".
        // Inselection limits this command; Wraparound is not consulted.
        const std::int64_t n = target.memo().replaceall(query(), replacefield().text(),
                                                        form->checked(findoption::Inselection));
        form->setstatus(n < 0    ? "Not replaced: the text would grow too large"
                        : n == 0 ? "Not found"
                                 : std::to_string(n) + " replaced");
    } catch (const std::bad_alloc&) {
        form->setstatus("Out of memory: replaced in part");
    }
}

} // namespace kanokpad
