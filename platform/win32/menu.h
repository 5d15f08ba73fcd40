// The Win32 menu bar made from a menu bar's description (platform/menus.h), and the table its
// window looks shortcut keys up in.
#pragma once
#include "platform/menus.h"
#include <string>
#include <vector>
#include <windows.h>

namespace kanokpad::win32 {

using kanokpad::isseparator;
using kanokpad::item;
using kanokpad::menubar;
using kanokpad::menuentry;
using kanokpad::separator;
using kanokpad::submenu;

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

// A shortcut that the bar defines: its command, and which of the bar's menus holds it (-1 for
// an entry of the bar itself).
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
    void add(const std::vector<menuentry>& items, int menu, bool deep);
    std::vector<entry> table;
};

} // namespace kanokpad::win32
