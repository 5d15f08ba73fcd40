// Program entry on Windows: the command line, the main window in its place, the recovery
// journal, the file named on the command line, the message loop. A program without a console
// answers --help, --version and a wrong command line in a message box.
#include "app/Deviroru.h"
#include "app/Uabout.h"
#include "app/commandline.h"
#include "app/errortext.h"
#include "app/recovery.h"
#include "app/win32/win32mainwindow.h"
#include "palette/Umouse.h"
#include "palette/Umouseb.h"
#include "palette/win32/palettewindow.h"
#include "platform/paths.h"
#include "platform/win32/timer.h"
#include "text/win32/wintext.h"
#include <memory>
#include <shellapi.h>
#include <string>
#include <vector>
#include <windows.h>

#ifndef KANOKPAD_VERSION
#error "the build gives the program's version"
#endif

namespace {

void tell(const std::string& text, UINT icon) {
    MessageBoxW(nullptr, kanokpad::win32::displaytext(text).c_str(), L"KANOKPAD", MB_OK | icon);
}

// The arguments as UTF-8, the program's own name first.
std::vector<std::string> arguments() {
    int argc = 0;
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &argc);
    std::vector<std::string> args;
    for (int i = 0; i < argc; ++i) args.push_back(kanokpad::win32::narrow(wide[i]));
    LocalFree(wide);
    return args;
}

int run(const kanokpad::commandline& c, int show) {
    using namespace kanokpad;
    // The program's four windows in their order, as app/Dozorur.h makes them on Linux.
    Divizevav zaderuze;
    auto& window = static_cast<win32mainwindow&>(zaderuze.host());
    Tfmouseb fmouseb{zaderuze};
    Tfabout fabout;
    TFmouse Fmouse{zaderuze, fmouseb};
    zaderuze.Fmouse = &Fmouse;
    zaderuze.fabout = &fabout;
    win32::attachpalette(fmouseb.window(), window.window);
    win32::attachpalette(Fmouse.window(), window.window);
    window.showmode = show;
    journalkeeper journal(zaderuze, std::make_unique<win32::win32timer>());
    zaderuze.journal = &journal;
    // The session may end the program without closing its window: the journal keeps the
    // unsaved changes for the next start.
    window.window.onendsession = [&journal] {
        journal.flush();
        journal.sync();
    };
    zaderuze.restoreplacement();
    zaderuze.Show();
    // A recovered document takes the place of the first file named; the title shows what an
    // open dialog would return, a full path.
    if (!offerrecovery(zaderuze, journal) && !c.files.empty())
        zaderuze.openfile(fullpath(c.files.front()));
    return window.window.Run();
}

} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int show) {
    const std::vector<std::string> args = arguments();
    std::vector<const char*> argv;
    for (const std::string& a : args) argv.push_back(a.c_str());
    const kanokpad::commandline c = kanokpad::parsecommandline(int(argv.size()), argv.data());
    switch (c.what) {
    case kanokpad::commandline::help:
        tell(kanokpad::usage(), MB_ICONINFORMATION);
        return 0;
    case kanokpad::commandline::version:
        tell("kanokpad " KANOKPAD_VERSION, MB_ICONINFORMATION);
        return 0;
    case kanokpad::commandline::usageerror:
        tell(c.error + (c.showusage ? "\n\n" + kanokpad::usage() : std::string()), MB_ICONERROR);
        return 2;
    case kanokpad::commandline::print:
        // Printing to a PDF file without a window is the Linux program's.
        tell("--print: this program prints from its File menu.", MB_ICONERROR);
        return 2;
    default:
        break;
    }
    kanokpad::openelsewhere(argv.empty() ? "" : argv[0], c.files);
    try {
        return run(c, show);
    } catch (...) {
        tell(kanokpad::currenterror(), MB_ICONERROR);
        return 1;
    }
}
