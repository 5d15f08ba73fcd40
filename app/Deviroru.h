// The main window's logic: its menu bar and commands, and the engine behind its text surface.
// It knows its toolkit's window only as a formhost (app/formhost.h), which shows the menus and
// hands the user's input to the handlers here.
#pragma once
#include "app/formhost.h"
#include "engine/thaimemo.h"
#include "palette/palettehost.h"
#include "text/filestamp.h"
#include "text/journal.h"
#include "text/stringlist.h"
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kanokpad {

class wordbreaker;

// The recovery journal as the commands see it.
class documentjournal {
  public:
    // The document's changes were saved or given up: what the journal kept goes.
    virtual void discard() = 0;

  protected:
    ~documentjournal() = default;
};

class TFmouse;
class Tfabout;
class Tffind;

// The folder of the Thai dictionary that comes with the program; empty when there is none.
std::string thaidicfolder();

// The engine's form: what the engine asks of its window goes to the toolkit's window.
class Divizevav : public TWindow, public palettehost {
    // First, so that it goes last: the engine and the other windows work in it.
    std::unique_ptr<formhost> form;

  public:
    Divizevav();
    ~Divizevav() override;
    Divizevav(const Divizevav&) = delete;
    Divizevav& operator=(const Divizevav&) = delete;

    // The toolkit's window that shows this one.
    formhost& host() const { return *form; }

    // ---- fields, in their defined order ----
    std::string filename;
    std::string dicname;
    bool dicmodified = false;
    TStringList diclist;
    std::unique_ptr<tm> memo;

    // ---- components: the file dialogs, as the document and dictionary commands share them ----
    TFileDialog OpenDialog, SaveDialog;
    // The toolkit's dialogs and message boxes; tests put scripted answers in their place.
    TDialogs* dialogs;

    // ---- the program's other windows, made after this one by the program entry ----
    TFmouse* Fmouse = nullptr;
    Tfabout* fabout = nullptr;

    // ---- menu bar ----
    TMenu* fileopt;
    TMenuItem *newfilesel, *Openfilesel, *savefilesel, *SavefileAssel, *Printsel, *exitsel;
    TMenu* recentopt; // Open Recent, after the entries above
    TMenu* editopt;
    TMenuItem *Cutsel, *Copysel, *Pastesel, *Deletesel, *SelectAll, *nrlines;
    TMenuItem *Undosel, *Redosel;
    TMenuItem* FindReplacesel;
    TMenuItem *Mouseinput, *keyboard, *searches;
    TMenu* Fontopt;
    TMenuItem *Fixedsys, *Couriernew, *Smallfont, *Largefont;
    TMenu* Dictionary;
    TMenuItem *Opendicsel, *Appenddicsel, *Savedicassel, *InsertCursorline, *DeleteCursorline,
        *nrdiclines;
    TMenuItem *Wordlist, *about;

    // ---- handlers ----
    void FormCreate();
    void FormPaint();
    void formresize();
    void FormKeyDown(TKey& key, TShiftState shift) override;
    void FormKeyUp(TKey& key, TShiftState shift);
    void FormMouseDown(TMouseButton button, TShiftState shift, int x, int y);
    void FormMouseMove(TShiftState shift, int x, int y);
    void FormMouseUp(TMouseButton button, TShiftState shift, int x, int y);
    void FormKeyPress(char& key) override;
    // The window became the active one, once no dialog or menu of the program is open.
    void FormActivate();
    void Keyboardclick();
    void fileoptClick();
    void PrintselClick();
    void exitselClick();
    void CutselClick();
    void CopyselClick();
    void PasteselClick();
    void DeleteselClick();
    void UndoselClick();
    void RedoselClick();
    void mouseinputClick();
    void aboutClick();

    // The caption is the file name followed by "-KANOKPAD". The taskbar shows the window's own
    // title, so there is no separate application title to keep in step.
    void showtitle();

    // ---- what the mouse palette asks of this window ----
    const TCanvas& glyphsheet() const override { return memo->picture.Canvas(); }
    void documentkeydown(TKey& key, TShiftState shift) override { memo->keydown(key, shift); }
    // Under the window's left edge, halfway down its text.
    TPoint paletteplace() const override;
    void takekeyboard() override { form->Activate(); }

    // ---- typing and dropping ----
    // Whatever way a character was typed (the desktop's keyboard layout, an input method), it
    // reaches the engine as TIS-620 bytes, one at a time, so the mark composition applies to
    // all.
    void typebytes(const std::string& bytes);
    // The caret placed at a client point as a press of the button places it, then the text
    // pasted there (the X selection, a drop).
    void pasteatpoint(const std::string& text, TMouseButton button, TShiftState shift, int x,
                      int y);

    // ---- File menu (Exit above) ----
    void newfileselClick();
    void OpenfileselClick();
    void savefileselClick();
    void SavefileAsselClick();
    // True when the document should be saved before it is replaced or closed.
    bool asksavefile();
    // The window's close: false keeps it open (only after a save that the user asked for
    // failed).
    bool FormClose();
    // What Open does with a chosen name; also for a file named on the command line.
    void openfile(const std::string& name);
    // A file dropped on the window opens as Open opens it, after the save question.
    void filedropped(const std::string& name);

    // ---- Open Recent, and the window's place between runs ----
    void recentoptClick();
    void openrecent(const std::string& name);
    // The window takes the size and place it had when the last run closed it, if one did.
    void restoreplacement() { form->RestorePlacement(); }
    // ---- changes made by other programs ----
    // What the document's file (diskname) was when it was loaded or last saved; none for a
    // document that has no file yet.
    std::optional<TFileStamp> diskstamp;
    std::string diskname;
    // When the file has changed on disk since, asks whether to load it again; once per change
    // that the user declined. Runs when the window is activated.
    void checkdiskfile();
    // Shows the window (the program entry, once it is set up).
    void Show() { form->Show(); }

    // ---- the recovery journal ----
    // Keeps the document's unsaved state on disk; set by the program entry (tests have none).
    documentjournal* journal = nullptr;
    // The text a journal gave back, under its file name, modified, titled as after Open.
    void recoverdocument(const TJournalInfo& info, TStringList& text);

    // ---- Edit, Search and Font menus ----
    // Enables Cut, Copy, Paste, Delete, Undo and Redo as they can act now, and shows the line
    // count.
    void editoptClick();
    void SelectAllClick();
    void searchesClick();
    // The Find and Replace window, made on first use; a one-line selection becomes its query.
    void FindReplaceselClick();
    Tffind* findwindow() const { return ffind.get(); }
    // Sets the Font menu's check marks from the window font and the size.
    void fontoptClick();
    void FixedsysClick();
    void CouriernewClick();
    void smallfontClick();
    void LargeFontClick();

    // ---- Dictionary menu and the Wordlist command ----
    void dicchange();
    void DictionaryClick();
    void OpendicselClick();
    void AppenddicselClick();
    void SavedicasselClick();
    void InsertCursorlineClick();
    void DeleteCursorlineClick();
    void WordlistClick();
    // True when the dictionary should be saved before it is replaced or the window closes.
    bool asksavedic();
    // The Thai word list that comes with the program; empty when there is none.
    std::string shippeddictionary() const;
    // The Thai words that Whole words and a screen reader go by: the segmentation with the
    // loaded dictionary, or with the one that ships with the program while none is loaded.
    // Made when first asked for, and again after the dictionary changes.
    const wordbreaker& wordsplitter();

    // ---- TWindow: what the engine uses of this window beside the text surface ----
    TSurface& Surface() override;
    std::string Caption() const override;
    void SetCaption(const std::string& caption) override;
    void ProcessMessages() override;
    TClipboard& Clipboard() override { return form->Clipboard(); }
    void Beep() override { form->Beep(); }
    TPrinter& Printer() override { return form->Printer(); }
    void ShowWarning(const std::string& text) override;

    // ---- printing ----
    // The job and its output are named after the document's file.
    void nameprintjob();
    std::unique_ptr<TPrintDialog> PrintDialog;
    // When set, warnings go here instead of a box: nobody is at a window printing from the
    // command line.
    std::function<void(const std::string&)> onwarning;

  private:
    // Entries of the menu bar's description, and where they go once the window has made them.
    struct menubinding {
        TMenuItem** item;
        TMenu** menu;
        void (Divizevav::*click)();
    };
    menuentry entry(const char* name, const char* caption, TMenuItem*& item,
                    void (Divizevav::*click)() = nullptr, TKey key = 0, TShiftState shift = {});
    menuentry dropdown(const char* name, const char* caption, TMenu*& menu,
                       void (Divizevav::*click)(), std::vector<menuentry> items, TKey key = 0,
                       TShiftState shift = {});
    menubar describemenus();
    void bindmenus();
    std::vector<menubinding> bindings;
    // A document opened or saved goes to the top of the recent lists.
    void remember(const std::string& name);
    // Runs a clipboard or undo operation of the engine; a text too large for memory stops it
    // there.
    void clipboardcommand(void (tm::*operation)());
    bool offersave();
    // Runs a step of a command: false when it failed, after the error box has said why.
    bool reported(const std::function<void()>& step);
    // The Save As dialog for the documents of one filter, proposing name.
    std::optional<std::string> savedialog(const char* title, int filterindex,
                                          const std::string& name);
    // False when the file is UTF-8 with characters that TIS-620 lacks and the user declines.
    bool acceptloss(const std::string& name, const TTextKind& kind);
    bool savefile();
    bool saveas();
    // False when the file changed on disk since it was loaded or saved and the user does not
    // want it overwritten.
    bool overwriteok();
    void stampdiskfile();
    // The document's changes are saved or given up: its journal goes.
    void dropjournal();
    // ---- the document's load in the background ----
    std::unique_ptr<TTimer> loadtimer;
    void pumpload();
    std::optional<TFileStamp> declinedstamp; // the disk's change that the user chose not to load
    bool checkingdisk = false;
    // ---- dictionary ----
    bool offersavedic();
    bool savedicas();
    std::optional<std::string> opendicdialog(const char* title);
    // Reads a word list aside and hands it to take: a file that cannot be read, or that memory
    // cannot hold, leaves the entries as they were. False when the error was shown.
    bool readdic(const std::string& name, const std::function<void(TStringList&)>& take);
    void setmenusenabled(bool on);
    bool checking = false; // the word-list pass runs

    std::unique_ptr<wordbreaker> splitter; // wordsplitter's, dropped when the dictionary changes
    std::unique_ptr<TStringList> shippedwords; // the shipped list, read once
    // Last, so that it goes before the engine it works on. Only the file that shows it needs
    // to know it.
    struct closefind {
        void operator()(Tffind* window) const;
    };
    std::unique_ptr<Tffind, closefind> ffind;
};

} // namespace kanokpad
