// Program entry: the command line, the application object, the windows in their order, the
// files named on the command line, the message loop.
#include "app/Dozorur.h"
#include "app/commandline.h"
#include "app/errorguard.h"
#include "app/printcommand.h"
#include "app/qt/endsession.h"
#include "app/qt/qtmainwindow.h"
#include "app/recovery.h"
#include "platform/paths.h"
#include "platform/qt/keymap.h"
#include "platform/qt/paintthreads.h"
#include "platform/qt/timer.h"
#include "text/hugeheap.h"
#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#ifndef KANOKPAD_VERSION
#error "the build gives the program's version"
#endif

namespace {
// Without a display the toolkit would abort with a long message; say it in one line.
bool hasdisplay() {
    auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v && *v;
    };
    return set("QT_QPA_PLATFORM") || set("DISPLAY") || set("WAYLAND_DISPLAY");
}

int usageerror(const kanokpad::commandline& c) {
    if (c.showusage) {
        std::fprintf(stderr, "kanokpad: %s\n%s", c.error.c_str(), kanokpad::usage().c_str());
    } else {
        std::fprintf(stderr, "kanokpad: %s (kanokpad --help tells more)\n", c.error.c_str());
    }
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    kanokpad::textstore::hugeheap::onemainheap();
    const kanokpad::commandline c = kanokpad::parsecommandline(argc, argv);
    switch (c.what) {
    case kanokpad::commandline::help:
        std::fputs(kanokpad::usage().c_str(), stdout);
        return 0;
    case kanokpad::commandline::version:
        std::puts("kanokpad " KANOKPAD_VERSION);
        return 0;
    case kanokpad::commandline::usageerror:
        return usageerror(c);
    default:
        break;
    }
    // The toolkit sees no argument of ours: a file named like one of its options stays a file.
    int qtargc = 1;
    if (c.what == kanokpad::commandline::print) {
        kanokpad::prepareprintcommand();
        QApplication application(qtargc, argv);
        return kanokpad::printcommand(c);
    }
    if (!hasdisplay()) {
        std::fprintf(stderr, "kanokpad: no display to open a window on (DISPLAY is not set)\n");
        return 1;
    }
    // Before the toolkit starts its threads, which a process should not be copied with.
    kanokpad::openelsewhere(argv[0], c.files);
    kanokpad::guardedapplication application(qtargc, argv);
    QApplication::setApplicationName(QStringLiteral("kanokpad"));
    QApplication::setApplicationVersion(QStringLiteral(KANOKPAD_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral("kanokpad"));
    kanokpad::realkeyreleases();
    kanokpad::keeppaintthreads();

    kanokpad::programwindows windows;
    kanokpad::journalkeeper journal(windows.zaderuze, std::make_unique<kanokpad::qttimer>());
    windows.zaderuze.journal = &journal;
    kanokpad::flushonsignals(journal);
    kanokpad::endwithsession(windows.zaderuze, journal);
    application.onerror = [&](const std::string& text) {
        windows.zaderuze.dialogs->ShowError(text);
    };
    windows.zaderuze.restoreplacement();
    windows.zaderuze.Show();
    // A recovered document takes the place of the first file named; the title shows what an
    // open dialog would return, a full path.
    if (!kanokpad::offerrecovery(windows.zaderuze, journal) && !c.files.empty())
        windows.zaderuze.openfile(kanokpad::fullpath(c.files.front()));
    return application.exec();
}
