// The printer and the print dialog on Windows: the system's printers through GDI, each page
// drawn as one stretched one-bit image.
#pragma once
#include "platform/services.h"
#include <string>
#include <windows.h>

namespace kanokpad::win32 {

// The printer a job goes to, as the print dialog chose it: its name and its settings (a
// DEVMODE), or the system's default printer while no dialog has chosen one.
class win32printer : public TPrinter {
  public:
    win32printer() = default;
    ~win32printer() override;
    win32printer(const win32printer&) = delete;
    win32printer& operator=(const win32printer&) = delete;

    // Chooses the printer by its name, with its settings (or its defaults when null); the
    // print dialog calls this with what the user chose.
    void choose(const std::wstring& name, const DEVMODEW* settings);
    const std::wstring& printername() const { return name; }
    // When set, the job is written to this file instead of the printer's port.
    std::wstring output;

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

  private:
    // The printer's device context, made on first need: page sizes are asked before a job.
    HDC device() const;
    void release();
    std::wstring name;
    std::string settings; // the DEVMODE's bytes; empty for the printer's defaults
    mutable HDC dc = nullptr;
    bool printing = false;
    int page = 0;
};

// All or Selection, no page range; it opens with the range and the printer chosen last (All
// and the default printer the first time), and Print to file as it was.
class win32printdialog : public TPrintDialog {
  public:
    win32printdialog(win32printer& printer, HWND owner) : printer(printer), owner(owner) {}
    ~win32printdialog() override;
    win32printdialog(const win32printdialog&) = delete;
    win32printdialog& operator=(const win32printdialog&) = delete;
    bool Execute() override;
    TPrintRange PrintRange() const override { return range; }

  private:
    win32printer& printer;
    HWND owner;
    TPrintRange range = prAllPages;
    bool tofile = false;
    // The dialog's last choices, which it opens with again.
    HGLOBAL devmode = nullptr, devnames = nullptr;
};

} // namespace kanokpad::win32
