// Prints a known two-page job through the Windows printer service, for the test that reads
// the pages back from the file (test_print.sh):
//   printprobe OUT.ps   prints "WIDTH HEIGHT DPI" of the page
//   printprobe --add    only adds the test printer, as the prefix's default printer, for the
//                       tests that print from the program's own print dialog
// Page 1 is a 40 x 20 bitmap, its left half black, stretched 5 times from (100, 100); page 2
// is a 10 x 10 black square stretched to 200 x 100 at (50, 400).
#include "platform/win32/printer.h"
#include "testprinter.h"
#include "text/win32/wintext.h"
#include <cstdio>
#include <string_view>

using namespace kanokpad;

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: printprobe OUT.ps\n");
        return 2;
    }
    if (!win32::addtestprinter()) {
        std::fprintf(stderr, "printprobe: cannot add the test printer\n");
        return 77;
    }
    if (std::string_view(argv[1]) == "--add") return SetDefaultPrinterW(win32::TestPrinter) ? 0 : 1;
    try {
        win32::win32printer printer;
        printer.choose(win32::TestPrinter, nullptr);
        printer.output = win32::widen(argv[1]);
        printer.Title = "notes \xE0\xB8\x81.txt";
        TBitmap half(40, 20), square(10, 10);
        half.Canvas().Brush.Color = clBlack;
        half.Canvas().FillRect(TRect{0, 0, 20, 20});
        square.Canvas().Brush.Color = clBlack;
        square.Canvas().FillRect(TRect{0, 0, 10, 10});
        printer.BeginDoc();
        printer.StretchDraw(TRect{100, 100, 300, 200}, half);
        printer.NewPage();
        printer.StretchDraw(TRect{50, 400, 250, 500}, square);
        const int pages = printer.PageNumber();
        printer.EndDoc();
        std::printf("%d %d %d %d\n", printer.PageWidth(), printer.PageHeight(),
                    printer.PixelsPerInch(), pages);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "printprobe: %s\n", e.what());
        return 1;
    }
    return 0;
}
