// A timer of the thread's message loop as the program's logic uses one (TTimer): its ticks
// come through whichever loop is running, a modal dialog's too.
#pragma once
#include "platform/services.h"
#include <windows.h>

namespace kanokpad::win32 {

class win32timer : public TTimer {
  public:
    win32timer() = default;
    ~win32timer() override { Stop(); }
    win32timer(const win32timer&) = delete;
    win32timer& operator=(const win32timer&) = delete;
    void Start(int interval) override;
    void Stop() override;
    bool Active() const override { return id != 0; }

  private:
    static void CALLBACK tick(HWND, UINT, UINT_PTR id, DWORD);
    UINT_PTR id = 0;
};

} // namespace kanokpad::win32
