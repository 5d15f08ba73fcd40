// The menu bar: its drop-downs and entries with their captions and shortcuts, and the shortcut
// keys taken before any window of the program sees them.
#include "app/Deviroru.h"
#include "platform/qt/keymap.h"
#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <algorithm>

namespace kanokpad {

qtmenuitem* Divizevav::additem(QMenu* menu, const char* name, const char* caption,
                               const char* shortcut) {
    QString text = QString::fromUtf8(caption);
    if (*shortcut) text += QLatin1Char('\t') + QString::fromLatin1(shortcut);
    QWidget* owner = menu ? static_cast<QWidget*>(menu) : menuBar();
    auto* item = new qtmenuitem(text, owner);
    owner->addAction(item);
    item->setObjectName(QString::fromLatin1(name));
    return item;
}

qtmenu* Divizevav::addmenu(const char* name, const char* caption, QMenu* within) {
    auto* menu = new qtmenu(QString::fromUtf8(caption), this);
    if (within)
        within->addMenu(menu);
    else
        menuBar()->addMenu(menu);
    menu->setObjectName(QString::fromLatin1(name));
    menu->menuAction()->setObjectName(QString::fromLatin1(name));
    return menu;
}

void Divizevav::bindshortcut(QAction* item, QMenu* menu, int key, char letter, bool shift) {
    shortcuts.push_back({key, letter, shift, menu, item});
}

void Divizevav::buildmenus() {
    // Tighter items, so that the whole bar fits the window's classic width.
    menuBar()->setStyleSheet(
        QStringLiteral("QMenuBar { spacing: 0px; } QMenuBar::item { padding: 2px 4px; }"));

    fileopt = addmenu("fileopt", "&File");
    newfilesel = additem(fileopt, "newfilesel", "&New");
    Openfilesel = additem(fileopt, "Openfilesel", "&Open...", "Ctrl+O");
    savefilesel = additem(fileopt, "savefilesel", "&Save", "Ctrl+S");
    SavefileAssel = additem(fileopt, "SavefileAssel", "Save &As...", "Ctrl+Shift+S");
    fileopt->addSeparator()->setObjectName("N1");
    Printsel = additem(fileopt, "Printsel", "&Print...", "Ctrl+P");
    fileopt->addSeparator()->setObjectName("N2");
    exitsel = additem(fileopt, "exitsel", "E&xit", "Ctrl+Q");
    fileopt->addSeparator()->setObjectName("N8");
    recentopt = addmenu("recentopt", "Open &Recent", fileopt);
    recentopt->OnClick = [this] { recentoptClick(); };
    fileopt->OnClick = [this] { fileoptClick(); };
    Printsel->OnClick = [this] { PrintselClick(); };
    newfilesel->OnClick = [this] { newfileselClick(); };
    Openfilesel->OnClick = [this] { OpenfileselClick(); };
    savefilesel->OnClick = [this] { savefileselClick(); };
    SavefileAssel->OnClick = [this] { SavefileAsselClick(); };
    exitsel->OnClick = [this] { exitselClick(); };
    bindshortcut(fileopt->menuAction(), nullptr, 0, 'F');
    bindshortcut(Openfilesel, fileopt, 0, 'O');
    bindshortcut(savefilesel, fileopt, 0, 'S');
    // The keys that desktop programs share; no key of the editor's own means anything else.
    bindshortcut(SavefileAssel, fileopt, 0, 'S', true);
    bindshortcut(Printsel, fileopt, 0, 'P');
    bindshortcut(exitsel, fileopt, 0, 'Q');

    editopt = addmenu("editopt", "&Edit");
    Cutsel = additem(editopt, "Cutsel", "Cu&t", "Ctrl+X");
    Copysel = additem(editopt, "Copysel", "&Copy", "Ctrl+C");
    Pastesel = additem(editopt, "Pastesel", "&Paste", "Ctrl+V");
    Deletesel = additem(editopt, "Deletesel", "Delete");
    editopt->addSeparator()->setObjectName("N3");
    SelectAll = additem(editopt, "SelectAll", "Select &All", "Ctrl+A");
    editopt->addSeparator()->setObjectName("N6");
    nrlines = additem(editopt, "nrlines", "0");
    editopt->addSeparator()->setObjectName("Nundo");
    Undosel = additem(editopt, "Undosel", "&Undo", "Ctrl+Z");
    Redosel = additem(editopt, "Redosel", "Re&do", "Ctrl+Shift+Z");
    bindshortcut(Undosel, editopt, 0, 'Z');
    bindshortcut(Redosel, editopt, 0, 'Z', true);
    Undosel->OnClick = [this] { UndoselClick(); };
    Redosel->OnClick = [this] { RedoselClick(); };
    editopt->addSeparator()->setObjectName("Nfind");
    FindReplacesel = additem(editopt, "FindReplacesel", "Find and &Replace...", "Ctrl+H");
    bindshortcut(FindReplacesel, editopt, 0, 'H');
    bindshortcut(Cutsel, editopt, 0, 'X');
    bindshortcut(Copysel, editopt, 0, 'C');
    bindshortcut(Pastesel, editopt, 0, 'V');
    bindshortcut(SelectAll, editopt, 0, 'A');
    Cutsel->OnClick = [this] { CutselClick(); };
    Copysel->OnClick = [this] { CopyselClick(); };
    Pastesel->OnClick = [this] { PasteselClick(); };
    Deletesel->OnClick = [this] { DeleteselClick(); };

    Mouseinput = additem(nullptr, "Mouseinput", "&Mouseinput");
    keyboard = additem(nullptr, "keyboard", "&Keyboard");
    searches = additem(nullptr, "searches", "&Search");
    bindshortcut(Mouseinput, nullptr, Qt::Key_F4, 0);
    Mouseinput->OnClick = [this] { mouseinputClick(); };
    bindshortcut(keyboard, nullptr, Qt::Key_F2, 0);

    Fontopt = addmenu("Fontopt", "F&ont");
    Fixedsys = additem(Fontopt, "Fixedsys", "&Fixedsys");
    Couriernew = additem(Fontopt, "Couriernew", "&Courier new");
    Fontopt->addSeparator()->setObjectName("N4");
    Smallfont = additem(Fontopt, "Smallfont", "&Small");
    Largefont = additem(Fontopt, "Largefont", "&Large");
    for (QAction* item : {Fixedsys, Couriernew, Smallfont, Largefont}) item->setCheckable(true);
    Smallfont->setChecked(true);

    Dictionary = addmenu("Dictionary", "&Dictionary");
    Opendicsel = additem(Dictionary, "Opendicsel", "&Open...");
    Appenddicsel = additem(Dictionary, "Appenddicsel", "&Append...");
    Savedicassel = additem(Dictionary, "Savedicassel", "&Save As ...");
    Dictionary->addSeparator()->setObjectName("N5");
    InsertCursorline = additem(Dictionary, "InsertCursorline", "&Insert Cursorline");
    DeleteCursorline = additem(Dictionary, "DeleteCursorline", "&Delete Cursorline");
    Dictionary->addSeparator()->setObjectName("N7");
    nrdiclines = additem(Dictionary, "nrdiclines", "0");

    Wordlist = additem(nullptr, "Wordlist", "&Wordlist");
    about = additem(nullptr, "about", "&About...");
    about->OnClick = [this] { aboutClick(); };
    binddictionary();
}

void Divizevav::addshortcutwindow(QWidget* window) {
    shortcutwindows.push_back(window);
}

bool Divizevav::isshortcutwindow(const QWidget* window) const {
    return std::find(shortcutwindows.begin(), shortcutwindows.end(), window) !=
           shortcutwindows.end();
}

const Divizevav::menushortcut* Divizevav::findshortcut(const QKeyEvent* event) const {
    auto mods = event->modifiers() &
                (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const bool shift = mods & Qt::ShiftModifier;
    const bool ctrl = (mods & ~Qt::ShiftModifier) == Qt::ControlModifier;
    char letter = ctrl ? physicalletter(event) : 0;
    for (const menushortcut& s : shortcuts) {
        if (s.key != 0 && mods == Qt::NoModifier && event->key() == s.key) return &s;
        if (s.letter != 0 && letter == s.letter && shift == s.shift) return &s;
    }
    return nullptr;
}

// The containing menu's click handler first, then the item's if it is enabled now.
void Divizevav::runshortcut(const menushortcut& s) {
    // The entries of a disabled menu are out of reach, by key as by mouse.
    if (s.menu && !s.menu->menuAction()->isEnabled()) return;
    if (s.menu) emit s.menu->aboutToShow();
    if (s.item->isEnabled()) s.item->trigger();
}

// Menu shortcuts are taken here, before any widget sees the key, and are always consumed:
// a disabled item's key must not reach the engine as text.
bool Divizevav::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || !isshortcutwindow(widget->window()) || !isEnabled()) return false;
    if (QApplication::activePopupWidget() || QApplication::activeModalWidget()) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const menushortcut* s = findshortcut(key);
    if (!s) return false;
    if (event->type() == QEvent::ShortcutOverride) {
        event->accept(); // delivered as a key press, which is consumed below
        return true;
    }
    runshortcut(*s);
    return true;
}

} // namespace kanokpad
