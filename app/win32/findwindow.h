// The Find and Replace window as a Win32 non-modal tool window owned by the main window: the
// two Thai fields, check boxes, push buttons and a status line, with the dialog manager's
// keyboard (Tab between controls, Enter for Find Next, Esc to close, Alt+letters).
#pragma once
#include "app/Ufind.h"
#include "app/win32/dialogkit.h"
#include "app/win32/queryfield.h"
#include <memory>

namespace kanokpad::win32 {

class win32findwindow : public findform, private dialogwindow {
  public:
    win32findwindow(Tffind& logic, findtarget& target);
    ~win32findwindow() override;
    win32findwindow(const win32findwindow&) = delete;
    win32findwindow& operator=(const win32findwindow&) = delete;

    // The controls' ids.
    enum {
        Findlabel = 200,
        Findtext,
        Replacelabel,
        Replacetext,
        Matchcase,
        Wholewords,
        Inselection,
        Wraparound,
        FindNext,
        FindPrevious,
        Replace,
        ReplaceAll,
        CloseButton,
        status
    };
    HWND window() const { return dialog; }
    win32queryfield& field(int id) { return id == Findtext ? *findtext : *replacetext; }

    // ---- findform ----
    queryfield& findfield() override { return *findtext; }
    queryfield& replacefield() override { return *replacetext; }
    bool checked(findoption option) const override;
    void enablecommands(bool on) override;
    void setstatus(const std::string& text) override;
    void Show() override;
    void Close() override { ShowWindow(dialog, SW_HIDE); }
    bool Visible() const override { return IsWindowVisible(dialog); }
    void focusfindfield() override { SetFocus(findtext->window()); }
    void focusnext(bool forward) override;

  private:
    INT_PTR handle(UINT message, WPARAM wparam, LPARAM lparam) override;
    void build();
    // Places the controls for the screen's resolution, in its font.
    void layout();
    void command(int id);
    // The window's keys wherever its keyboard is, then the dialog manager's.
    bool keyboard(MSG& message);
    Tffind& logic;
    findtarget& target;
    HWND owner;
    fonthandle font;
    std::unique_ptr<win32queryfield> findtext, replacetext;
    bool placed = false;
};

} // namespace kanokpad::win32
