// A printer for engine tests: it keeps every page it is given, with where it was stretched to
// and the window's caption at that moment, and a log of the job's calls.
#pragma once
#include "platform/services.h"
#include <string>
#include <vector>

namespace kanokpad::testing {

class recordingprinter : public TPrinter {
  public:
    struct sentpage {
        int number;
        TBitmap bitmap;
        TRect dest;
        std::string caption;
    };

    void BeginDoc() override {
        if (printing) throw EPrinterError("a job is already open");
        printing = true;
        page = 1;
        log += "begin ";
    }
    void EndDoc() override {
        log += printing ? "end " : "end-while-idle ";
        printing = false;
    }
    void NewPage() override {
        log += printing ? "newpage " : "newpage-while-idle ";
        ++page;
    }
    void Abort() override {
        log += "abort ";
        printing = false;
    }
    bool Printing() const override { return printing; }
    int PageNumber() const override { return page; }
    int PageWidth() const override { return width; }
    int PageHeight() const override { return height; }
    int PixelsPerInch() const override { return ppi; }
    void StretchDraw(const TRect& dest, const TBitmap& bitmap) override {
        if (failondraw) throw EPrinterError("out of paper");
        log += "draw ";
        pages.push_back({page, bitmap, dest, window ? window->Caption() : std::string()});
    }

    void CellText(int x, int y, std::string_view bytes) override {
        cells.push_back(std::to_string(x) + "," + std::to_string(y) + ":" + std::string(bytes));
    }

    // The worked example's printer: 600 pixels per inch, 8 x 11 inches printable.
    int width = 4800, height = 6600, ppi = 600;
    bool failondraw = false;
    TWindow* window = nullptr;
    std::string log;
    std::vector<sentpage> pages;
    std::vector<std::string> cells; // "x,y:bytes" of each cell's text, as told

  private:
    bool printing = false;
    int page = 0;
};

} // namespace kanokpad::testing
