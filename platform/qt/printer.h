// The printer and the print dialog on the desktop: Qt's printing, which offers the system's
// printers and printing to a PDF file.
#pragma once
#include "platform/pdfwriter.h"
#include "platform/services.h"
#include <QPainter>
#include <QPrinter>
#include <memory>

class QWidget;

namespace kanokpad {

class qtprinter : public TPrinter {
  public:
    // The printer and settings the next job prints with; the dialog sets them. Made when first
    // needed: finding the system's printers loads the print system's libraries and asks its
    // server, which the window's start does not wait for.
    QPrinter& device() const;
    // When set (>= 0), a PDF job is written to this open descriptor, the standard output,
    // rather than to the output file.
    int pdfstream = -1;

    void BeginDoc() override;
    void EndDoc() override;
    void NewPage() override;
    void Abort() override;
    bool Printing() const override { return printing; }
    int PageNumber() const override { return page; }
    int PageWidth() const override;
    int PageHeight() const override;
    int PixelsPerInch() const override;
    void StretchDraw(const TRect& dest, const TBitmap& bitmap) override;
    void SetCellGrid(int left, int top, int cellw, int cellh) override;
    void CellText(int x, int y, std::string_view bytes) override;

  private:
    mutable std::unique_ptr<QPrinter> made;
    QPainter painter;
    // A job to a PDF file goes through our own writer, whose pages of text are a fraction of
    // the size of Qt's pictures; printers get Qt's painting.
    std::unique_ptr<pdfwriter> pdf;
    bool printing = false;
    int page = 0;
};

// Options are set before each use: All or Selection, no page range; printing to a file is a
// printer of its own in the list.
class qtprintdialog : public TPrintDialog {
  public:
    qtprintdialog(qtprinter& printer, QWidget* parent) : printer(printer), parent(parent) {}
    bool Execute() override;
    TPrintRange PrintRange() const override;

  private:
    qtprinter& printer;
    QWidget* parent;
};

} // namespace kanokpad
