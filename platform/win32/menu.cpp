// Menu bars made from their description, and their shortcut table.
#include "platform/win32/menu.h"
#include "text/win32/wintext.h"

namespace kanokpad::win32 {

namespace {

// Drops whatever else the set holds, such as pressed mouse buttons. Both the table's entries and
// the lookups pass through here, so that they can be compared with ==.
TShiftState modifiers(TShiftState shift) {
    TShiftState out;
    for (TShiftFlag f : {ssShift, ssAlt, ssCtrl})
        if (shift.contains(f)) out << f;
    return out;
}

// Declared ahead because fill and makemenu call each other, one level of submenus at a time.
void fill(HMENU menu, const std::vector<menuentry>& items, bool bar);

HMENU makemenu(const std::vector<menuentry>& items, bool bar) {
    HMENU menu = bar ? CreateMenu() : CreatePopupMenu();
    fill(menu, items, bar);
    return menu;
}

// A submenu carries its id as its item's id, where GetSubMenu's callers find it. The bar's own
// entries show no shortcut.
void fill(HMENU menu, const std::vector<menuentry>& items, bool bar) {
    while (GetMenuItemCount(menu) > 0) DeleteMenu(menu, 0, MF_BYPOSITION);
    // The menu is empty by now; DeleteMenu also destroyed the popups of the old submenus, so
    // handles kept to those are no longer valid.
    for (const menuentry& e : items) {
        const std::wstring caption = bar ? widen(e.caption) : menucaption(e);
        if (e.popup) {
            // AppendMenuW takes either a popup or an id in the same argument. A submenu needs
            // both, hence the longer call.
            MENUITEMINFOW info{};
            info.cbSize = sizeof info;
            info.fMask = MIIM_SUBMENU | MIIM_STRING | MIIM_ID;
            info.hSubMenu = makemenu(e.items, false);
            info.wID = UINT(e.command);
            info.dwTypeData = const_cast<wchar_t*>(caption.c_str());
            // The position is the present count, which puts the item at the end.
            InsertMenuItemW(menu, UINT(GetMenuItemCount(menu)), TRUE, &info);
        } else if (isseparator(e)) {
            AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        } else {
            AppendMenuW(menu, MF_STRING, UINT_PTR(e.command), caption.c_str());
        }
    }
}

} // namespace

std::wstring menucaption(const menuentry& e) {
    std::wstring caption = widen(e.caption);
    // The tab makes Windows set the shortcut in a column of its own at the right.
    if (e.key) caption += L"\t" + widen(shortcuttext(e.key, e.shift));
    return caption;
}

HMENU makemenubar(const menubar& bar) {
    return makemenu(bar, true);
}

void fillmenu(HMENU menu, const std::vector<menuentry>& items) {
    fill(menu, items, false);
}

// The bar's own entries go in first and without their submenus, then each menu's entries at every
// depth with that menu's index. As find takes the first match, an entry of the bar wins over a
// later one with the same keys.
shortcuts::shortcuts(const menubar& bar) {
    add(bar, -1, false);
    for (std::size_t i = 0; i < bar.size(); ++i) add(bar[i].items, int(i), true);
}

// Entries without a key or a command are left out. The recursion hands the same menu index down,
// so a shortcut in a nested submenu still names the top menu it hangs from.
void shortcuts::add(const std::vector<menuentry>& items, int menu, bool deep) {
    for (const menuentry& e : items) {
        if (e.key && e.command) table.push_back({e.key, modifiers(e.shift), {e.command, menu}});
        if (deep) add(e.items, menu, true);
    }
}

// The result points into the table, so it is valid only as long as this object.
const shortcut* shortcuts::find(TKey key, TShiftState shift) const {
    shift = modifiers(shift);
    for (const entry& e : table)
        if (e.key == key && e.shift == shift) return &e.what;
    return nullptr;
}

namespace {

// Calls found with each submenu's popup and id, depth first, until it returns true.
template <class F> bool eachsubmenu(HMENU menu, const F& found) {
    // The count is read once, so found must not add or remove items.
    for (int i = 0, n = GetMenuItemCount(menu); i < n; ++i) {
        const HMENU popup = GetSubMenu(menu, i);
        if (!popup) continue;
        MENUITEMINFOW info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_ID;
        GetMenuItemInfoW(menu, UINT(i), TRUE, &info);
        // A submenu is offered before its own submenus, and a true from any depth ends the whole
        // walk.
        if (found(popup, int(info.wID)) || eachsubmenu(popup, found)) return true;
    }
    return false;
}

} // namespace

// When several submenus share the id, the first one depth first is returned.
HMENU findsubmenu(HMENU menu, int id) {
    HMENU out = nullptr;
    eachsubmenu(menu, [&](HMENU popup, int itsid) {
        if (itsid == id) out = popup;
        return out != nullptr;
    });
    return out;
}

int submenuid(HMENU menu, HMENU popup) {
    int out = 0;
    eachsubmenu(menu, [&](HMENU p, int id) {
        if (p == popup) out = id;
        return p == popup;
    });
    return out;
}

} // namespace kanokpad::win32
