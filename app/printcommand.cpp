// Printing without a window: kanokpad --print FILE --pdf OUT.pdf [--large].
#include "app/printcommand.h"
#include "app/Deviroru.h"
#include "app/commandline.h"
#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

namespace kanokpad {

namespace {
// Qt's own notes (runtime paths, painter warnings) would bury the one line that says what
// went wrong; only a fatal one is worth showing.
void onlyfatal(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type != QtFatalMsg) return;
    std::fprintf(stderr, "kanokpad: %s\n", qPrintable(message));
    std::abort();
}

int fail(const std::string& why) {
    std::fprintf(stderr, "kanokpad: %s\n", why.c_str());
    return 1;
}
} // namespace

void prepareprintcommand() {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(onlyfatal);
}

int printcommand(const commandline& args) {
    Divizevav zaderuze;
    std::string warning;
    zaderuze.onwarning = [&](const std::string& text) { warning = text; };
    QPrinter& printer = zaderuze.printer.device();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromLocal8Bit(args.pdf.c_str()));
    try {
        zaderuze.memo->loadfromfile(args.printfile);
        zaderuze.filename = args.printfile;
        zaderuze.nameprintjob();
        if (args.large) {
            zaderuze.memo->zoom = 2;
            zaderuze.memo->fontchanged();
        }
        zaderuze.memo->print(true);
    } catch (const std::exception& e) {
        return fail(e.what());
    }
    return warning.empty() ? 0 : fail(warning);
}

} // namespace kanokpad
