// A top-level window on Windows that the engine draws on: a frame with a menu bar around the
// text surface, the TWindow that the application logic and the engine use, and the user's
// input as the engine's keys, characters, mouse events and commands.
#pragma once
#include "platform/services.h"
#include "platform/win32/clipboard.h"
#include "platform/win32/dialogs.h"
#include "platform/win32/fonts.h"
#include "platform/win32/menu.h"
#include "platform/win32/printer.h"
#include "platform/win32/surface.h"
#include <functional>
#include <string>
#include <vector>

namespace kanokpad::win32 {

// Menu shortcuts are matched by the physical key (so Ctrl+C works with a Thai layout): the
// holding menu's onmenu runs first, as if it had been opened, then the command runs if the
// entry is enabled; a shortcut's key is consumed even when its entry is disabled.
class win32window : public TWindow {
  public:
    explicit win32window(const menubar& menus);
    ~win32window() override;
    win32window(const win32window&) = delete;
    win32window& operator=(const win32window&) = delete;

    HWND window() const { return hwnd; }
    HMENU menu() const { return GetMenu(hwnd); }
    surface& view() { return text; }
    const surface& view() const { return text; }
    TDialogs& Dialogs() { return dialogs; }
    TPrintDialog& PrintDialog() { return printdialog; }
    // A menu entry by its command: enabled or not, its check mark, its caption (the shortcut
    // stays); and the entries of a submenu by its id.
    void Enable(int command, bool enabled);
    void Check(int command, bool checked);
    void SetMenuCaption(int command, const std::string& caption);
    void SetItems(int submenu, const std::vector<menuentry>& items);
    // Shows the window in its default place, or as the system asks (the start's show mode).
    void Show(int how = SW_SHOWDEFAULT);
    // Runs the program's messages until the window is closed, then gives the quit code.
    int Run();
    // Runs task once the messages queued now are handled.
    void Post(std::function<void()> task);
    // Another of the program's windows whose keys go through the menu bar's shortcuts too (the
    // palettes).
    void addshortcutwindow(HWND window) { shortcutwindows.push_back(window); }

    // ---- what the user does ----
    // Keys: the engine's codes, from WM_KEYDOWN and WM_KEYUP (releases are real ones: Windows
    // repeats a held key as further presses alone). Characters are TIS-620 bytes, one at a time.
    std::function<void(TKey key, TShiftState shift)> onkeydown, onkeyup;
    std::function<void(char byte)> onkeypress;
    std::function<void(TMouseButton button, TShiftState shift, int x, int y)> onmousedown,
        onmouseup;
    std::function<void(TShiftState shift, int x, int y)> onmousemove;
    // A menu is about to show: one of the bar's (its index there), or a submenu (its id).
    std::function<void(int menu)> onmenu;
    std::function<void(int id)> onsubmenu;
    // A command was chosen.
    std::function<void(int command)> oncommand;
    // Files dropped on the window, as UTF-8 paths.
    std::function<void(const std::vector<std::string>& files)> ondropfiles;
    // Closing the window: false keeps it open (the user chose to go on editing).
    std::function<bool()> onclosequery;
    // The desktop session is ending (log off, shut down, restart): what must outlive the
    // program is written now, as the system may end it without closing the window. Asking the
    // user is not for this moment: the session goes on ending.
    std::function<void()> onendsession;
    // The window became the active one again.
    std::function<void()> onactivate;
    std::function<void()> onpaint;
    std::function<void()> onresize;

    // ---- TWindow ----
    TSurface& Surface() override { return text; }
    std::string Caption() const override { return caption; }
    void SetCaption(const std::string& caption) override;
    void ProcessMessages() override;
    TClipboard& Clipboard() override { return clipboard; }
    void Beep() override { MessageBeep(MB_OK); }
    TPrinter& Printer() override { return printer; }
    void ShowWarning(const std::string& text) override { dialogs.ShowMessage(text); }

  private:
    static LRESULT CALLBACK windowproc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
    LRESULT handle(UINT message, WPARAM wparam, LPARAM lparam);
    // One message as the program's loop takes it: menu shortcuts first.
    void dispatch(MSG& message);
    bool shortcutkey(const MSG& message);
    bool input(UINT message, WPARAM wparam, LPARAM lparam);
    void dropped(HDROP drop);
    void menuopened(HMENU popup);
    HWND hwnd; // made first: the parts below belong to it
    surface text;
    shortcuts keys;
    gdifontrenderer glyphs;
    std::string caption;
    win32clipboard clipboard;
    win32dialogs dialogs;
    win32printer printer;
    win32printdialog printdialog;
    std::vector<HWND> shortcutwindows;
    bool running = false;
};

// The modifiers held now, as the keyboard's state says.
TShiftState heldshift();

// Non-modal dialogs (a Find window) take their keyboard from the program's loop before it
// dispatches a message, as the dialog manager needs for Tab between controls, Enter, Esc and
// Alt+letters. A hook returns true when it took the message; it is removed by its key.
using messagehook = std::function<bool(MSG& message)>;
void addmessagehook(const void* key, messagehook hook);
void removemessagehook(const void* key);

} // namespace kanokpad::win32
