// The Edit menu's refresh, Select All and Find and Replace, the Search command, and the Font
// menu: its check marks, the two fonts and the two sizes.
#include "app/Deviroru.h"
#include "app/Ufind.h"
#include "platform/qt/surface.h"
#include <QMenu>
#include <algorithm>
#include <cctype>

namespace kanokpad {

namespace {
std::string lowercase(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

// The toolkit flips a checkable entry's mark when it is chosen; here the marks are set only
// when the Font menu opens, so the flip is undone at once.
void keepcheckmark(QAction* item) {
    QObject::connect(item, &QAction::triggered, item, [item](bool on) { item->setChecked(!on); });
}
} // namespace

void Divizevav::bindeditcommands() {
    connect(editopt, &QMenu::aboutToShow, this, &Divizevav::editoptClick);
    connect(SelectAll, &QAction::triggered, this, &Divizevav::SelectAllClick);
    connect(searches, &QAction::triggered, this, &Divizevav::searchesClick);
    connect(FindReplacesel, &QAction::triggered, this, &Divizevav::FindReplaceselClick);
    connect(Fontopt, &QMenu::aboutToShow, this, &Divizevav::fontoptClick);
    for (QAction* item : {Fixedsys, Couriernew, Smallfont, Largefont}) keepcheckmark(item);
    connect(Fixedsys, &QAction::triggered, this, &Divizevav::FixedsysClick);
    connect(Couriernew, &QAction::triggered, this, &Divizevav::CouriernewClick);
    connect(Smallfont, &QAction::triggered, this, &Divizevav::smallfontClick);
    connect(Largefont, &QAction::triggered, this, &Divizevav::LargeFontClick);
}

// Also run right before Ctrl+X, Ctrl+C, Ctrl+V, Ctrl+Z and Ctrl+Shift+Z, which then act only
// if enabled.
void Divizevav::editoptClick() {
    Copysel->setEnabled(memo->selactive);
    Cutsel->setEnabled(memo->selactive);
    Pastesel->setEnabled(Clipboard().HasText());
    Deletesel->setEnabled(memo->selactive);
    Undosel->setEnabled(memo->history.canundo());
    Redosel->setEnabled(memo->history.canredo());
    nrlines->setText(QString::number(memo->lines.Count()) + QStringLiteral(" lines"));
}

void Divizevav::SelectAllClick() {
    memo->selectall();
}

void Divizevav::searchesClick() {
    if (!memo->search()) dialogs->ShowMessage("Selected text not found");
}

void Divizevav::FindReplaceselClick() {
    if (!ffind) ffind = std::make_unique<Tffind>(*this);
    ffind->Show(memo->selectedtext());
}

void Divizevav::fontoptClick() {
    Fixedsys->setChecked(lowercase(surf->font.Name) == "fixedsys");
    Couriernew->setChecked(lowercase(surf->font.Name) == "courier new");
    Smallfont->setChecked(memo->zoom == 1);
    Largefont->setChecked(memo->zoom == 2);
}

// The engine sets the drawing height from the size; the font's own height stays.
void Divizevav::FixedsysClick() {
    surf->font.Name = "fixedsys";
    surf->font.Bold = false;
    memo->fontchanged();
}

void Divizevav::CouriernewClick() {
    surf->font.Name = "courier new";
    surf->font.Bold = true;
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
