// The mouse palette to assistive technology: the letter-group bar's cells and the popup's
// character slots are buttons, each named by its Thai characters, which press as a click or a
// pointing does.
#include "palette/qt/palettewindow.h"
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

// The characters of a button, apart, as a reader names them one by one.
QString spelled(std::string_view bytes) {
    QStringList chars;
    for (char b : bytes) chars << tis620toqstring(std::string_view(&b, 1));
    return chars.join(QLatin1Char(' '));
}

// A palette window's client area: the buttons that its palette says it draws.
class paletterow : public buttonrow {
  public:
    explicit paletterow(paletteview* view) : buttonrow(view, QAccessible::ToolBar), view(view) {}
    int buttons() const override { return int(now().size()); }
    QString name(int k) const override { return spelled(now()[std::size_t(k)].chars); }
    QString description(int k) const override {
        return QString::fromStdString(now()[std::size_t(k)].what);
    }
    QRect place(int k) const override {
        const TRect r = now()[std::size_t(k)].place;
        return QRect(r.Left, r.Top, r.Width(), r.Height());
    }
    void press(int k) override {
        if (view && view->events.press) view->events.press(k);
    }

  private:
    std::vector<palettebutton> now() const {
        return view && view->events.buttons ? view->events.buttons() : std::vector<palettebutton>();
    }
    QPointer<paletteview> view;
};

} // namespace

QAccessibleInterface* paletteaccessible(QWidget* widget) {
    if (auto* view = qobject_cast<paletteview*>(widget)) return new paletterow(view);
    return nullptr;
}

} // namespace kanokpad
