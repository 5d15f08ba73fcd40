// The printer and the print dialog on the desktop: Qt's printing, which offers the system's
// printers and printing to a PDF file.
#include "platform/qt/printer.h"
#include "platform/qt/filenames.h"
#include <QFile>
#include <QImage>
#include <QPrintDialog>
#include <algorithm>

namespace kanokpad {

namespace {
bool allwhite(const std::uint32_t* eight) {
    std::uint32_t all = ~0u;
    for (int k = 0; k < 8; ++k) all &= eight[k];
    return all == ~0u;
}

// One bit a pixel with 0 black and 1 white: the one table that a PDF keeps as a lossless
// one-bit image; any other table, or grey, goes in as lossy JPEG.
QImage onebit(const TBitmap& bitmap) {
    QImage image(bitmap.Width(), bitmap.Height(), QImage::Format_Mono);
    image.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    const int w = bitmap.Width();
    for (int y = 0; y < bitmap.Height(); ++y) {
        const std::uint32_t* px = bitmap.bits() + std::size_t(y) * w;
        uchar* line = image.scanLine(y);
        for (int x = 0; x < w; x += 8) {
            if (x + 8 <= w && allwhite(px + x)) { // most of a page
                line[x / 8] = 0xFF;
                continue;
            }
            unsigned byte = 0;
            for (int k = 0; k < 8; ++k)
                byte = byte << 1 | unsigned(x + k < w && !isdark(px[x + k]));
            line[x / 8] = uchar(byte);
        }
    }
    return image;
}

// Qt offers a page range wherever CUPS could pick pages, whatever the options say; these jobs
// have none, so it is switched off once the dialog has set itself up.
class rangelessdialog : public QPrintDialog {
  public:
    using QPrintDialog::QPrintDialog;
    void setVisible(bool visible) override {
        QPrintDialog::setVisible(visible);
        if (!visible) return;
        for (const char* name : {"printRange", "pagesRadioButton"})
            if (auto* w = findChild<QWidget*>(QString::fromLatin1(name))) w->setEnabled(false);
    }
};

QString target(const QPrinter& printer) {
    return printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName();
}
} // namespace

QPrinter& qtprinter::device() const {
    if (!made) made = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *made;
}

void qtprinter::BeginDoc() {
    QPrinter& printer = device();
    if (printing) throw EPrinterError("Printing in progress");
    const QString title = filenametext(Title);
    printer.setDocName(title);
    const QRectF full = printer.pageLayout().fullRect(QPageLayout::Point);
    const bool topdf = printer.outputFormat() == QPrinter::PdfFormat;
    if (topdf && pdfstream >= 0)
        pdf =
            std::make_unique<pdfwriter>(pdfstream, "standard output", full.width(), full.height());
    else if (topdf && !printer.outputFileName().isEmpty())
        pdf = std::make_unique<pdfwriter>(QFile::encodeName(printer.outputFileName()).toStdString(),
                                          full.width(), full.height());
    if (pdf) {
        pdf->settitle(title.toStdU16String());
    } else {
        if (!painter.begin(&printer))
            throw EPrinterError("Cannot print to " + target(printer).toStdString());
        // A stretched page must stay one-bit sharp: no smoothing, no lossy image.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.setRenderHint(QPainter::LosslessImageRendering, true);
    }
    printing = true;
    page = 1;
}

void qtprinter::EndDoc() {
    QPrinter& printer = device();
    printing = false;
    if (pdf) {
        std::unique_ptr<pdfwriter> done = std::move(pdf);
        done->finish();
        return;
    }
    if (!painter.end())
        throw EPrinterError("Cannot finish printing to " + target(printer).toStdString());
}

void qtprinter::NewPage() {
    QPrinter& printer = device();
    if (pdf)
        pdf->newpage();
    else if (!printer.newPage())
        throw EPrinterError("Cannot begin a new page");
    ++page;
}

// Qt's file and CUPS outputs cannot withdraw a job once begun: a file is closed and removed;
// a printer's job is closed with the pages it already has. Our PDF file is never put in place.
void qtprinter::Abort() {
    QPrinter& printer = device();
    printing = false;
    if (pdf) {
        pdf.reset();
        return;
    }
    if (printer.abort()) return;
    painter.end();
    if (!printer.outputFileName().isEmpty()) QFile::remove(printer.outputFileName());
}

int qtprinter::PageWidth() const {
    return device().width();
}
int qtprinter::PageHeight() const {
    return device().height();
}
int qtprinter::PixelsPerInch() const {
    return device().logicalDpiY();
}

void qtprinter::StretchDraw(const TRect& dest, const TBitmap& bitmap) {
    QPrinter& printer = device();
    if (pdf) {
        // dest is in printer pixels from the printable area's corner.
        const QRectF paint = printer.pageLayout().paintRect(QPageLayout::Point);
        const double point = 72.0 / printer.resolution();
        pdf->draw(bitmap, paint.left() + dest.Left * point, paint.top() + dest.Top * point,
                  dest.Width() * point / std::max(1, bitmap.Width()),
                  dest.Height() * point / std::max(1, bitmap.Height()));
        return;
    }
    QImage image = onebit(bitmap);
    painter.drawImage(QRect(dest.Left, dest.Top, dest.Width(), dest.Height()), image, image.rect());
}

void qtprinter::SetCellGrid(int left, int top, int cellw, int cellh) {
    if (pdf) pdf->setgrid(left, top, cellw, cellh);
}

void qtprinter::CellText(int x, int y, std::string_view bytes) {
    if (pdf) pdf->celltext(x, y, bytes);
}

bool qtprintdialog::Execute() {
    rangelessdialog dialog(&printer.device(), parent);
    dialog.setOptions(QAbstractPrintDialog::PrintSelection | QAbstractPrintDialog::PrintToFile |
                      QAbstractPrintDialog::PrintShowPageSize |
                      QAbstractPrintDialog::PrintCollateCopies);
    return dialog.exec() == QDialog::Accepted;
}

TPrintDialog::TPrintRange qtprintdialog::PrintRange() const {
    return printer.device().printRange() == QPrinter::Selection ? prSelection : prAllPages;
}

} // namespace kanokpad
