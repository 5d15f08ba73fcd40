// The one-line Thai field as a Win32 child window: a surface without scroll bars in a sunken
// edit frame, its keys, characters and mouse handed to the field.
#pragma once
#include "app/queryfield.h"
#include "platform/win32/clipboard.h"
#include "platform/win32/fonts.h"
#include "platform/win32/surface.h"

namespace kanokpad::win32 {

class win32queryfield : public queryfield {
  public:
    win32queryfield(HWND parent, int id, TPrinter& printer);

    HWND window() const { return surf.window(); }

    // ---- TWindow ----
    TSurface& Surface() override { return surf; }
    TClipboard& Clipboard() override { return clipboard; }
    void Beep() override { MessageBeep(MB_OK); }

  protected:
    bool hasfocus() const override { return GetFocus() == surf.window(); }
    std::optional<std::string> pastetext() override;

  private:
    bool input(UINT message, WPARAM wparam, LPARAM lparam);
    surface surf;
    gdifontrenderer fonts;
    win32clipboard clipboard;
};

} // namespace kanokpad::win32
