// What the program keeps between runs on Windows, in the user's part of the registry
// (HKEY_CURRENT_USER\Software\KANOKPAD): the list of recent files and the main window's place.
#pragma once
#include "platform/services.h"
#include <optional>
#include <string>
#include <vector>
#include <windows.h>

namespace kanokpad::win32 {

// The program's key; tests give keys of their own below it.
inline constexpr const wchar_t* programkey = L"Software\\KANOKPAD";

// Values File1 ... File10 of the key, newest first. An added file goes to the desktop's list of
// recent documents too, which the Start menu and the file dialogs show.
class registryrecentfiles : public TRecentFiles {
  public:
    explicit registryrecentfiles(std::wstring key = std::wstring(programkey) +
                                                    L"\\Recent File List");
    std::vector<std::string> list() const override;
    void add(const std::string& path) const override;

  private:
    std::wstring key;
};

// The window's placement as the last run left it; none when no run has, or it cannot be read.
std::optional<WINDOWPLACEMENT> readplacement(const std::wstring& key);
void writeplacement(const std::wstring& key, const WINDOWPLACEMENT& placement);

} // namespace kanokpad::win32
