// Thread timers, which carry no window: each tick finds its timer by the timer's id.
#include "platform/win32/timer.h"
#include <map>

namespace kanokpad::win32 {

namespace {
std::map<UINT_PTR, win32timer*>& running() {
    static std::map<UINT_PTR, win32timer*> timers;
    return timers;
}
} // namespace

void win32timer::Start(int interval) {
    Stop();
    id = SetTimer(nullptr, 0, UINT(interval > 0 ? interval : 1), &win32timer::tick);
    if (id) running()[id] = this;
}

void win32timer::Stop() {
    if (!id) return;
    KillTimer(nullptr, id);
    running().erase(id);
    id = 0;
}

// A tick already queued when its timer stopped finds no timer.
void CALLBACK win32timer::tick(HWND, UINT, UINT_PTR id, DWORD) {
    const auto found = running().find(id);
    if (found != running().end() && found->second->OnTimer) found->second->OnTimer();
}

} // namespace kanokpad::win32
