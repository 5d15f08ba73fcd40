// The ends of the program that Qt and the POSIX system bring: signals, and the desktop
// session's end.
#include "app/qt/endsession.h"
#include "app/Deviroru.h"
#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace kanokpad {

namespace {
int signalpipe[2] = {-1, -1};

extern "C" void onendsignal(int sig) {
    const char c = char(sig);
    ssize_t ignored = ::write(signalpipe[1], &c, 1);
    (void)ignored;
}
} // namespace

// The handler only wakes the event loop; the journal is written there, outside the signal.
void flushonsignals(journalkeeper& keeper) {
    if (::pipe2(signalpipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
    auto* notifier = new QSocketNotifier(signalpipe[0], QSocketNotifier::Read, qApp);
    QObject::connect(notifier, &QSocketNotifier::activated, [&keeper] {
        char sig = 0;
        if (::read(signalpipe[0], &sig, 1) != 1) return;
        keeper.flush();
        keeper.sync();
        std::fflush(nullptr);
        ::_exit(128 + sig);
    });
    struct sigaction action = {};
    action.sa_handler = onendsignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int sig : {SIGTERM, SIGHUP, SIGINT}) ::sigaction(sig, &action, nullptr);
}

void endwithsession(Divizevav& window, journalkeeper& keeper) {
    QObject::connect(qApp, &QGuiApplication::commitDataRequest,
                     [&window, &keeper](QSessionManager& manager) {
                         if (!manager.allowsInteraction()) {
                             keeper.flush();
                             keeper.sync();
                             return;
                         }
                         const bool closing = window.FormClose();
                         manager.release();
                         if (!closing) manager.cancel();
                     });
}

} // namespace kanokpad
