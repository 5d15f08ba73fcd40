// A one-line field for Thai text, drawn and typed into as the document is: an engine of its
// own holds its bytes, so marks stack on their cells and the mark rules apply to what is
// typed, from the desktop's layouts and input methods or the built-in layout. The toolkit's
// side (app/qt, app/win32) gives it a surface, a clipboard and the user's input.
#pragma once
#include "engine/thaimemo.h"
#include <functional>
#include <optional>
#include <string>

namespace kanokpad {

class queryfield : public TWindow {
  public:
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

    // ---- the user's input, as the toolkit reports it ----
    // A key pressed; letter is the physical key's 'A'..'Z' or 0. False when the key is the
    // window's (such as Ctrl+H), and one that could type text (no Ctrl, no Alt) is
    // followed by type() with what it typed.
    bool keydown(TKey key, TShiftState shift, char letter);
    // Typed characters as TIS-620 bytes (control characters type nothing); refused counts
    // those that TIS-620 has no code for, which a note tells of.
    void type(const std::string& bytes, int refused);
    void mousedown(TShiftState shift, int x, int y);
    void mousemove(TShiftState shift, int x, int y);
    void mouseup(TShiftState shift, int x, int y);
    // The keyboard came to the field or left it: only the field with it shows its caret.
    void focuschanged(bool in);
    void paint();
    void resize() { memo.resize(); }

    // ---- TWindow: nothing of a window's own ----
    std::string Caption() const override { return {}; }
    void SetCaption(const std::string&) override {}
    void ProcessMessages() override {}
    TPrinter& Printer() override { return printer; }
    void ShowWarning(const std::string& text) override;

  protected:
    // printer is asked for nothing.
    explicit queryfield(TPrinter& printer) : printer(printer) {}
    // Starts the engine, once the toolkit's surface is made.
    void attach() { memo.setup(*this); }

    virtual bool hasfocus() const = 0;
    // The clipboard's text when TIS-620 has a code for all of it; nothing when it has not.
    // Only the first line is taken of what it gives.
    virtual std::optional<std::string> pastetext() = 0;
    // The caret or the text moved: an input method's window follows.
    virtual void inputchanged() {}

  private:
    void paste();
    void insert(const std::string& bytes);
    bool navigation(TKey key, TShiftState shift);
    // The caret kept on the one line, not past the end of the text.
    void keepcaret();
    // The caret drawn by the engine is taken away again unless the field has the keyboard.
    void caretonfocus();
    void changed();

    tm memo;
    TPrinter& printer;
};

} // namespace kanokpad
