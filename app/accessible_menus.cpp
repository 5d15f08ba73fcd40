// Menu entries to assistive technology: named by their caption without the ampersand of the
// menu key and without the shortcut shown after the tab, which becomes the entry's key
// binding; the line counts are read as "N lines", as their menus show them.
#include "app/Deviroru.h"
#include "app/qt/qtmainwindow.h"
#include <QAccessible>
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

namespace kanokpad {

namespace {

// "E&xit" is "Exit"; "&&" stands for one ampersand.
QString withoutampersand(const QString& caption) {
    QString out;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // Stepping over the ampersand copies the next character unexamined, so the second of "&&"
        // cannot start another skip. An ampersand at the very end marks nothing and is kept.
        if (caption[i] == QLatin1Char('&') && i + 1 < caption.size()) ++i;
        out += caption[i];
    }
    return out;
}

QString captionof(const QAction* item) {
    // Without a tab, field 0 is the whole text, so every entry has a caption.
    return item->text().section(QLatin1Char('\t'), 0, 0);
}
QString shortcutof(const QAction* item) {
    // With no end index the section runs from field 1 to the end: "E&xit\tAlt+X" gives "Alt+X",
    // and a text without a tab gives an empty string.
    return item->text().section(QLatin1Char('\t'), 1);
}

QString lines(int n) {
    return QString::number(n) + QStringLiteral(" lines");
}

// The main window whose menus hold the entry.
const Divizevav* windowof(const QAction* item) {
    // Climbs the chain of QObject parents; null when no main window is among them, and text() then
    // falls back on the caption.
    for (QObject* o = item->parent(); o; o = o->parent())
        if (auto* w = qobject_cast<const qtmainwindow*>(o)) return &w->form;
    return nullptr;
}

// The menu or menu bar that shows the entry.
QWidget* ownerof(const QAction* item) {
    // An action can be attached to several objects; the first menu or menu bar wins. Both are
    // widgets, which makes the static_cast sound.
    for (QObject* o : item->associatedObjects())
        if (qobject_cast<QMenu*>(o) || qobject_cast<QMenuBar*>(o)) return static_cast<QWidget*>(o);
    return nullptr;
}

// Keeps nothing but the action and asks it anew on each call, so a changed caption, check mark or
// submenu needs no update here.
class menuitem : public QAccessibleInterface, public QAccessibleActionInterface {
  public:
    explicit menuitem(QAction* item) : item(item) {}

    // Turns false when the action is destroyed or taken out of its menus. Other methods use item
    // unchecked, so this must hold before they are called.
    bool isValid() const override { return item && ownerof(item); }
    QObject* object() const override { return item; }
    QWindow* window() const override {
        QWidget* owner = ownerof(item);
        return owner ? owner->windowHandle() : nullptr;
    }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(ownerof(item));
    }
    // A submenu is the entry's single child, at index 0; child() and indexOfChild() must agree
    // with this count.
    int childCount() const override { return item->menu() ? 1 : 0; }
    QAccessibleInterface* child(int index) const override {
        return index == 0 && item->menu() ? QAccessible::queryAccessibleInterface(item->menu())
                                          : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* c) const override {
        return c && item->menu() && c->object() == item->menu() ? 0 : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        QAccessibleInterface* c = child(0);
        return c && c->rect().contains(x, y) ? c : nullptr;
    }
    QAccessibleInterface* focusChild() const override { return nullptr; }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) {
            // The counts read as their menus show them on opening, also before they first
            // open, while the caption is still a bare 0.
            const Divizevav* w = windowof(item);
            // The count entries are found by object name, because their caption is itself the
            // number that changes.
            const QString name = item->objectName();
            if (w && name == QLatin1String("nrlines")) return lines(w->memo->lines.Count());
            if (w && name == QLatin1String("nrdiclines")) return lines(w->diclist.Count());
            return withoutampersand(captionof(item));
        }
        if (t == QAccessible::Accelerator) return shortcutof(item);
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override {
        QWidget* owner = ownerof(item);
        QRect r;
        if (auto* bar = qobject_cast<QMenuBar*>(owner))
            r = bar->actionGeometry(item);
        else if (auto* menu = qobject_cast<QMenu*>(owner))
            r = menu->actionGeometry(item);
        // actionGeometry is relative to the owner, while assistive technology expects screen
        // coordinates: an entry at (10, 40) in a menu whose corner is at (200, 100) is reported at
        // (210, 140).
        return owner ? r.translated(owner->mapToGlobal(QPoint(0, 0))) : r;
    }
    QAccessible::Role role() const override {
        return item->isSeparator() ? QAccessible::Separator : QAccessible::MenuItem;
    }
    QAccessible::State state() const override {
        QAccessible::State s;
        QWidget* owner = ownerof(item);
        s.invisible = !owner || !owner->isVisible() || !item->isVisible();
        // The highlighted entry counts as focused. At most one of the two casts succeeds, so the
        // second line never overwrites the first.
        if (auto* menu = qobject_cast<QMenu*>(owner)) s.focused = menu->activeAction() == item;
        if (auto* bar = qobject_cast<QMenuBar*>(owner)) s.focused = bar->activeAction() == item;
        s.disabled = item->isSeparator() || !item->isEnabled();
        s.checkable = item->isCheckable();
        s.checked = item->isChecked();
        s.hasPopup = item->menu() != nullptr;
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType t) override {
        // The cast comes before the conversion to void*: the action interface is the second base
        // and may lie at another address than the object itself.
        return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                 : nullptr;
    }

    // ---- actions ----
    QStringList actionNames() const override {
        if (item->isSeparator()) return {};
        // An entry offers exactly one action: opening its submenu if it has one, otherwise
        // pressing.
        return {item->menu() ? showMenuAction() : pressAction()};
    }
    void doAction(const QString& action) override {
        if (!item->isEnabled()) return;
        if (action == pressAction()) {
            // Triggering runs whatever is connected to the action, as choosing it from the menu
            // does.
            item->trigger();
        } else if (action == showMenuAction()) {
            QWidget* owner = ownerof(item);
            if (auto* bar = qobject_cast<QMenuBar*>(owner)) bar->setActiveAction(item);
            if (auto* menu = qobject_cast<QMenu*>(owner)) menu->setActiveAction(item);
        }
    }
    QStringList keyBindingsForAction(const QString&) const override {
        const QString shortcut = shortcutof(item);
        // No shortcut must give an empty list, not a list holding one empty string.
        return shortcut.isEmpty() ? QStringList() : QStringList{shortcut};
    }

  private:
    // Becomes null by itself when the action is deleted, which isValid() relies on.
    QPointer<QAction> item;
};

} // namespace

QAccessibleInterface* menuitemaccessible(QAction* item) {
    // The caller takes over the new interface; an action in no menu gets none.
    return item && ownerof(item) ? new menuitem(item) : nullptr;
}

} // namespace kanokpad
