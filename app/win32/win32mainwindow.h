// The main window on Windows: the frame window of platform/win32 with the menu bar made from the
// program's description, its entries as the commands see them, and the user's keys, mouse,
// drops, activation and closing handed to the window's logic (Divizevav).
#pragma once
#include "app/formhost.h"
#include "platform/win32/registry.h"
#include "platform/win32/window.h"
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kanokpad {

class win32mainwindow : public formhost {
  public:
    win32mainwindow(Divizevav& form, const menubar& bar);
    ~win32mainwindow() override;

    Divizevav& form;
    win32::win32window window;
    // How the window first shows: the start's show mode.
    int showmode = SW_SHOWDEFAULT;

    // ---- formhost ----
    TMenuItem& MenuItem(int command) override;
    TMenu& Menu(int command) override;
    TDialogs& Dialogs() override { return window.Dialogs(); }
    std::unique_ptr<TPrintDialog> MakePrintDialog() override;
    std::unique_ptr<TTimer> MakeTimer() override;
    const TRecentFiles& RecentFiles() override { return recent; }
    void Show() override;
    void Close() override;
    void Activate() override;
    TRect BoundsRect() const override;
    void RestorePlacement() override;

    // ---- TWindow ----
    TSurface& Surface() override { return window.Surface(); }
    std::string Caption() const override { return window.Caption(); }
    void SetCaption(const std::string& caption) override { window.SetCaption(caption); }
    void ProcessMessages() override { window.ProcessMessages(); }
    TClipboard& Clipboard() override { return window.Clipboard(); }
    void Beep() override { window.Beep(); }
    TPrinter& Printer() override { return window.Printer(); }
    void ShowWarning(const std::string& text) override { window.ShowWarning(text); }

    class entry;

  private:
    void bindinput();
    void addentries(const std::vector<menuentry>& items, bool onbar);
    // Runs a handler of the logic; what it throws is shown in the error box, and the program
    // goes on.
    void guarded(const std::function<void()>& handler);
    void command(int id);
    // Centred on the screen's work area, 474 x 296 from the outside at 96 dots per inch.
    void placecentred();
    void saveplacement();
    std::map<int, std::unique_ptr<entry>> entries;
    // The entries that lists such as Open Recent add, by their commands from here on.
    std::map<int, entry*> added;
    int nextcommand = 0x4000;
    std::vector<int> barmenus; // the bar's entries' commands, left to right
    win32::registryrecentfiles recent;
    bool maximized = false;
};

} // namespace kanokpad
