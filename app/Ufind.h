// The Find and Replace window: a query and its replacement typed in Thai, the options, and
// the commands that find and replace in the main window's document. Non-modal, it stays
// above the main window as the palette does. The logic is here; each toolkit makes the
// window's controls (app/qt, app/win32).
#pragma once
#include "app/queryfield.h"
#include <memory>
#include <string>

namespace kanokpad {

class Divizevav;
class wordbreaker;
struct findquery;

// What the window finds in and the main window's commands that it uses: the main window's
// own in the program.
class findtarget {
  public:
    virtual ~findtarget() = default;
    virtual tm& memo() = 0;
    // The Thai words that Whole words goes by.
    virtual const wordbreaker& wordsplitter() = 0;
    // The built-in layout switched on or off, for the document and so for the fields.
    virtual void Keyboardclick() = 0;
    // The window that the Find window stays above.
    virtual TWindow& mainwindow() = 0;
};

enum class findoption { Matchcase, Wholewords, Inselection, Wraparound };

// The toolkit's window: the two fields, the check boxes, the buttons and the status line.
class findform {
  public:
    virtual ~findform() = default;
    virtual queryfield& findfield() = 0;
    virtual queryfield& replacefield() = 0;
    virtual bool checked(findoption option) const = 0;
    // Find Next, Find Previous, Replace and Replace All together.
    virtual void enablecommands(bool on) = 0;
    virtual void setstatus(const std::string& text) = 0;
    // Shown over the main window and made active.
    virtual void Show() = 0;
    virtual void Close() = 0;
    virtual bool Visible() const = 0;
    // The keyboard to the find field, or to the next (previous) control from the one that
    // has it.
    virtual void focusfindfield() = 0;
    virtual void focusnext(bool forward) = 0;
};

// Where the window opens the first time, its left and top: right of the main window's frame
// where the screen's room has space for it, else at the room's right edge; level with the
// main window's top. Later it opens where the user left it.
TPoint findwindowplace(const TRect& main, const TRect& room, int width);

class Tffind;
// Made once per toolkit (chosen at link time).
std::unique_ptr<findform> makefindform(Tffind& logic, findtarget& target);

class Tffind {
  public:
    explicit Tffind(Divizevav& zaderuze);
    // Elsewhere than in the program: a target of the caller's, which outlives the window.
    explicit Tffind(findtarget& target);
    ~Tffind();

    queryfield& findfield() { return form->findfield(); }
    queryfield& replacefield() { return form->replacefield(); }
    findform& window() { return *form; }

    // Shown and made active with the Find field ready to type over; a selection within one
    // line becomes the query.
    void Show(const std::string& selected);
    // After the built-in layout was switched, from here or from the main window.
    void keyboardchanged();
    // A key that the window takes wherever its keyboard is: Esc closes, F2 switches the
    // built-in layout, Ctrl+H goes back to the query. False for any other key.
    bool FormKeyDown(TKey key, TShiftState shift, char letter);
    // ---- handlers ----
    void FindNextClick();
    void FindPreviousClick();
    void ReplaceClick();
    void ReplaceAllClick();

  private:
    explicit Tffind(std::unique_ptr<findtarget> owned);
    findquery query();
    void showfound(tm::findstatus found, bool backward);
    void bindfield(queryfield& field);
    void enablecommands();
    std::unique_ptr<findtarget> owned; // the main window's, made for it
    findtarget& target;
    std::unique_ptr<findform> form;
};

} // namespace kanokpad
