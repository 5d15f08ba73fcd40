// The error boundary of the program's events.
#include "app/errorguard.h"
#include <cstdio>
#include <exception>
#include <new>

namespace kanokpad {

guardedapplication::guardedapplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool guardedapplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        const std::string text = currenterror();
        try {
            if (onerror) {
                onerror(text);
                return false;
            }
        } catch (...) {
            // Showing the box failed as well (no memory left for it): the line below is all
            // that can still be said.
        }
        std::fprintf(stderr, "kanokpad: %s\n", text.c_str());
        return false;
    }
}

} // namespace kanokpad
