// A window for engine tests: a real bitmap to draw on, the platform's scroll bars, and an
// in-memory clipboard; it records what the engine asked of it.
#pragma once
#include "platform/services.h"
#include "testprinter.h"
#include <functional>
#include <string>
#include <vector>

namespace kanokpad::testing {

// The flag is kept apart from the text, so an empty string set through SetAsText still counts as
// text. Writing to the text field directly leaves HasText unchanged.
class memoryclipboard : public TClipboard {
  public:
    bool HasText() const override { return has; }
    std::string AsText() const override { return text; }
    void SetAsText(std::string_view t) override {
        text = std::string(t);
        has = true;
    }
    std::string text;
    bool has = false;
};

// The window is its own surface, and its canvas is that of the backing bitmap, so tests can read
// back as pixels what the engine drew.
class testwindow : public TWindow, public TSurface {
  public:
    explicit testwindow(int width = 474, int height = 250) : backing(width, height) {
        horz.SetPage(width);
        vert.SetPage(height);
        // The printer keeps a plain pointer to this window to note the caption with each page, so
        // it must not be used after the window is gone.
        printer.window = this;
    }
    // Nothing here tells the engine of the new size; a test calls resize or setmetrics on the memo
    // afterwards.
    void setclientsize(int width, int height) {
        backing.SetSize(width, height);
        horz.SetPage(width);
        vert.SetPage(height);
    }

    TSurface& Surface() override { return *this; }
    TCanvas& Canvas() override { return backing.Canvas(); }
    TFont& Font() override { return font; }
    int ClientWidth() const override { return backing.Width(); }
    int ClientHeight() const override { return backing.Height(); }
    TControlScrollBar& HorzScrollBar() override { return horz; }
    TControlScrollBar& VertScrollBar() override { return vert; }
    // Only counted: no repaint follows.
    void Invalidate() override { ++invalidations; }
    void SetCursor(TCursor c) override { cursor = c; }
    std::string Caption() const override { return caption; }
    void SetCaption(const std::string& c) override { caption = c; }
    void ProcessMessages() override {
        ++processed;
        if (onprocessmessages) onprocessmessages();
    }
    TClipboard& Clipboard() override { return clipboard; }
    void Beep() override { ++beeps; }
    TPrinter& Printer() override { return printer; }
    void ShowWarning(const std::string& text) override { warnings.push_back(text); }

    TBitmap backing;
    TFont font;
    TControlScrollBar horz, vert;
    memoryclipboard clipboard;
    recordingprinter printer;
    TCursor cursor = crIBeam;
    std::string caption;
    std::vector<std::string> warnings;
    // Runs where pending events would be served, as a user's key would arrive.
    std::function<void()> onprocessmessages;
    // These counters are not reset here, so a test that wants the effect of one call compares with
    // a value noted before it.
    int invalidations = 0, processed = 0, beeps = 0;
};

} // namespace kanokpad::testing
