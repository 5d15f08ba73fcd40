// The mouse palette's Windows windows under real input, for the test that drives them from
// the X side (test_palette.sh): a main window whose F4 shows the bar; it prints what reaches
// the main window, a line each.
//   paletteprobe   "ready" once shown, then "key KEY", "doc KEY", "press BYTE" (hex), "back"
#include "tests/win32/palettewindows.h"
#include <cstdio>

using namespace kanokpad;

int main() {
    win32::palettewindows windows;
    windows.main.tell = [](const std::string& what, int n) {
        std::printf(what == "press" ? "%s %02x\n" : "%s %d\n", what.c_str(), n);
        std::fflush(stdout);
    };
    win32::win32window& frame = windows.main.frame;
    frame.SetCaption("probe-KANOKPAD");
    SetWindowPos(frame.window(), nullptr, 0, 0, 640, 400, SWP_NOZORDER);
    frame.Show(SW_SHOWNORMAL);
    std::printf("ready\n");
    std::fflush(stdout);
    return frame.Run();
}
