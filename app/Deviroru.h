// The main window: menu bar, text surface and the engine behind it.
#pragma once
#include "engine/thaimemo.h"
#include "palette/palettehost.h"
#include "platform/qt/clipboard.h"
#include "platform/qt/dialogs.h"
#include "platform/qt/fonts.h"
#include "platform/qt/menuitem.h"
#include "platform/qt/printer.h"
#include "platform/qt/recentfiles.h"
#include "text/filestamp.h"
#include "text/journal.h"
#include "text/stringlist.h"
#include <QMainWindow>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QInputMethodEvent;

namespace kanokpad {

class accessreporter;
class wordbreaker;
class journalkeeper;
class surface;
class TFmouse;
class Tfabout;
class Tffind;

// The folder of the Thai dictionary that comes with the program; empty when there is none.
std::string thaidicfolder();

class Divizevav : public QMainWindow, public TWindow, public palettehost {
    Q_OBJECT
  public:
    explicit Divizevav(QWidget* parent = nullptr);
    ~Divizevav() override;

    // ---- fields, in their defined order ----
    std::string filename;
    std::string dicname;
    bool dicmodified = false;
    TStringList diclist;
    std::unique_ptr<tm> memo;
    // Tells assistive technology what changes in the document.
    std::unique_ptr<accessreporter> reporter;

    // ---- components: the file dialogs, as the document and dictionary commands share them ----
    TFileDialog OpenDialog, SaveDialog;
    // The toolkit's dialogs and message boxes; tests put scripted answers in their place.
    TDialogs* dialogs = &toolkitdialogs;

    // ---- the program's other windows, made after this one by the program entry ----
    TFmouse* Fmouse = nullptr;
    Tfabout* fabout = nullptr;

    // ---- menu bar ----
    qtmenu* fileopt;
    qtmenuitem *newfilesel, *Openfilesel, *savefilesel, *SavefileAssel, *Printsel, *exitsel;
    qtmenu* recentopt; // Open Recent, after the entries above
    qtmenu* editopt;
    qtmenuitem *Cutsel, *Copysel, *Pastesel, *Deletesel, *SelectAll, *nrlines;
    qtmenuitem *Undosel, *Redosel;
    qtmenuitem* FindReplacesel;
    qtmenuitem *Mouseinput, *keyboard, *searches;
    qtmenu* Fontopt;
    qtmenuitem *Fixedsys, *Couriernew, *Smallfont, *Largefont;
    qtmenu* Dictionary;
    qtmenuitem *Opendicsel, *Appenddicsel, *Savedicassel, *InsertCursorline, *DeleteCursorline,
        *nrdiclines;
    qtmenuitem *Wordlist, *about;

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

    // Windows whose keys go through the menu bar's shortcuts too (the palettes).
    void addshortcutwindow(QWidget* window);

    // ---- what the mouse palette asks of this window ----
    const TCanvas& glyphsheet() const override { return memo->picture.Canvas(); }
    void documentkeydown(TKey& key, TShiftState shift) override { memo->keydown(key, shift); }
    // Under the window's left edge, halfway down its text.
    TPoint paletteplace() const override;
    void takekeyboard() override { activateWindow(); }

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
    void restoreplacement();
    void saveplacement();
    // ---- changes made by other programs ----
    // What the document's file (diskname) was when it was loaded or last saved; none for a
    // document that has no file yet.
    std::optional<TFileStamp> diskstamp;
    std::string diskname;
    // When the file has changed on disk since, asks whether to load it again; once per change
    // that the user declined. Runs when the window is activated.
    void checkdiskfile();

    // ---- the recovery journal ----
    // Keeps the document's unsaved state on disk; set by the program entry (tests have none).
    journalkeeper* journal = nullptr;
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
    TClipboard& Clipboard() override { return clipboard; }
    void Beep() override;
    TPrinter& Printer() override { return printer; }
    void ShowWarning(const std::string& text) override;

