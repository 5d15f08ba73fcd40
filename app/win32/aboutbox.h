// The About box as a Win32 modal dialog: an etched panel with the program icon and the texts
// in the UI font, and OK, centred on the window it is shown over.
#pragma once
#include "app/Uabout.h"
#include "app/win32/dialogkit.h"
#include <windows.h>

namespace kanokpad::win32 {

class win32aboutbox : public aboutbox, private dialogwindow {
  public:
    explicit win32aboutbox(Tfabout& texts) : texts(texts) {}

    // The controls' ids, for tests.
    enum { Panel1 = 100, programicon, prognameversion, l0 };
    // The dialog while it is shown, or null.
    HWND window() const { return dialog; }

    // ---- aboutbox ----
    void ShowModal(TWindow& over) override;
    void Close() override;
    bool Visible() const override { return dialog && IsWindowVisible(dialog); }

  private:
    INT_PTR handle(UINT message, WPARAM wparam, LPARAM lparam) override;
    void build();
    void drawicon(const DRAWITEMSTRUCT& item) const;
    Tfabout& texts;
    HWND owner = nullptr;
    fonthandle font, titlefont;
    HICON icon = nullptr;
};

} // namespace kanokpad::win32
