// The Edit menu's refresh, Select All and Find and Replace, the Search command, and the Font
// menu: its check marks, the two fonts and the two sizes.
#include "app/Deviroru.h"
#include <algorithm>
#include <cctype>
#include <string>

namespace kanokpad {

namespace {
std::string lowercase(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}
} // namespace

// Also run right before Ctrl+X, Ctrl+C, Ctrl+V, Ctrl+Z and Ctrl+Shift+Z, which then act only
// if enabled.
void Divizevav::editoptClick() {
    Copysel->SetEnabled(memo->selactive);
    Cutsel->SetEnabled(memo->selactive);
    Pastesel->SetEnabled(Clipboard().HasText());
    Deletesel->SetEnabled(memo->selactive);
    Undosel->SetEnabled(memo->history.canundo());
    Redosel->SetEnabled(memo->history.canredo());
    // The count is the whole document's, so it waits for a document still being read.
    memo->awaitall();
    nrlines->SetCaption(std::to_string(memo->lines.Count()) + " lines");
}

void Divizevav::SelectAllClick() {
    memo->selectall();
}

void Divizevav::searchesClick() {
    if (!memo->search()) dialogs->ShowMessage("Selected text not found");
}

void Divizevav::fontoptClick() {
    const std::string name = lowercase(Surface().Font().Name);
    Fixedsys->SetChecked(name == "fixedsys");
    Couriernew->SetChecked(name == "courier new");
    Smallfont->SetChecked(memo->zoom == 1);
    Largefont->SetChecked(memo->zoom == 2);
}

// The engine sets the drawing height from the size; the font's own height stays.
void Divizevav::FixedsysClick() {
    Surface().Font().Name = "fixedsys";
    Surface().Font().Bold = false;
    memo->fontchanged();
}

void Divizevav::CouriernewClick() {
    Surface().Font().Name = "courier new";
    Surface().Font().Bold = true;
    memo->fontchanged();
}

void Divizevav::smallfontClick() {
    memo->zoom = 1;
    memo->fontchanged();
}

void Divizevav::LargeFontClick() {
    memo->zoom = 2;
    memo->fontchanged();
}

} // namespace kanokpad
