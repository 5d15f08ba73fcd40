// The Windows frame window under real input, for the test that types into it from the X side
// (test_windowinput.sh): it prints what the application logic would get, a line each.
//   windowprobe   "down KEY", "up KEY", "press BYTE" (hex), "command ID"; "ready" once shown
#include "platform/win32/window.h"
#include <cstdio>

using namespace kanokpad;

int main() {
    win32::win32window w({win32::submenu("&Edit", {win32::item("&Copy", 1, 'C', {ssCtrl})})});
    auto say = [](const char* what, int n) {
        std::printf(what, n);
        std::fflush(stdout);
    };
    w.onkeydown = [&](TKey key, TShiftState) { say("down %d\n", key); };
    w.onkeyup = [&](TKey key, TShiftState) { say("up %d\n", key); };
    w.onkeypress = [&](char b) { say("press %02x\n", b & 0xFF); };
    w.oncommand = [&](int id) { say("command %d\n", id); };
    w.SetCaption("probe-KANOKPAD");
    w.Show(SW_SHOWNORMAL);
    say("ready %d\n", 1);
    return w.Run();
}
