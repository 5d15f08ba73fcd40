// Printing through GDI: a job on the chosen printer's device context, each page one stretched
// one-bit image.
#include "platform/win32/printer.h"
#include "platform/win32/dialogs.h"
#include "text/win32/wintext.h"
#include <commdlg.h>
#include <cstring>
#include <vector>

namespace kanokpad::win32 {

namespace {

// Callers read GetLastError before any cleanup call, which could overwrite it, and pass it in as
// err.
[[noreturn]] void printfail(const std::string& what, DWORD err) {
    throw EPrinterError(what + ". " + errortext(err));
}

// A one-bit DIB of the bitmap, bottom-up as every printer driver takes it: 0 is black and 1
// white, rows padded to 32 bits.
struct onebitimage {
    // Laid out as a BITMAPINFO with room for two colours, which lets StretchDraw cast it to one.
    struct {
        BITMAPINFOHEADER header;
        RGBQUAD colours[2];
    } info{};
    std::vector<std::uint8_t> bits;

    explicit onebitimage(const TBitmap& bitmap) {
        const int w = bitmap.Width(), h = bitmap.Height();
        // Rounds the width up to whole 32-bit words, in bytes: 33 pixels make 64 / 32 * 4 = 8
        // bytes a row.
        const std::size_t stride = (std::size_t(w) + 31) / 32 * 4;
        info.header.biSize = sizeof info.header;
        info.header.biWidth = w;
        info.header.biHeight = h;
        info.header.biPlanes = 1;
        info.header.biBitCount = 1;
        info.header.biCompression = BI_RGB;
        info.header.biClrUsed = 2;
        // Colour 0 stays black from the zeroed structure; only white has to be set.
        info.colours[1] = RGBQUAD{255, 255, 255, 0};
        // Every pixel starts white, the padding too, so the loop only has to clear the dark ones.
        bits.assign(stride * std::size_t(h), 0xFF);
        for (int y = 0; y < h; ++y) {
            const std::uint32_t* px = bitmap.bits() + std::size_t(y) * w;
            // The bitmap's top row goes to the last row of the bits, as a positive biHeight means
            // bottom-up.
            std::uint8_t* row = bits.data() + stride * std::size_t(h - 1 - y);
            // The leftmost pixel is the highest bit: x = 10 clears 0x20 in byte 1.
            for (int x = 0; x < w; ++x)
                if (isdark(px[x])) row[x / 8] &= std::uint8_t(~(0x80u >> (x % 8)));
        }
    }
};

// The bytes of a movable block, as the print dialog hands its choices over.
template <class T> std::string blockbytes(HGLOBAL block) {
    // A copy, so the block is unlocked again before anyone reads the bytes. A block too small for
    // a T comes back empty, which lets callers read T's fields after testing for empty alone.
    std::string out;
    if (!block) return out;
    if (const void* p = GlobalLock(block)) {
        out.assign(static_cast<const char*>(p), GlobalSize(block));
        GlobalUnlock(block);
    }
    return out.size() >= sizeof(T) ? out : std::string();
}

} // namespace

// An unfinished job is aborted while its device context still exists; release then deletes it.
win32printer::~win32printer() {
    if (printing) AbortDoc(dc);
    release();
}

void win32printer::release() {
    if (dc) DeleteDC(dc);
    dc = nullptr;
}

void win32printer::choose(const std::wstring& printer, const DEVMODEW* devmode) {
    if (printing) throw EPrinterError("Printing in progress");
    // The old device context belongs to the former printer and settings. Dropping it makes
    // device() create a new one from the new choice at its next use.
    release();
    name = printer;
    settings.clear();
    if (devmode)
        settings.assign(reinterpret_cast<const char*>(devmode),
                        std::size_t(devmode->dmSize) + devmode->dmDriverExtra);
}

// Creates the device context once and keeps it in the mutable dc, so that the const page measures
// can call this before a job begins. It throws when no printer can be had.
HDC win32printer::device() const {
    if (dc) return dc;
    std::wstring target = name;
    if (target.empty()) {
        // The first call only asks for the size, which counts the terminating null. The null is
        // cut off again below.
        DWORD size = 0;
        GetDefaultPrinterW(nullptr, &size);
        target.resize(size);
        if (size == 0 || !GetDefaultPrinterW(target.data(), &size))
            throw EPrinterError("There is no printer to print with");
        target.resize(size - 1);
    }
    const auto* devmode =
        settings.empty() ? nullptr : reinterpret_cast<const DEVMODEW*>(settings.data());
    dc = CreateDCW(L"WINSPOOL", target.c_str(), nullptr, devmode);
    if (!dc) printfail("Cannot use the printer " + narrow(target), GetLastError());
    return dc;
}

// The job and its first page start together, so the caller calls NewPage only between pages. The
// printing flag is set last: if any step throws, Printing() stays false and there is nothing to
// abort.
void win32printer::BeginDoc() {
    if (printing) throw EPrinterError("Printing in progress");
    const HDC hdc = device();
    const std::wstring title = Title.empty() ? L"KANOKPAD" : displaytext(Title);
    DOCINFOW doc{};
    doc.cbSize = sizeof doc;
    doc.lpszDocName = title.c_str();
    doc.lpszOutput = output.empty() ? nullptr : output.c_str();
    if (StartDocW(hdc, &doc) <= 0) printfail("Cannot begin printing", GetLastError());
    if (StartPage(hdc) <= 0) {
        const DWORD err = GetLastError();
        AbortDoc(hdc);
        printfail("Cannot begin a page", err);
    }
    printing = true;
    page = 1;
}

// Closes the last page and then the job. The flag is cleared first, so that after a failure
// neither Abort nor the destructor aborts the job a second time. The device context is kept for
// the next job.
void win32printer::EndDoc() {
    printing = false;
    if (EndPage(dc) <= 0) {
        const DWORD err = GetLastError();
        AbortDoc(dc);
        printfail("Cannot finish printing", err);
    }
    if (::EndDoc(dc) <= 0) printfail("Cannot finish printing", GetLastError());
}

void win32printer::NewPage() {
    // On failure printing stays true and the page number unchanged, so the caller can still end
    // the job with Abort.
    if (EndPage(dc) <= 0 || StartPage(dc) <= 0)
        printfail("Cannot begin a new page", GetLastError());
    ++page;
}

// The spooler drops the job and whatever of it was already sent. The next job gets a device
// context of its own: Wine's is of no more use after an abort.
void win32printer::Abort() {
    // Without a job this does nothing, so it may be called after a failed BeginDoc or EndDoc.
    if (!printing) return;
    printing = false;
    AbortDoc(dc);
    release();
}

// Like the two measures below, this may be the call that creates the device context, and so it can
// throw.
int win32printer::PageWidth() const {
    return GetDeviceCaps(device(), HORZRES);
}
int win32printer::PageHeight() const {
    return GetDeviceCaps(device(), VERTRES);
}
int win32printer::PixelsPerInch() const {
    return GetDeviceCaps(device(), LOGPIXELSY);
}

// Draws on dc as it stands and does not create one, so it belongs between BeginDoc and EndDoc. An
// empty bitmap draws nothing and is not an error.
void win32printer::StretchDraw(const TRect& dest, const TBitmap& bitmap) {
    if (bitmap.Width() <= 0 || bitmap.Height() <= 0) return;
    const onebitimage image(bitmap);
    SetStretchBltMode(dc, COLORONCOLOR); // whole pixels, never blended
    const int drawn =
        StretchDIBits(dc, dest.Left, dest.Top, dest.Width(), dest.Height(), 0, 0, bitmap.Width(),
                      bitmap.Height(), image.bits.data(),
                      reinterpret_cast<const BITMAPINFO*>(&image.info), DIB_RGB_COLORS, SRCCOPY);
    if (drawn == 0 || drawn == int(GDI_ERROR)) printfail("Cannot print the page", GetLastError());
}

// The dialog leaves these blocks to its caller, so this object owns them from one Execute to the
// next.
win32printdialog::~win32printdialog() {
    if (devmode) GlobalFree(devmode);
    if (devnames) GlobalFree(devnames);
}

bool win32printdialog::Execute() {
    PRINTDLGW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    dialog.hDevMode = devmode;
    dialog.hDevNames = devnames;
    // No page range is offered, and copies and collation are left to the DEVMODE, so nothing here
    // has to repeat pages.
    dialog.Flags = PD_NOPAGENUMS | PD_USEDEVMODECOPIESANDCOLLATE |
                   (range == prSelection ? PD_SELECTION : PD_ALLPAGES) |
                   (tofile ? PD_PRINTTOFILE : 0);
    const BOOL chosen = PrintDlgW(&dialog);
    // Taken back before the test for cancel, since the handles passed in may no longer be valid
    // even then.
    devmode = dialog.hDevMode; // the dialog may have made them anew
    devnames = dialog.hDevNames;
    if (!chosen) return false;
    range = dialog.Flags & PD_SELECTION ? prSelection : prAllPages;
    tofile = dialog.Flags & PD_PRINTTOFILE;
    const std::string names = blockbytes<DEVNAMES>(devnames);
    const std::string mode = blockbytes<DEVMODEW>(devmode);
    // Without names there is no printer to choose, which counts as a cancel. Missing settings are
    // no obstacle: choose then gets null, for the printer's defaults.
    if (names.empty()) return false;
    const auto* n = reinterpret_cast<const DEVNAMES*>(names.data());
    const auto* text = reinterpret_cast<const wchar_t*>(names.data());
    const std::size_t units = names.size() / sizeof(wchar_t);
    // DEVNAMES gives its offsets in characters from the start of the block, not in bytes. The text
    // is read up to its null or the end of the block, and an offset beyond the block gives an
    // empty string.
    auto at = [&](WORD offset) {
        if (offset >= units) return std::wstring();
        const std::wstring_view rest(text + offset, units - offset);
        return std::wstring(rest.substr(0, rest.find(L'\0')));
    };
    printer.choose(at(n->wDeviceOffset),
                   mode.empty() ? nullptr : reinterpret_cast<const DEVMODEW*>(mode.data()));
    // Clears the file of an earlier print, or this job would be written there as well.
    printer.output.clear();
    if (tofile) {
        // Asked here rather than by the spooler when the job begins, which not every system
        // does (Wine writes to a file named "FILE:"); cancelling it cancels the print.
        TFileDialog file;
        file.Title = "Print to File";
        file.Filter = "Printer files (*.prn)|*.prn|All files|*.*";
        file.DefaultExt = "prn";
        file.Options = ofOverwritePrompt;
        // By now the printer has been chosen, so cancelling here stops this print but keeps that
        // choice.
        const std::optional<std::string> name = win32dialogs(owner).SaveFile(file);
        if (!name) return false;
        printer.output = widen(*name);
    }
    return true;
}

} // namespace kanokpad::win32