    // ---- printing ----
    qtprinter printer;
    // The job and its output are named after the document's file.
    void nameprintjob();
    std::unique_ptr<TPrintDialog> PrintDialog;
    // When set, warnings go here instead of a box: nobody is at a window printing from the
    // command line.
    std::function<void(const std::string&)> onwarning;

    surface* textsurface() const { return surf; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    struct menushortcut {
        int key;     // Qt::Key_F2, or 0 for a Ctrl+letter
        char letter; // 'A'..'Z' for Ctrl+letter
        bool shift;  // Ctrl+Shift+letter
        QMenu* menu; // the drop-down that holds the item, or null
        QAction* item;
    };
    void buildmenus();
    // A document opened or saved goes to the top of the recent lists.
    void remember(const std::string& name);
    // Runs a clipboard or undo operation of the engine; a text too large for memory stops it
    // there.
    void clipboardcommand(void (tm::*operation)());
    void surfacekeypress(QKeyEvent* event);
    void surfacekeyrelease(QKeyEvent* event);
    void surfacemouse(QMouseEvent* event);
    // ---- the X selection ----
    // After the events of each turn of the event loop: a selection that changed is offered,
    // one that ended is given up.
    void offerprimary();
    // The middle button places the caret as any press does, then pastes the selection there.
    void pasteprimary(TShiftState shift, int x, int y);
    // The caret placed at a client point as a press of the button places it, then the text
    // pasted there (the X selection, a drop).
    void pasteatpoint(const std::string& text, TMouseButton button, TShiftState shift, int x,
                      int y);
    // ---- typing ----
    void bindtyping();
    void bindeditcommands();
    void typebytes(const std::string& bytes);
    void surfaceinputmethod(QInputMethodEvent* event);
    QVariant surfaceinputquery(Qt::InputMethodQuery query) const;
    // An entry of menu, or of the bar itself without one.
    qtmenuitem* additem(QMenu* menu, const char* name, const char* caption,
                        const char* shortcut = "");
    // A drop-down on the bar, or within the menu within.
    qtmenu* addmenu(const char* name, const char* caption, QMenu* within = nullptr);
    void bindshortcut(QAction* item, QMenu* menu, int key, char letter, bool shift = false);
    const menushortcut* findshortcut(const QKeyEvent* event) const;
    void runshortcut(const menushortcut& s);
    bool isshortcutwindow(const QWidget* window) const;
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
    QTimer loadtimer;
    void pumpload();
    std::optional<TFileStamp> declinedstamp; // the disk's change that the user chose not to load
    bool checkingdisk = false;
    // ---- dictionary ----
    void binddictionary();
    bool offersavedic();
    bool savedicas();
    std::optional<std::string> opendicdialog(const char* title);
    // Reads a word list aside and hands it to take: a file that cannot be read, or that memory
    // cannot hold, leaves the entries as they were. False when the error was shown.
    bool readdic(const std::string& name, const std::function<void(TStringList&)>& take);
    void setmenusenabled(bool on);
    bool checking = false; // the word-list pass runs
    // The first size and place are the outer ones, frame included.
    void placeouter(QSize frame);
    bool framefitted = false;

    surface* surf;
    qtfontrenderer fonts;
    qtclipboard clipboard;
    recentfiles recent;
    qtclipboard primary{QClipboard::Selection};
    struct selectionstate {
        bool active;
        textoffset anchor, end;
        bool operator==(const selectionstate&) const = default;
    } offered{false, {}, {}};
    std::vector<menushortcut> shortcuts;
    std::vector<QWidget*> shortcutwindows;
    qtdialogs toolkitdialogs{this};
    std::string caption;
    std::unique_ptr<wordbreaker> splitter; // wordsplitter's, dropped when the dictionary changes
    std::unique_ptr<TStringList> shippedwords; // the shipped list, read once
    // Last, so that it goes before the engine it works on.
    std::unique_ptr<Tffind> ffind;
};

} // namespace kanokpad
