// Menu entries over actions: captions from bytes, the shortcut kept beside them, check marks
// that only the commands set, and the clicks handed to OnClick.
#include "platform/qt/menuitem.h"
#include "platform/qt/filenames.h"

namespace kanokpad {

qtmenuitem::qtmenuitem(const QString& text, QObject* parent) : QAction(text, parent) {
    // The toolkit has toggled a checkable entry's mark by the time it reports the click.
    connect(this, &QAction::triggered, this, [this](bool on) {
        if (isCheckable()) setChecked(!on);
        if (OnClick) OnClick();
    });
}

void qtmenuitem::SetCaption(const std::string& caption) {
    const QString shown = text();
    const qsizetype tab = shown.indexOf(QLatin1Char('\t'));
    setText(filenametext(caption) + (tab < 0 ? QString() : shown.mid(tab)));
}

// A shortcut that names the menu itself triggers its entry on the bar instead of opening it.
qtmenu::qtmenu(const QString& title, QWidget* parent) : QMenu(title, parent) {
    auto click = [this] {
        if (OnClick) OnClick();
    };
    connect(this, &QMenu::aboutToShow, this, click);
    connect(menuAction(), &QAction::triggered, this, click);
}

void qtmenu::SetCaption(const std::string& caption) {
    setTitle(filenametext(caption));
}

TMenuItem& qtmenu::Add(const std::string& caption) {
    auto* item = new qtmenuitem(filenametext(caption), this);
    addAction(item);
    return *item;
}

} // namespace kanokpad
