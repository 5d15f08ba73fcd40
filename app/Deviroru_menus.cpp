// The menu bar, described once: its drop-downs and entries with their names, captions and
// shortcuts, the handler each runs, and the member that holds each once the window has made it.
#include "app/Deviroru.h"

namespace kanokpad {

namespace {
const TShiftState ctrl{ssCtrl};
// The letters S and Z each serve two entries: with ctrl they mean Save and Undo, with ctrlshift
// Save As and Redo. The shift state is all that tells those shortcuts apart.
const TShiftState ctrlshift{ssCtrl, ssShift};
} // namespace

// An entry's command is its binding's place, counted from 1.
menuentry Divizevav::entry(const char* name, const char* caption, TMenuItem*& slot,
                           void (Divizevav::*click)(), TKey key, TShiftState shift) {
    // Pushed before the item is built, so that the new size is this entry's own number: the first
    // binding gets command 1. Only the member's address is kept here; the member itself stays
    // unset until bindmenus fills it.
    bindings.push_back({&slot, nullptr, click});
    menuentry e = item(caption, int(bindings.size()), key, shift);
    e.name = name;
    return e;
}

// The items are arguments, so their bindings are already in place when the body runs, and a
// drop-down is numbered after its contents. In the File menu newfilesel gets 1, exitsel 6, the
// nested recentopt 7 and fileopt itself 8; Cutsel then goes on with 9.
menuentry Divizevav::dropdown(const char* name, const char* caption, TMenu*& slot,
                              void (Divizevav::*click)(), std::vector<menuentry> items, TKey key,
                              TShiftState shift) {
    // Exactly one of the two addresses is set in a binding; bindmenus tells a drop-down from a
    // plain entry by it.
    bindings.push_back({nullptr, &slot, click});
    menuentry e = submenu(caption, std::move(items), int(bindings.size()));
    e.name = name;
    e.key = key;
    e.shift = shift;
    return e;
}

// Runs once per window, from the constructor, while form is still null, so nothing here may use
// form. A second call would append a second set of bindings under higher numbers.
menubar Divizevav::describemenus() {
    using D = Divizevav;
    // Takes the finished entry by value and hands back the marked copy; its binding and number
    // were settled by entry() before.
    auto checkable = [](menuentry e) {
        e.checkable = true;
        return e;
    };
    // Ctrl+Shift+S, Ctrl+P, Ctrl+Q, Ctrl+Z, Ctrl+Shift+Z and Ctrl+H are the keys that desktop
    // programs share; no key of the editor's own means anything else.
    return {
        dropdown("fileopt", "&File", fileopt, &D::fileoptClick,
                 {
                     entry("newfilesel", "&New", newfilesel, &D::newfileselClick),
                     entry("Openfilesel", "&Open...", Openfilesel, &D::OpenfileselClick, 'O', ctrl),
                     entry("savefilesel", "&Save", savefilesel, &D::savefileselClick, 'S', ctrl),
                     entry("SavefileAssel", "Save &As...", SavefileAssel, &D::SavefileAsselClick,
                           'S', ctrlshift),
                     separator("N1"),
                     entry("Printsel", "&Print...", Printsel, &D::PrintselClick, 'P', ctrl),
                     separator("N2"),
                     entry("exitsel", "E&xit", exitsel, &D::exitselClick, 'Q', ctrl),
                     separator("N8"),
                     dropdown("recentopt", "Open &Recent", recentopt, &D::recentoptClick, {}),
                 },
                 'F', ctrl),
        dropdown("editopt", "&Edit", editopt, &D::editoptClick,
                 {
                     entry("Cutsel", "Cu&t", Cutsel, &D::CutselClick, 'X', ctrl),
                     entry("Copysel", "&Copy", Copysel, &D::CopyselClick, 'C', ctrl),
                     entry("Pastesel", "&Paste", Pastesel, &D::PasteselClick, 'V', ctrl),
                     entry("Deletesel", "Delete", Deletesel, &D::DeleteselClick),
                     separator("N3"),
                     entry("SelectAll", "Select &All", SelectAll, &D::SelectAllClick, 'A', ctrl),
                     separator("N6"),
                     entry("nrlines", "0", nrlines),
                     separator("Nundo"),
                     entry("Undosel", "&Undo", Undosel, &D::UndoselClick, 'Z', ctrl),
                     entry("Redosel", "Re&do", Redosel, &D::RedoselClick, 'Z', ctrlshift),
                     separator("Nfind"),
                     entry("FindReplacesel", "Find and &Replace...", FindReplacesel,
                           &D::FindReplaceselClick, 'H', ctrl),
                 }),
        entry("Mouseinput", "&Mouseinput", Mouseinput, &D::mouseinputClick, vk::F4),
        entry("keyboard", "&Keyboard", keyboard, &D::Keyboardclick, vk::F2),
        entry("searches", "&Search", searches, &D::searchesClick),
        dropdown(
            "Fontopt", "F&ont", Fontopt, &D::fontoptClick,
            {
                checkable(entry("Fixedsys", "&Fixedsys", Fixedsys, &D::FixedsysClick)),
                checkable(entry("Couriernew", "&Courier new", Couriernew, &D::CouriernewClick)),
                separator("N4"),
                checkable(entry("Smallfont", "&Small", Smallfont, &D::smallfontClick)),
                checkable(entry("Largefont", "&Large", Largefont, &D::LargeFontClick)),
            }),
        dropdown("Dictionary", "&Dictionary", Dictionary, &D::DictionaryClick,
                 {
                     entry("Opendicsel", "&Open...", Opendicsel, &D::OpendicselClick),
                     entry("Appenddicsel", "&Append...", Appenddicsel, &D::AppenddicselClick),
                     entry("Savedicassel", "&Save As ...", Savedicassel, &D::SavedicasselClick),
                     separator("N5"),
                     entry("InsertCursorline", "&Insert Cursorline", InsertCursorline,
                           &D::InsertCursorlineClick),
                     entry("DeleteCursorline", "&Delete Cursorline", DeleteCursorline,
                           &D::DeleteCursorlineClick),
                     separator("N7"),
                     entry("nrdiclines", "0", nrdiclines),
                 }),
        entry("Wordlist", "&Wordlist", Wordlist, &D::WordlistClick),
        entry("about", "&About...", about, &D::aboutClick),
    };
}

// The members take the window's entries, and the entries their handlers.
void Divizevav::bindmenus() {
    // Needs form, so it can run only after makeformhost has returned. The bindings must still be
    // in the order in which they were described, since the place alone leads back to the command:
    // index 0 asks for command 1.
    for (std::size_t i = 0; i < bindings.size(); ++i) {
        const menubinding& b = bindings[i];
        const int command = int(i + 1);
        // For a drop-down the inner assignment fills its member, and the same pointer then serves
        // as the item that takes the handler.
        TMenuItem* made = b.menu ? (*b.menu = &form->Menu(command)) : &form->MenuItem(command);
        if (b.item) *b.item = made;
        // The line counts nrlines and nrdiclines have no handler and are left without one;
        // editoptClick and DictionaryClick only rewrite their captions. The handler is copied into
        // the lambda, which therefore doesn't depend on the bindings afterwards.
        if (b.click) made->OnClick = [this, click = b.click] { (this->*click)(); };
    }
    // Set directly because fontoptClick reads the engine's zoom, and the constructor makes the
    // engine only later, in FormCreate.
    Smallfont->SetChecked(true);
}

} // namespace kanokpad
