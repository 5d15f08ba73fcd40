// The mouse palette to assistive technology: the letter-group bar's cells and the popup's
// character slots are buttons, each named by its Thai characters, which press as a click or a
// pointing does.
#include "app/Deviroru.h"
#include "data/chartables.h"
#include "palette/Umouse.h"
#include "palette/Umouseb.h"
#include "platform/qt/tis620.h"
#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <vector>

namespace kanokpad {

namespace {

// A row of buttons drawn by one widget, which knows what each one is.
class buttonrow : public QAccessibleWidget {
  public:
    buttonrow(QWidget* w, QAccessible::Role role) : QAccessibleWidget(w, role) {}
    ~buttonrow() override {
        for (QAccessible::Id id : ids) QAccessible::deleteAccessibleInterface(id);
    }

    // ---- what the buttons are ----
    virtual int buttons() const = 0;
    virtual QString name(int k) const = 0;
    virtual QString description(int) const { return {}; }
    virtual QRect place(int k) const = 0; // in the widget's coordinates
    virtual void press(int k) = 0;
    // In screen coordinates.
    QRect screenplace(int k) const {
        return QRect(widget()->mapToGlobal(place(k).topLeft()), place(k).size());
    }
    bool shown() const { return widget()->isVisible(); }

    int childCount() const override { return buttons(); }
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* c) const override;
    QAccessibleInterface* childAt(int x, int y) const override {
        for (int k = 0; k < buttons(); ++k)
            if (screenplace(k).contains(x, y)) return child(k);
        return nullptr;
    }

  private:
    // Made as they are asked for, and kept for the widget's life: assistive technology knows a
    // button by its interface.
    mutable std::vector<QAccessible::Id> ids;
};

class cellbutton : public QAccessibleInterface, public QAccessibleActionInterface {
  public:
    cellbutton(const buttonrow* row, int k) : row(row), k(k) {}
    bool isValid() const override { return k < row->buttons(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return row->window(); }
    QAccessibleInterface* parent() const override { return const_cast<buttonrow*>(row); }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QString text(QAccessible::Text t) const override {
        if (!isValid()) return {};
        if (t == QAccessible::Name) return row->name(k);
        if (t == QAccessible::Description) return row->description(k);
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override { return row->screenplace(k); }
    QAccessible::Role role() const override { return QAccessible::Button; }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.invisible = !row->shown();
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType t) override {
        return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                 : nullptr;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& action) override {
        if (action == pressAction() && isValid()) const_cast<buttonrow*>(row)->press(k);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

  private:
    const buttonrow* row;
    int k;
};

QAccessibleInterface* buttonrow::child(int index) const {
    if (index < 0 || index >= buttons()) return nullptr;
    while (int(ids.size()) <= index)
        ids.push_back(
            QAccessible::registerAccessibleInterface(new cellbutton(this, int(ids.size()))));
    return QAccessible::accessibleInterface(ids[std::size_t(index)]);
}

int buttonrow::indexOfChild(const QAccessibleInterface* c) const {
    for (std::size_t k = 0; k < ids.size(); ++k)
        if (QAccessible::accessibleInterface(ids[k]) == c) return int(k);
    return -1;
}

// The characters of a group, apart, as a reader names them one by one.
QString spelled(std::string_view bytes) {
    QStringList chars;
    for (char b : bytes) chars << tis620toqstring(std::string_view(&b, 1));
    return chars.join(QLatin1Char(' '));
}

// The bar: a cell for each letter group but the last, empty one.
class grouprow : public buttonrow {
  public:
    explicit grouprow(TStringGrid* grid) : buttonrow(grid, QAccessible::ToolBar), grid(grid) {}
    int buttons() const override { return TStringGrid::ColCount - 1; }
    QString name(int k) const override { return spelled(LetterGroups[label(k)]); }
    QString description(int k) const override {
        return QStringLiteral("group ") + QLatin1Char(label(k));
    }
    QRect place(int k) const override {
        const int step = TStringGrid::DefaultColWidth + TStringGrid::GridLineWidth;
        return QRect(k * step, 0, TStringGrid::DefaultColWidth, TStringGrid::DefaultRowHeight);
    }
    // Opens the group, as pointing at the cell does.
    void press(int k) override {
        const QPoint c = place(k).center();
        if (grid->OnMouseMove) grid->OnMouseMove(TShiftState(), c.x(), c.y());
    }

  private:
    char label(int k) const {
        const std::string& s = grid->Cells(k, 0);
        return s.empty() ? '\0' : s[0];
    }
    QPointer<TStringGrid> grid;
};

// The popup: a slot for each character of the group it shows.
class slotrow : public buttonrow {
  public:
    explicit slotrow(Tfmouseb* popup) : buttonrow(popup, QAccessible::ToolBar), popup(popup) {}
    int buttons() const override {
        return popup && popup->Fmouse ? int(popup->Fmouse->group.size()) : 0;
    }
    QString name(int k) const override {
        const char b = popup->Fmouse->group[std::size_t(k)];
        return tis620toqstring(std::string_view(&b, 1));
    }
    QRect place(int k) const override {
        return QRect(k * Tfmouseb::slotw, 0, Tfmouseb::slotw, Tfmouseb::clientheight);
    }
    // Types the character, as a click does.
    void press(int k) override {
        popup->FormMouseDown(mbLeft, TShiftState(), place(k).center().x(), 0);
    }

  private:
    QPointer<Tfmouseb> popup;
};

} // namespace

QAccessibleInterface* paletteaccessible(QWidget* widget) {
    if (auto* grid = qobject_cast<TStringGrid*>(widget)) return new grouprow(grid);
    if (auto* popup = qobject_cast<Tfmouseb*>(widget)) return new slotrow(popup);
    return nullptr;
}

} // namespace kanokpad
