// The main window's logic: start-up, its window's events handed to the engine, the commands of
// the menu bar's own entries, and the window title.
#include "app/Deviroru.h"
#include "engine/wordbreak.h"
#include "palette/Umouse.h"
#include "platform/collate.h"
#include "platform/paths.h"

namespace kanokpad {

Divizevav::Divizevav() {
    form = makeformhost(*this, describemenus());
    bindmenus();
    dialogs = &form->Dialogs();
    OpenDialog.Filter = "Textfiles|*.txt|Dictionaries|*.dic|Documents|*.doc|All files|*.*";
    SaveDialog.DefaultExt = "txt";
    PrintDialog = form->MakePrintDialog();
    loadtimer = form->MakeTimer();
    loadtimer->OnTimer = [this] { pumpload(); };
    FormCreate();
}

Divizevav::~Divizevav() {
    ffind.reset(); // it works on the engine
    form->EngineGone();
    diclist.OnChange = nullptr;
}

// ===== start-up and events =====

void Divizevav::FormCreate() {
    SaveDialog.Filter = OpenDialog.Filter;
    memo = std::make_unique<tm>();
    memo->setup(*this);
    form->EngineReady();

    thaicollation::apply(diclist);
    diclist.OnChange = [this] { dicchange(); };
    diclist.SetSorted(true);
    dicmodified = false;

    newfileselClick(); // the document is not modified yet, so nothing is asked
    dicname = "noname.dic";
}

void Divizevav::FormPaint() {
    if (memo) memo->paint();
}

void Divizevav::formresize() {
    if (memo) memo->resize();
}

// ===== keys =====

void Divizevav::FormKeyDown(TKey& key, TShiftState shift) {
    if (key != vk::Tab) memo->keydown(key, shift);
}

// Only Tab acts on release (the window hands on real releases only, never a held key's
// repeats).
void Divizevav::FormKeyUp(TKey& key, TShiftState shift) {
    if (key == vk::Tab) memo->keydown(key, shift);
}

// ===== mouse =====

void Divizevav::pasteatpoint(const std::string& text, TMouseButton button, TShiftState shift, int x,
                             int y) {
    FormMouseDown(button, shift, x, y);
    // An empty text would still pad the line out to the caret.
    if (text.empty()) return;
    try {
        memo->paste(heldtext(text));
    } catch (const std::bad_alloc&) {
        dialogs->ShowError("Out of memory");
    }
}

void Divizevav::FormMouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    memo->mousedown(button, shift, x, y);
}

void Divizevav::FormMouseMove(TShiftState shift, int x, int y) {
    memo->mousemove(shift, x, y);
}

// The drop of a dragged word pastes through the clipboard.
void Divizevav::FormMouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    try {
        memo->mouseup(button, shift, x, y);
    } catch (const std::bad_alloc&) {
        dialogs->ShowError("Out of memory");
    }
}

void Divizevav::FormKeyPress(char& key) {
    memo->keypress(key);
}

// ===== typing =====

void Divizevav::typebytes(const std::string& bytes) {
    for (char key : bytes) FormKeyPress(key);
}

void Divizevav::fileoptClick() {}

// While a print runs its item stays disabled: a second print would refill the lines being
// printed, and the printer takes one job at a time.
void Divizevav::PrintselClick() {
    if (!PrintDialog->Execute()) return;
    nameprintjob();
    Printsel->SetEnabled(false);
    try {
        memo->print(PrintDialog->PrintRange() != TPrintDialog::prSelection);
    } catch (const std::exception& e) {
        dialogs->ShowError(e.what());
    }
    Printsel->SetEnabled(true);
}

// A print queue lists the job, and a PDF file is titled, by the document's file name.
void Divizevav::nameprintjob() {
    Printer().Title = leafname(filename);
}

// ===== edit commands =====

void Divizevav::CutselClick() {
    clipboardcommand(&tm::cutselection);
}
void Divizevav::CopyselClick() {
    clipboardcommand(&tm::copyselection);
}
void Divizevav::PasteselClick() {
    clipboardcommand(&tm::paste);
}
void Divizevav::DeleteselClick() {
    clipboardcommand(&tm::deleteselection);
}
void Divizevav::UndoselClick() {
    clipboardcommand(&tm::undo);
}
void Divizevav::RedoselClick() {
    clipboardcommand(&tm::redo);
}

void Divizevav::clipboardcommand(void (tm::*operation)()) {
    try {
        (memo.get()->*operation)();
    } catch (const std::bad_alloc&) {
        dialogs->ShowError("Out of memory");
    }
}

// ===== the mouse palette =====

void Divizevav::mouseinputClick() {
    if (!Fmouse) return;
    if (Fmouse->isVisible())
        Fmouse->Close();
    else
        Fmouse->Show();
}

TPoint Divizevav::paletteplace() const {
    const TRect frame = form->BoundsRect();
    return {frame.Left, frame.Top + form->Surface().ClientHeight() / 2};
}

void Divizevav::showtitle() {
    SetCaption(filename + "-KANOKPAD");
    form->Renamed();
}

// ===== TWindow =====

TSurface& Divizevav::Surface() {
    return form->Surface();
}
// The caption holds a file name's bytes, which need not be UTF-8; it is kept as given.
std::string Divizevav::Caption() const {
    return form->Caption();
}
void Divizevav::SetCaption(const std::string& text) {
    form->SetCaption(text);
}
void Divizevav::ProcessMessages() {
    form->ProcessMessages();
}
void Divizevav::ShowWarning(const std::string& text) {
    if (onwarning)
        onwarning(text);
    else
        dialogs->ShowMessage(text);
}

} // namespace kanokpad
