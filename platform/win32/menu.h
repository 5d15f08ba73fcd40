// A menu bar as data: its menus' captions, shortcuts and commands, from which a window makes
// its Win32 menu bar and looks its shortcut keys up.
#pragma once
#include "platform/keys.h"
#include <string>
#include <vector>
#include <windows.h>

namespace kanokpad::win32 {

struct menuentry {
    // UTF-8, with '&' before the letter that Alt and the menus' own keys choose; an entry
    // without a caption, command or items is a separator.
    std::string caption;
    // The shortcut (a key and ssCtrl, ssShift, ssAlt), shown beside the caption; 0 for none.
    TKey key = 0;
    TShiftState shift;
    // What WM_COMMAND carries when the entry is chosen. A submenu's is optional and names it,
    // for a menu whose entries change (a list of recent files).
    int command = 0;
    std::vector<menuentry> items;
    bool popup = false; // a submenu, with the items above (perhaps none yet)
};

// The bar's menus, left to right.
using menubar = std::vector<menuentry>;

inline menuentry item(std::string caption, int command, TKey key = 0, TShiftState shift = {}) {
    menuentry e;
    e.caption = std::move(caption);
    e.command = command;
    e.key = key;
    e.shift = shift;
    return e;
}
inline menuentry submenu(std::string caption, std::vector<menuentry> items, int id = 0) {
    menuentry e;
    e.caption = std::move(caption);
    e.items = std::move(items);
    e.command = id;
    e.popup = true;
    return e;
}
inline menuentry separator() {
    return {};
}

// "Ctrl+Shift+S" for the key and its modifiers, as menus show a shortcut.
std::wstring shortcuttext(TKey key, TShiftState shift);

// The menu bar's window menu, for SetMenu: its popups and entries in order.
HMENU makemenubar(const menubar& bar);
// Puts items in place of a popup's entries.
void fillmenu(HMENU popup, const std::vector<menuentry>& items);
// The popup of a submenu by its id, among a menu's and their submenus'; null when none has it.
HMENU findsubmenu(HMENU menu, int id);
// The id of a submenu by its popup, among a menu's and their submenus'; 0 when none has it.
int submenuid(HMENU menu, HMENU popup);
// The caption that a menu shows for an entry: its text, and its shortcut after a tab.
std::wstring menucaption(const menuentry& e);

// A shortcut that the bar defines: its command, and which of the bar's menus holds it.
struct shortcut {
    int command;
    int menu;
};

// The shortcuts of a menu bar, by key and modifiers. Only Ctrl, Shift and Alt take part.
class shortcuts {
  public:
    explicit shortcuts(const menubar& bar);
    const shortcut* find(TKey key, TShiftState shift) const;

  private:
    struct entry {
        TKey key;
        TShiftState shift;
        shortcut what;
    };
    void add(const std::vector<menuentry>& items, int menu);
    std::vector<entry> table;
};

} // namespace kanokpad::win32
