// Program entry: the application object, the windows in their order, the file named on the
// command line, the message loop.
#include "app/Dozorur.h"
#include "app/printcommand.h"
#include "platform/qt/keymap.h"
#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {
// Without a display the toolkit would abort with a long message; say it in one line.
bool hasdisplay() {
    auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v && *v;
    };
    return set("QT_QPA_PLATFORM") || set("DISPLAY") || set("WAYLAND_DISPLAY");
}

// The title shows what an open dialog would return: a full path. Symbolic links stay as named.
std::string fullpath(const char* name) {
    std::error_code error;
    std::filesystem::path path = std::filesystem::absolute(name, error);
    return error ? std::string(name) : path.string();
}
} // namespace

int main(int argc, char** argv) {
    if (kanokpad::isprintcommand(argc, argv)) {
        kanokpad::prepareprintcommand();
        QApplication application(argc, argv);
        return kanokpad::printcommand(argc, argv);
    }
    if (!hasdisplay()) {
        std::fprintf(stderr, "kanokpad: no display to open a window on (DISPLAY is not set)\n");
        return 1;
    }
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("kanokpad"));
    QGuiApplication::setDesktopFileName(QStringLiteral("kanokpad"));
    kanokpad::realkeyreleases();

    kanokpad::programwindows windows;
    windows.zaderuze.show();
    // The toolkit has taken its own options out of argv; of the names left, the first counts.
    if (argc > 1 && *argv[1]) windows.zaderuze.openfile(fullpath(argv[1]));
    return application.exec();
}
