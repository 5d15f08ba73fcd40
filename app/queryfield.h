// A one-line field for Thai text, drawn and typed into as the document is: an engine of its
// own holds its bytes, so marks stack on their cells and the mark rules apply to what is
// typed, from the desktop's layouts and input methods or the built-in layout.
#pragma once
#include "engine/thaimemo.h"
#include "platform/qt/clipboard.h"
#include "platform/qt/fonts.h"
#include <functional>
#include <string>

class QKeyEvent;
class QString;
class QInputMethodEvent;
class QMouseEvent;
class QWidget;

namespace kanokpad {

class surface;

class queryfield : public TWindow {
  public:
    // printer is asked for nothing.
    queryfield(QWidget* parent, TPrinter& printer);

    QWidget* widget() const;
    // The field's TIS-620 bytes, with the blanks typed after its last cell while the caret
    // stands after them (a typed line keeps no trailing blanks of its own).
    std::string text() const;
    // Replaces the contents, all of it selected.
    void settext(const std::string& bytes);
    void selectall();
    // Follows the program's built-in layout being switched on or off.
    void setthaikbd(bool on);

    // Keys that are the window's rather than the field's.
    std::function<void(bool shift)> onenter;
    std::function<void()> onescape, ontogglekeyboard, onchange;
    std::function<void(bool forward)> ontab;
    // A short note to show the user, such as why text was refused.
    std::function<void(const std::string&)> onnote;

    // ---- TWindow: the field's surface, and nothing of a window's own ----
    TSurface& Surface() override;
    std::string Caption() const override { return {}; }
    void SetCaption(const std::string&) override {}
    void ProcessMessages() override {}
    TClipboard& Clipboard() override { return clipboard; }
    void Beep() override;
    TPrinter& Printer() override { return printer; }
    void ShowWarning(const std::string& text) override;

  private:
    void keypress(QKeyEvent* event);
    void mouse(QMouseEvent* event);
    void inputmethod(QInputMethodEvent* event);
    // Typed text: characters without a TIS-620 byte are refused with a note.
    void type(const QString& typed);
    void paste();
    void insert(const std::string& bytes);
    bool navigation(QKeyEvent* event);
    // The caret kept on the one line, not past the end of the text.
    void keepcaret();
    // The caret drawn by the engine is taken away again unless the field has the keyboard.
    void caretonfocus();

    tm memo;
    surface* surf;
    qtfontrenderer fonts;
    qtclipboard clipboard;
    TPrinter& printer;
};

} // namespace kanokpad
