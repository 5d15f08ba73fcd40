// Printing without a window: kanokpad --print FILE --pdf OUT.pdf [--large]; "-" for OUT.pdf
// writes the PDF to the standard output.
#include "app/printcommand.h"
#include "app/Deviroru.h"
#include "app/commandline.h"
#include "app/qt/qtmainwindow.h"
#include <QSocketNotifier>
#include <QString>
#include <QtGlobal>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace kanokpad {

namespace {
// Qt's own notes (runtime paths, painter warnings) would bury the one line that says what
// went wrong; only a fatal one is worth showing.
void onlyfatal(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type != QtFatalMsg) return;
    std::fprintf(stderr, "kanokpad: %s\n", qPrintable(message));
    std::abort();
}

// Both names lead to one file (links followed): writing the PDF would destroy the text.
bool sameinode(const std::string& a, const std::string& b) {
    struct stat sa, sb;
    return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

int fail(const std::string& why) {
    std::fprintf(stderr, "kanokpad: %s\n", why.c_str());
    return 1;
}

// SIGTERM, SIGINT and SIGHUP end a print between two lines, through the event loop that the
// print lets run after each: the handler only writes to a pipe, which is safe in a handler, and
// the job is then aborted, which removes its unfinished file.
volatile std::sig_atomic_t caught = 0;
int wakeup[2] = {-1, -1};
constexpr int stopsignals[] = {SIGTERM, SIGINT, SIGHUP};

void onstopsignal(int sig) {
    const int saved = errno;
    caught = sig;
    const char byte = 1;
    [[maybe_unused]] ssize_t n = ::write(wakeup[1], &byte, 1);
    errno = saved;
}

bool catchstopsignals() {
    if (::pipe2(wakeup, O_CLOEXEC | O_NONBLOCK) != 0) return false;
    struct sigaction action {};
    action.sa_handler = onstopsignal;
    sigemptyset(&action.sa_mask);
    for (int sig : stopsignals) {
        // One ignored already stays so: nohup's hang-up, a background job's interrupt.
        struct sigaction before {};
        ::sigaction(sig, nullptr, &before);
        if (before.sa_handler != SIG_IGN) ::sigaction(sig, &action, nullptr);
    }
    return true;
}

// Ends the program by the signal that stopped it, as if it had not been caught.
[[noreturn]] void endbysignal(int sig) {
    std::signal(sig, SIG_DFL);
    std::raise(sig);
    std::_Exit(128 + sig);
}

// On a terminal a long print says how far it has come; "page N of M" as each page goes out.
void showprogress(const tm& memo, const qtprinter& printer) {
    if (!printer.Printing()) return;
    std::fprintf(stderr, "\rkanokpad: printing page %d of %d", printer.PageNumber(),
                 memo.printtotal);
    std::fflush(stderr);
}
} // namespace

void prepareprintcommand() {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(onlyfatal);
}

int printcommand(const commandline& args) {
    if (!catchstopsignals()) return fail("cannot watch for signals");
    int status = 0;
    {
        Divizevav zaderuze;
        qtprinter& output = qtwindow(zaderuze).printer;
        std::string warning;
        zaderuze.onwarning = [&](const std::string& text) { warning = text; };
        QSocketNotifier stop(wakeup[0], QSocketNotifier::Read);
        QObject::connect(&stop, &QSocketNotifier::activated, [&] {
            char drained[16];
            while (::read(wakeup[0], drained, sizeof drained) > 0) {
            }
            if (output.Printing()) output.Abort();
        });
        const bool terminal = ::isatty(STDERR_FILENO);
        if (terminal)
            QObject::connect(&qtwindow(zaderuze), &QWidget::windowTitleChanged,
                             [&] { showprogress(*zaderuze.memo, output); });
        QPrinter& printer = output.device();
        printer.setOutputFormat(QPrinter::PdfFormat);
        if (args.pdf == "-")
            output.pdfstream = STDOUT_FILENO;
        else if (sameinode(args.printfile, args.pdf))
            return fail("Cannot write file \"" + args.pdf + "\". It is the file being printed.");
        else
            printer.setOutputFileName(QString::fromLocal8Bit(args.pdf.c_str()));
        std::string error;
        try {
            zaderuze.memo->loadfromfile(args.printfile);
            zaderuze.filename = args.printfile;
            zaderuze.nameprintjob();
            if (args.large) {
                zaderuze.memo->zoom = 2;
                zaderuze.memo->fontchanged();
            }
            if (!caught) zaderuze.memo->print(true);
        } catch (const std::exception& e) {
            error = e.what();
        }
        if (terminal && zaderuze.memo->printtotal > 0) std::fputc('\n', stderr);
        if (error.empty()) error = warning;
        if (!error.empty()) status = fail(error);
    }
    if (caught) endbysignal(caught);
    return status;
}

} // namespace kanokpad
