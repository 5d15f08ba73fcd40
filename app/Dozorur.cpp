// Program entry: the application object, the windows in their order, the message loop.
#include "app/Dozorur.h"
#include <QApplication>
#include <cstdio>
#include <cstdlib>

namespace {
// Without a display the toolkit would abort with a long message; say it in one line.
bool hasdisplay() {
    auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v && *v;
    };
    return set("QT_QPA_PLATFORM") || set("DISPLAY") || set("WAYLAND_DISPLAY");
}
} // namespace

int main(int argc, char** argv) {
    if (!hasdisplay()) {
        std::fprintf(stderr, "kanokpad: no display to open a window on (DISPLAY is not set)\n");
        return 1;
    }
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("kanokpad"));
    QGuiApplication::setDesktopFileName(QStringLiteral("kanokpad"));

    kanokpad::programwindows windows;
    windows.zaderuze.show();
    return application.exec();
}
