// Printing without a window: kanokpad --print FILE --pdf OUT.pdf [--large]; "-" for OUT.pdf
// writes the PDF to the standard output.
#include "app/printcommand.h"
#include "app/Deviroru.h"
#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace kanokpad {

namespace {
struct printargs {
    std::string file, pdf;
    bool large = false;
};

bool parse(int argc, char** argv, printargs& out) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--large")
            out.large = true;
        else if ((a == "--print" || a == "--pdf") && i + 1 < argc)
            (a == "--print" ? out.file : out.pdf) = argv[++i];
        else
            return false;
    }
    return !out.file.empty() && !out.pdf.empty();
}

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
} // namespace

bool isprintcommand(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]) == "--print") return true;
    return false;
}

void prepareprintcommand() {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(onlyfatal);
}

int printcommand(int argc, char** argv) {
    printargs args;
    if (!parse(argc, argv, args))
        return fail("usage: kanokpad --print FILE --pdf OUT.pdf|- [--large]");
    Divizevav zaderuze;
    std::string warning;
    zaderuze.onwarning = [&](const std::string& text) { warning = text; };
    QPrinter& printer = zaderuze.printer.device();
    printer.setOutputFormat(QPrinter::PdfFormat);
    if (args.pdf == "-")
        zaderuze.printer.pdfstream = STDOUT_FILENO;
    else if (sameinode(args.file, args.pdf))
        return fail("Cannot write file \"" + args.pdf + "\". It is the file being printed.");
    else
        printer.setOutputFileName(QString::fromLocal8Bit(args.pdf.c_str()));
    try {
        zaderuze.memo->loadfromfile(args.file);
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
