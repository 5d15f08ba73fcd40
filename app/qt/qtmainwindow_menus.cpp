// The menu bar made from the program's description, and its shortcut keys, taken before any
// window of the program sees them.
#include "app/qt/qtmainwindow.h"
#include "platform/qt/keymap.h"
#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <algorithm>

namespace kanokpad {

void qtmainwindow::buildmenus(const menubar& bar) {
    // Tighter items, so that the whole bar fits the window's classic width.
    menuBar()->setStyleSheet(
        QStringLiteral("QMenuBar { spacing: 0px; } QMenuBar::item { padding: 2px 4px; }"));
    for (const menuentry& e : bar) addentry(e, nullptr, nullptr);
}

// Entries of a drop-down show their shortcut; those on the bar itself do not.
void qtmainwindow::addentry(const menuentry& e, QMenu* within, QMenu* top) {
    const QString name = QString::fromStdString(e.name);
    if (isseparator(e)) {
        within->addSeparator()->setObjectName(name);
        return;
    }
    QAction* action;
    if (e.popup) {
        auto* menu = new qtmenu(QString::fromStdString(e.caption), this);
        if (within)
            within->addMenu(menu);
        else
            menuBar()->addMenu(menu);
        menu->setObjectName(name);
        menus[e.command] = menu;
        for (const menuentry& inner : e.items) addentry(inner, menu, top ? top : menu);
        action = menu->menuAction();
    } else {
        QString text = QString::fromStdString(e.caption);
        if (within && e.key)
            text += QLatin1Char('\t') + QString::fromStdString(shortcuttext(e.key, e.shift));
        QWidget* owner = within ? static_cast<QWidget*>(within) : menuBar();
        auto* item = new qtmenuitem(text, owner);
        owner->addAction(item);
        item->setCheckable(e.checkable);
        items[e.command] = item;
        action = item;
    }
    action->setObjectName(name);
    if (e.key) shortcuts.push_back({e.key, e.shift, top, action});
}

void qtmainwindow::addshortcutwindow(QWidget* window) {
    shortcutwindows.push_back(window);
}

bool qtmainwindow::isshortcutwindow(const QWidget* window) const {
    return std::find(shortcutwindows.begin(), shortcutwindows.end(), window) !=
           shortcutwindows.end();
}

// Ctrl shortcuts go by the physical key, so they work with a Thai keyboard layout too; the
// others take the key without modifiers.
const qtmainwindow::menushortcut* qtmainwindow::findshortcut(const QKeyEvent* event) const {
    auto mods = event->modifiers() &
                (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const bool shift = mods & Qt::ShiftModifier;
    const bool ctrl = (mods & ~Qt::ShiftModifier) == Qt::ControlModifier;
    const TKey letter = ctrl ? TKey(physicalletter(event)) : 0;
    for (const menushortcut& s : shortcuts) {
        if (s.shift.contains(ssCtrl)) {
            if (letter != 0 && letter == s.key && shift == s.shift.contains(ssShift)) return &s;
        } else if (mods == Qt::NoModifier && virtualkey(event) == s.key) {
            return &s;
        }
    }
    return nullptr;
}

// The containing menu's click handler first, then the item's if it is enabled now.
void qtmainwindow::runshortcut(const menushortcut& s) {
    // The entries of a disabled menu are out of reach, by key as by mouse.
    if (s.menu && !s.menu->menuAction()->isEnabled()) return;
    if (s.menu) emit s.menu->aboutToShow();
    if (s.item->isEnabled()) s.item->trigger();
}

// Menu shortcuts are taken here, before any widget sees the key, and are always consumed:
// a disabled item's key must not reach the engine as text.
bool qtmainwindow::eventFilter(QObject* watched, QEvent* event) {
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
