// The main window on Qt: a QMainWindow around the text surface, with the menu bar made from the
// program's description, the menu shortcuts taken before any widget sees a key, the X
// selection, and the user's keys, mouse, input-method text, drops, activation and closing
// handed to the window's logic (Divizevav).
#pragma once
#include "app/formhost.h"
#include "engine/positions.h"
#include "platform/qt/clipboard.h"
#include "platform/qt/dialogs.h"
#include "platform/qt/fonts.h"
#include "platform/qt/menuitem.h"
#include "platform/qt/printer.h"
#include "platform/qt/recentfiles.h"
#include <QMainWindow>
#include <map>
#include <memory>
#include <string>
#include <vector>

class QInputMethodEvent;

namespace kanokpad {

class Divizevav;
class accessreporter;
class surface;

class qtmainwindow : public QMainWindow, public formhost {
    Q_OBJECT
  public:
    qtmainwindow(Divizevav& form, const menubar& bar);
    ~qtmainwindow() override;

    Divizevav& form;
    qtprinter printer;
    surface* textsurface() const { return surf; }
    // Windows whose keys go through the menu bar's shortcuts too (the palettes).
    void addshortcutwindow(QWidget* window);

    // ---- formhost ----
    TMenuItem& MenuItem(int command) override { return *items.at(command); }
    TMenu& Menu(int command) override { return *menus.at(command); }
    TDialogs& Dialogs() override { return toolkitdialogs; }
    std::unique_ptr<TPrintDialog> MakePrintDialog() override;
    std::unique_ptr<TTimer> MakeTimer() override;
    const TRecentFiles& RecentFiles() override { return recent; }
    void EngineReady() override;
    void EngineGone() override;
    void Renamed() override;
    void Show() override { show(); }
    void Close() override { close(); }
    void Activate() override { activateWindow(); }
    TRect BoundsRect() const override;
    void RestorePlacement() override;

    // ---- TWindow ----
    TSurface& Surface() override;
    std::string Caption() const override { return caption; }
    void SetCaption(const std::string& caption) override;
    void ProcessMessages() override;
    TClipboard& Clipboard() override { return clipboard; }
    void Beep() override;
    TPrinter& Printer() override { return printer; }
    void ShowWarning(const std::string& text) override { toolkitdialogs.ShowMessage(text); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    // ---- the menu bar ----
    struct menushortcut {
        TKey key;
        TShiftState shift;
        QMenu* menu; // the drop-down on the bar that holds the entry, or null
        QAction* item;
    };
    void buildmenus(const menubar& bar);
    // An entry of within (the bar when null); top is the bar's drop-down that holds it.
    void addentry(const menuentry& e, QMenu* within, QMenu* top);
    const menushortcut* findshortcut(const QKeyEvent* event) const;
    void runshortcut(const menushortcut& s);
    bool isshortcutwindow(const QWidget* window) const;
    std::map<int, qtmenuitem*> items;
    std::map<int, qtmenu*> menus;
    std::vector<menushortcut> shortcuts;
    std::vector<QWidget*> shortcutwindows;

    // ---- input on the text surface ----
    void surfacekeypress(QKeyEvent* event);
    void surfacekeyrelease(QKeyEvent* event);
    void surfacemouse(QMouseEvent* event);
    void surfaceinputmethod(QInputMethodEvent* event);
    QVariant surfaceinputquery(Qt::InputMethodQuery query) const;

    // ---- the X selection ----
    // After the events of each turn of the event loop: a selection that changed is offered,
    // one that ended is given up.
    void offerprimary();
    // The middle button places the caret as any press does, then pastes the selection there.
    void pasteprimary(TShiftState shift, int x, int y);

    // ---- the window's place ----
    // The first size and place are the outer ones, frame included.
    void placeouter(QSize frame);
    void saveplacement();
    bool framefitted = false;

    surface* surf;
    qtfontrenderer fonts;
    qtclipboard clipboard;
    recentfiles recent;
    qtclipboard primary{QClipboard::Selection};
    struct selectionstate {
        bool active;
        textoffset anchor, end;
        bool operator==(const selectionstate&) const = default;
    } offered{false, {}, {}};
    qtdialogs toolkitdialogs{this};
    std::string caption;
    // Tells assistive technology what changes in the document.
    std::unique_ptr<accessreporter> reporter;
};

// The toolkit's action of a menu entry, and its drop-down of a menu, as the window made them.
inline QAction* action(TMenuItem* item) {
    return dynamic_cast<qtmenuitem*>(item);
}
inline qtmenu* menu(TMenu* m) {
    return dynamic_cast<qtmenu*>(m);
}

// The Qt window of the main window's logic.
qtmainwindow& qtwindow(Divizevav& form);
const qtmainwindow& qtwindow(const Divizevav& form);

} // namespace kanokpad
