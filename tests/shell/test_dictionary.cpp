// The Dictionary menu and the Wordlist command on the real window with scripted dialogs: the
// count and greyed entries, case, repeated and unsorted files, blank lines, Append renaming
// the dictionary, the questions before replacing and closing, and the pass with its menus.
#include "tests/engine/tempfiles.h"
#include "tests/engine/thaitext.h"
#include "tests/shell/windowfixture.h"
#include <QAction>
#include <QCoreApplication>
#include <QFileInfo>
#include <QMenu>

namespace kanokpad {
namespace {

using strings = std::vector<std::string>;
using testing::readfile;
using testing::tis;
using testing::writefile;

// The helpers set the document directly but load dictionaries through the real Open command, so
// entries reach a test sorted and without repeats, as a user would get them.
class dictionary : public windowtest {
  protected:
    strings entries() const { return linesof(window.diclist); }
    // The document's lines, with the caret at the start of one of them.
    void document(std::initializer_list<std::string> text, int caretline = 0) {
        std::string all;
        for (const auto& s : text) all += s + "\r\n";
        window.memo->lines.SetText(all);
        // With the document unmodified, later commands and the close ask about the dictionary
        // alone; a test that wants both questions sets the flag again itself.
        window.memo->modified = false;
        window.memo->setcursor(caretline, displaycol(0));
    }
    // Call this while the dictionary is unmodified: otherwise Open asks its save question first,
    // and no answer is scripted for it here.
    void opendic(const std::string& bytes, const std::string& name = "words.dic") {
        writefile(path(name), bytes);
        dialogs.choose(path(name));
        window.OpendicselClick();
        // The Open dialog used for the set-up is forgotten, so a test's expected list starts with
        // its own dialogs. The last dialog's settings stay in dialogs.lastfile.
        dialogs.shown.clear();
    }
    std::string menucount() {
        // Emitting the signal stands for the user opening the menu. The tests call this before
        // they look at which entries are enabled, so that they see the state of a freshly opened
        // menu.
        emit menu(window.Dictionary)->aboutToShow();
        return action(window.nrdiclines)->text().toStdString();
    }
};

TEST_F(dictionary, TheMenuShowsTheCountAndGreysWhatNeedsEntries) {
    EXPECT_EQ(menucount(), "0 lines");
    EXPECT_FALSE(action(window.Appenddicsel)->isEnabled());
    EXPECT_FALSE(action(window.Savedicassel)->isEnabled());
    // These entries work on an empty dictionary too; Delete then answers with a message instead of
    // being greyed.
    for (QAction* item : {action(window.Opendicsel), action(window.InsertCursorline),
                          action(window.DeleteCursorline)})
        EXPECT_TRUE(item->isEnabled());
    document({"word"});
    action(window.InsertCursorline)->trigger();
    EXPECT_EQ(menucount(), "1 lines");
    EXPECT_TRUE(action(window.Appenddicsel)->isEnabled());
    EXPECT_TRUE(action(window.Savedicassel)->isEnabled());
}

TEST_F(dictionary, InsertCursorlineAddsTheLineOnceAndBeepsEachTime) {
    document({"", "Word"});
    // Neither an empty line nor a caret beyond the text gives an entry, and both are passed over
    // without a beep or a message.
    window.InsertCursorlineClick();           // an empty line
    window.memo->setcursor(5, displaycol(0)); // below the last line
    window.InsertCursorlineClick();
    EXPECT_EQ(window.beeps, 0);
    EXPECT_FALSE(window.dicmodified);

    window.memo->setcursor(1, displaycol(0));
    window.InsertCursorlineClick();
    EXPECT_EQ(entries(), strings{"Word"});
    EXPECT_TRUE(window.dicmodified);
    // Cleared by hand so that the final check can tell that the two refused insertions leave the
    // flag alone.
    window.dicmodified = false;
    window.InsertCursorlineClick();
    document({"WORD"}); // the same entry to the dictionary
    window.InsertCursorlineClick();
    EXPECT_EQ(entries(), strings{"Word"});
    // One beep for the insertion and one for each of the two repeats. The spelling that came
    // first, "Word", stays in the list.
    EXPECT_EQ(window.beeps, 3);
    EXPECT_FALSE(window.dicmodified);
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(dictionary, DeleteCursorlineFindsTheEntryWhateverItsCase) {
    opendic("Word\r\n" + tis("กำ") + "\r\n");
    document({"wORD", "", tis("กํา")});
    window.DeleteCursorlineClick();
    EXPECT_EQ(entries(), strings{tis("กำ")});
    EXPECT_TRUE(window.dicmodified);
    EXPECT_EQ(window.beeps, 1);
    // The caret is still on "wORD", whose entry has just gone, so this second try brings the
    // message. A miss does not beep: the count stays at 1 until the Thai entry is removed.
    window.DeleteCursorlineClick();
    window.memo->setcursor(1, displaycol(0)); // an empty line, and no empty entry
    window.DeleteCursorlineClick();
    EXPECT_EQ(dialogs.shown,
              (strings{"message Cursorline was not in dic", "message Cursorline was not in dic"}));
    window.memo->setcursor(2, displaycol(0)); // SARA AM spelt in two
    window.DeleteCursorlineClick();
    EXPECT_TRUE(entries().empty());
    EXPECT_EQ(window.beeps, 2);
}

TEST_F(dictionary, ABlankLineOfAFileIsAnEntryThatDeleteCursorlineRemoves) {
    // The middle line is blank and becomes the entry "", which sorts first. Only a file brings in
    // such an entry here, as InsertCursorline ignores empty lines. The last line ends in a bare
    // line feed and counts as well.
    opendic("b\r\n\r\na\n");
    EXPECT_EQ(entries(), (strings{"", "a", "b"}));
    document({""});
    window.DeleteCursorlineClick();
    EXPECT_EQ(entries(), (strings{"a", "b"}));
    EXPECT_EQ(window.beeps, 1);
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(dictionary, OpenSortsAndDropsRepeatsAndSaveAsWritesThemInOrder) {
    const std::string file = path("unsorted.dic");
    // Six lines with three kinds of line break. The second ก is a repeat and "a" equals the
    // earlier "A", which leaves four entries.
    writefile(file, tis("ข\r\nก\nb\rA\r\nก\r\na\r\n"));
    dialogs.choose(file);
    action(window.Opendicsel)->trigger();
    EXPECT_EQ(dialogs.shown, strings{"open Open dictionary"});
    EXPECT_EQ(dialogs.lastfile.FilterIndex, 2);
    EXPECT_EQ(dialogs.lastfile.FileName, "*.dic");
    EXPECT_EQ(dialogs.lastfile.Options, TOpenOptions(ofHideReadOnly));
    EXPECT_EQ(menucount(), "4 lines");
    EXPECT_EQ(window.dicname, file);
    EXPECT_FALSE(window.dicmodified);

    // Open left the flag false, so it is raised here to show that a successful save clears it.
    window.dicmodified = true;
    dialogs.choose(path("sorted"));
    action(window.Savedicassel)->trigger();
    EXPECT_EQ(dialogs.lastfile.Title, "Save dictionary as");
    EXPECT_EQ(dialogs.lastfile.FilterIndex, 2);
    EXPECT_EQ(dialogs.lastfile.FileName, file);
    EXPECT_EQ(dialogs.lastfile.Options, TOpenOptions(ofOverwritePrompt));
    // The save dialog's default extension is the document's.
    EXPECT_EQ(window.dicname, path("sorted.txt"));
    // Thai entries come before Latin ones, "A" before "b" whatever the case, and each line ends in
    // CR LF even though the source file mixed its breaks.
    EXPECT_EQ(readfile(path("sorted.txt")), tis("ก\r\nข\r\nA\r\nb\r\n"));
    EXPECT_FALSE(window.dicmodified);
}

TEST_F(dictionary, AppendAddsTheFileAndTheDictionaryTakesItsName) {
    opendic("x\r\ny\r\n", "first.dic");
    writefile(path("second.dic"), "Y\r\nz\r\n");
    dialogs.choose(path("second.dic"));
    action(window.Appenddicsel)->trigger();
    EXPECT_EQ(dialogs.lastfile.Title, "Append dictionary");
    EXPECT_EQ(dialogs.lastfile.FilterIndex, 2);
    EXPECT_EQ(dialogs.lastfile.FileName, "*.dic");
    // "Y" is already there as "y", which keeps its spelling, so only "z" is new.
    EXPECT_EQ(entries(), (strings{"x", "y", "z"}));
    EXPECT_EQ(window.dicname, path("second.dic"));
    // The dictionary now bears the name of a file that lacks "x", so it counts as modified until
    // it is saved.
    EXPECT_TRUE(window.dicmodified);

    // Cancelling is enough here: the dialog's proposed name is all that is checked, and nothing is
    // written.
    dialogs.cancel();
    window.SavedicasselClick();
    EXPECT_EQ(dialogs.lastfile.FileName, path("second.dic"));

    // Nothing new: the dictionary stays as modified as it was.
    window.dicmodified = false;
    dialogs.choose(path("second.dic"));
    window.AppenddicselClick();
    EXPECT_FALSE(window.dicmodified);
}

TEST_F(dictionary, OpenAndAppendAskFirstWhileTheDictionaryIsModified) {
    document({"word"});
    window.InsertCursorlineClick();
    writefile(path("other.dic"), "other\r\n");
    // No: the entries go; Yes with the Save As dialog cancelled: they go too.
    dialogs.answer(TAnswer::No).choose(path("other.dic"));
    window.OpendicselClick();
    EXPECT_EQ(entries(), strings{"other"});
    // The caret is still on "word", so this adds it to the opened dictionary and makes that one
    // modified for the next question.
    window.InsertCursorlineClick();
    // The close box leads to the Save As dialog just as Yes does. The first cancel is for that
    // dialog, the second for Append's own. Append goes on after the cancelled save, as the last
    // entry of the expected list shows.
    dialogs.answer(TAnswer::None).cancel().cancel();
    window.AppenddicselClick();
    EXPECT_EQ(dialogs.shown, (strings{"confirm Save noname.dic?", "open Open dictionary",
                                      "confirm Save " + path("other.dic") + "?",
                                      "save Save dictionary as", "open Append dictionary"}));
}

// The Thai dictionary that comes with the program lies beside it in the build.
TEST_F(dictionary, TheOpenDialogStartsAtTheThaiDictionaryUntilOneIsChosen) {
    const QString shipped = QCoreApplication::applicationDirPath() + "/thai.dic";
    // The word list is optional in a build, so its absence skips the test rather than failing it.
    if (!QFileInfo(shipped).isFile()) GTEST_SKIP() << "built without the Thai dictionary";
    const std::string folder = QFileInfo(shipped).absolutePath().toStdString();
    dialogs.cancel();
    window.OpendicselClick();
    EXPECT_EQ(dialogs.lastfile.InitialDir, folder);
    dialogs.cancel();
    window.OpenfileselClick(); // the document's own dialog keeps to its folder
    EXPECT_EQ(dialogs.lastfile.InitialDir, "");

    // The dialog's settings are made before the file is chosen, so this one still starts in the
    // program's folder; only the next dictionary dialog shows the change.
    dialogs.choose(shipped.toStdString());
    window.AppenddicselClick();
    EXPECT_EQ(dialogs.lastfile.InitialDir, folder);
    EXPECT_GT(window.diclist.Count(), 40000);
    // The appended words made the dictionary modified; without this, Open would ask to save it
    // first.
    window.dicmodified = false;
    dialogs.cancel();
    window.OpendicselClick();
    // An empty folder leaves the choice to the dialog, which then opens where a file was last
    // accepted.
    EXPECT_EQ(dialogs.lastfile.InitialDir, "");
}

TEST_F(dictionary, AFileThatCannotBeReadLeavesTheEntries) {
    opendic("kept\r\n");
    dialogs.choose(path("missing.dic"));
    window.OpendicselClick();
    dialogs.choose(path("missing.dic"));
    window.AppenddicselClick();
    // Each command shows its dialog and then an error, which makes four. The check has to be an
    // ASSERT because the next line indexes the list.
    ASSERT_EQ(dialogs.shown.size(), 4u);
    EXPECT_EQ(dialogs.shown[1].rfind("error ", 0), 0u);
    EXPECT_EQ(entries(), strings{"kept"});
    // The name changes to the chosen file even though reading it failed, while the entries and the
    // modified flag stay as they were.
    EXPECT_EQ(window.dicname, path("missing.dic"));
    EXPECT_FALSE(window.dicmodified);
}

TEST_F(dictionary, ClosingAsksAboutTheDocumentFirstThenTheDictionary) {
    document({"word"});
    window.memo->modified = true;
    window.InsertCursorlineClick();
    // Answers and file names are scripted in the order of the expected questions. Both saved files
    // hold the same text, so it is the list of shown dialogs that proves the document comes first.
    dialogs.answer(TAnswer::Yes).choose(path("doc.txt"));
    dialogs.answer(TAnswer::Yes).choose(path("words.dic"));
    shell().close();
    EXPECT_EQ(dialogs.shown, (strings{"confirm Save noname.txt?", "save Save file as",
                                      "confirm Save noname.dic?", "save Save dictionary as"}));
    EXPECT_EQ(readfile(path("doc.txt")), "word\r\n");
    EXPECT_EQ(readfile(path("words.dic")), "word\r\n");
    EXPECT_FALSE(shell().isVisible());
}

// The entries exist nowhere else when the save the user asked for fails or its dialog is
// cancelled: Open and the close stop there rather than lose them.
TEST_F(dictionary, AFailedOrCancelledSaveBeforeReplacingOrClosingKeepsTheEntries) {
    document({"word"});
    window.InsertCursorlineClick();
    // The folder does not exist, so the dialog is accepted but the write fails, which adds an
    // error box.
    const std::string unwritable = path("no/such/folder.dic");
    for (bool cancel : {false, true}) {
        SCOPED_TRACE(cancel ? "cancelled" : "failed");
        dialogs.shown.clear();
        const std::optional<std::string> saveas =
            cancel ? std::nullopt : std::optional<std::string>(unwritable);
        dialogs.yesthensave(saveas);
        window.OpendicselClick();
        dialogs.yesthensave(saveas);
        shell().close();
        // Failed: question, Save As and error, twice, makes 6. Cancelled: question and Save As,
        // twice, makes 4. Neither leaves room for the Open dialog, so Open stopped before it.
        EXPECT_EQ(dialogs.shown.size(), cancel ? 4u : 6u); // twice: question, Save As (error)
        EXPECT_EQ(entries(), strings{"word"});
        EXPECT_TRUE(window.dicmodified);
        EXPECT_TRUE(shell().isVisible());
    }
}

// ---- Wordlist ----

TEST_F(dictionary, WordlistWithoutEntriesOffersOpenAndACancelEndsIt) {
    dialogs.cancel();
    action(window.Wordlist)->trigger();
    EXPECT_EQ(dialogs.shown, strings{"open Open dictionary"});
    // A pass that runs ends with a beep, so none here means that no checking took place.
    EXPECT_EQ(window.beeps, 0);
    EXPECT_TRUE(menu(window.fileopt)->menuAction()->isEnabled());
    EXPECT_TRUE(menu(window.Dictionary)->menuAction()->isEnabled());
    EXPECT_EQ(action(window.Wordlist)->text(), "&Wordlist");
}

TEST_F(dictionary, WordlistSelectsTheFirstUnknownWordWithTheMenusOff) {
    opendic(tis("ไป\r\nมา\r\n"));
    document({tis("ไปมา"), tis("มา ไปกขค")});
    strings during;
    // The hook runs while the pass lets messages through, possibly more than once. Each run adds
    // four strings, and only the first four are compared below.
    window.onmessages = [&] {
        during.push_back(window.Caption());
        during.push_back(action(window.Wordlist)->text().toStdString());
        during.push_back(menu(window.fileopt)->menuAction()->isEnabled() ? "File" : "-");
        during.push_back(menu(window.Dictionary)->menuAction()->isEnabled() ? "Dictionary" : "-");
    };
    action(window.Wordlist)->trigger();
    ASSERT_GE(during.size(), 4u);
    EXPECT_EQ(strings(during.begin(), during.begin() + 4),
              (strings{"Checking line 1 of 2 - ESC to break", "&W..Stop", "-", "-"}));
    EXPECT_EQ(window.memo->selectedtext(), tis("กขค"));
    EXPECT_EQ(window.memo->curline, 1);
    // มา takes columns 0 to 2, the space ends at 3 and ไป at 5, so the three letters of กขค end at
    // 8, where the caret stands.
    EXPECT_EQ(window.memo->curcol.v, 8);
    EXPECT_EQ(window.beeps, 1);
    EXPECT_EQ(window.Caption(), "noname.txt-KANOKPAD");
    EXPECT_EQ(action(window.Wordlist)->text(), "&Wordlist");
    EXPECT_TRUE(menu(window.fileopt)->menuAction()->isEnabled());
    EXPECT_TRUE(menu(window.Dictionary)->menuAction()->isEnabled());
}

// Choosing Wordlist (then "&W..Stop") or pressing Esc while the pass runs stops it, and the
// File menu's shortcuts stay out of reach meanwhile.
TEST_F(dictionary, WordlistStopsWhenChosenAgainOrOnEsc) {
    opendic(tis("ไป\r\n"));
    // The unknown word would be selected if the pass reached its end, so a missing selection shows
    // that it was stopped.
    document({tis("ไป กขค")});
    for (int way = 0; way < 2; ++way) {
        int calls = 0;
        window.onmessages = [&] {
            ++calls;
            // If the File menu's shortcut still worked, this would bring up the Open dialog and
            // fail the check that no dialog was shown.
            QTest::keyClick(textsurface(), Qt::Key_O, Qt::ControlModifier);
            if (way == 0)
                action(window.Wordlist)->trigger();
            else
                QTest::keyClick(textsurface(), Qt::Key_Escape);
        };
        // The call returns only when the pass is over, so the hook acts from inside it; triggering
        // the command there enters it a second time, which stops the outer pass.
        window.WordlistClick();
        EXPECT_EQ(calls, 1) << way;
        EXPECT_FALSE(window.memo->selactive) << way;
        EXPECT_EQ(action(window.Wordlist)->text(), "&Wordlist");
    }
    // A stopped pass beeps once as well, and the count runs over both ways of stopping.
    EXPECT_EQ(window.beeps, 2);
    EXPECT_TRUE(dialogs.shown.empty());
}

} // namespace
} // namespace kanokpad
