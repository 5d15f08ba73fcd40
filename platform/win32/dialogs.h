// The shell's file dialogs and message boxes on Windows: the common Open and Save dialogs and
// the system's message boxes.
#pragma once
#include "platform/services.h"
#include <string>
#include <windows.h>

namespace kanokpad::win32 {

// "Textfiles|*.txt|All files|*.*" as the common dialogs take it: each description and its
// patterns ending in a NUL, the whole ending in a second one.
std::wstring dialogfilter(const std::string& filter);

// Every dialog is modal over the owner window; the message boxes carry its title.
class win32dialogs : public TDialogs {
  public:
    explicit win32dialogs(HWND owner) : owner(owner) {}
    std::optional<std::string> OpenFile(const TFileDialog& dialog) override;
    std::optional<std::string> SaveFile(const TFileDialog& dialog) override;
    TAnswer Confirm(const std::string& text) override;
    void ShowMessage(const std::string& text) override;
    void ShowError(const std::string& text) override;

  private:
    std::optional<std::string> showfiledialog(const TFileDialog& settings, bool saving);
    std::wstring boxtitle() const;
    HWND owner;
    // A dialog that proposes no folder opens where the last one was accepted.
    std::wstring lastfolder;
};

} // namespace kanokpad::win32
