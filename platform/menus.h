// A menu bar as data: its menus' names, captions, shortcuts and commands, described once by the
// program and made into the toolkit's own menu bar and shortcut table by each window.
#pragma once
#include "platform/keys.h"
#include <string>
#include <utility>
#include <vector>

namespace kanokpad {

struct menuentry {
    // What the program and assistive technology know the entry by ("Printsel").
    std::string name;
    // UTF-8, with '&' before the letter that Alt and the menus' own keys choose; an entry
    // without a caption, command or items is a separator.
    std::string caption;
    // The shortcut (a key and ssCtrl, ssShift, ssAlt); 0 for none. Entries of a drop-down show
    // it beside their caption; those on the bar itself do not.
    TKey key = 0;
    TShiftState shift;
    // What the window reports when the entry is chosen. A submenu's names it, for a menu whose
    // entries change (a list of recent files) and for its own click handler.
    int command = 0;
    std::vector<menuentry> items;
    bool popup = false;     // a submenu, with the items above (perhaps none yet)
    bool checkable = false; // shows a check mark when the program sets one
};

// The bar's entries, left to right.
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
inline menuentry separator(std::string name = {}) {
    menuentry e;
    e.name = std::move(name);
    return e;
}
inline bool isseparator(const menuentry& e) {
    return e.caption.empty() && e.command == 0 && !e.popup;
}

// "Ctrl+Shift+S" for the key and its modifiers, as menus show a shortcut.
std::string shortcuttext(TKey key, TShiftState shift);

} // namespace kanokpad
