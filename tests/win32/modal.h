// For tests of code that opens a modal window on the test's thread: another thread waits for
// the window by its title and answers it as a user would.
#pragma once
#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>
#include <windows.h>

namespace kanokpad::win32 {

class modalanswer {
  public:
    // act gets the window once a dialog (class #32770) of that title is shown (at most 20 s).
    modalanswer(std::wstring title, std::function<void(HWND)> act)
        : waiter([this, title = std::move(title), act = std::move(act)] {
              for (DWORD start = GetTickCount(); GetTickCount() - start < 20000; Sleep(20)) {
                  HWND w = FindWindowW(L"#32770", title.c_str());
                  if (w && IsWindowVisible(w)) {
                      act(w);
                      found = true;
                      return;
                  }
              }
          }) {}
    ~modalanswer() { waiter.join(); }
    modalanswer(const modalanswer&) = delete;
    modalanswer& operator=(const modalanswer&) = delete;
    // Once the modal call has returned: whether the window came up.
    bool answered() const { return found; }

  private:
    std::atomic<bool> found{false};
    std::thread waiter;
};

// The texts of a window's controls, such as a message box's message.
inline std::vector<std::wstring> controltexts(HWND window) {
    std::vector<std::wstring> out;
    EnumChildWindows(
        window,
        [](HWND child, LPARAM all) {
            wchar_t text[512];
            GetWindowTextW(child, text, 512);
            reinterpret_cast<std::vector<std::wstring>*>(all)->push_back(text);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&out));
    return out;
}

// A click on a dialog's button, as its command.
inline void press(HWND dialog, int button) {
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, button)));
}

} // namespace kanokpad::win32
