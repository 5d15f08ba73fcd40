// The File menu on the real window with scripted dialogs: the question, the dialogs' settings,
// the title after each command, and what a failed open or save leaves behind.
#include "tests/engine/tempfiles.h"
#include "tests/shell/windowfixture.h"
#include <QApplication>
#include <QDir>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>

namespace kanokpad {
namespace {

using strings = std::vector<std::string>;

const char* const filter = "Textfiles|*.txt|Dictionaries|*.dic|Documents|*.doc|All files|*.*";

using testing::readfile;
using testing::writefile;

bool exists(const std::string& path) {
    return std::ifstream(path).good();
}

class filecommands : public windowtest {
  protected:
    void modify() { window.memo->lines.Put(0, "changed"); }
    std::string title() const { return window.Caption(); }
    // Opens a file through the Open command, as if chosen in its dialog.
    void open(const std::string& file) {
        dialogs.choose(file);
        window.OpenfileselClick();
        dialogs.shown.clear();
    }
};

TEST_F(filecommands, NothingIsAskedWhileTheDocumentIsUnmodified) {
    window.newfileselClick();
    dialogs.cancel();
    window.OpenfileselClick();
    EXPECT_EQ(dialogs.shown, strings{"open Open file"});
    EXPECT_EQ(title(), "noname.txt-KANOKPAD");
}

// New on a modified document: only No discards without the Save As dialog; Yes and the close
// box lead to it, and New goes on only once that dialog has saved: cancelled, nothing is lost.
TEST_F(filecommands, NewAsksFirstAndGoesOnOnlyOnceSavedOrDeclined) {
    struct row {
        TAnswer answer;
        std::optional<std::string> saveas; // what the Save As dialog returns, if it comes
        strings shown;
    };
    const std::string saved = path("kept.txt");
    const row rows[] = {
        {TAnswer::No, {}, {"confirm Save noname.txt?"}},
        {TAnswer::Yes, std::nullopt, {"confirm Save noname.txt?", "save Save file as"}},
        {TAnswer::None, std::nullopt, {"confirm Save noname.txt?", "save Save file as"}},
        {TAnswer::Yes, saved, {"confirm Save noname.txt?", "save Save file as"}},
    };
    for (const row& r : rows) {
        const bool cancelled = r.shown.size() > 1 && !r.saveas;
        SCOPED_TRACE(r.shown.size() == 1 ? "No" : r.saveas ? "saved" : "cancelled");
        window.newfileselClick();
        dialogs.shown.clear();
        modify();
        dialogs.answer(r.answer);
        if (r.shown.size() > 1) r.saveas ? dialogs.choose(*r.saveas) : dialogs.cancel();
        window.newfileselClick();
        EXPECT_EQ(dialogs.shown, r.shown);
        EXPECT_EQ(lines(), cancelled ? strings{"changed"} : strings{""});
        EXPECT_EQ(window.memo->modified, cancelled);
        EXPECT_EQ(window.filename, "noname.txt");
        EXPECT_EQ(title(), "noname.txt-KANOKPAD");
        if (cancelled) {
            dialogs.answer(TAnswer::No);
            window.newfileselClick();
        }
    }
    EXPECT_EQ(readfile(saved), "changed\r\n");
}

TEST_F(filecommands, OpenReadsTheChosenFileAndShowsItsPath) {
    const std::string file = path("poem.txt");
    writefile(file, "\xA1\xE8\xA2\nline two\r\n");
    modify();
    dialogs.answer(TAnswer::No).choose(file);
    window.OpenfileselClick();
    EXPECT_EQ(dialogs.shown, (strings{"confirm Save noname.txt?", "open Open file"}));
    EXPECT_EQ(dialogs.lastfile.Title, "Open file");
    EXPECT_EQ(dialogs.lastfile.Filter, filter);
    EXPECT_EQ(dialogs.lastfile.FilterIndex, 1);
    EXPECT_EQ(dialogs.lastfile.FileName, "*.txt");
    EXPECT_EQ(dialogs.lastfile.Options, TOpenOptions(ofHideReadOnly));
    EXPECT_EQ(lines(), (strings{"\xA1\xE8\xA2", "line two"}));
    EXPECT_FALSE(window.memo->modified);
    EXPECT_EQ(window.filename, file);
    EXPECT_EQ(title(), file + "-KANOKPAD");
}

TEST_F(filecommands, CancelledOpenChangesNothing) {
    const std::string file = path("a.txt");
    writefile(file, "first\r\n");
    open(file);
    modify();
    dialogs.answer(TAnswer::No).cancel();
    window.OpenfileselClick();
    EXPECT_EQ(lines(), strings{"changed"});
    EXPECT_TRUE(window.memo->modified);
    EXPECT_EQ(title(), file + "-KANOKPAD");
}

TEST_F(filecommands, SaveRightAfterStartWritesNonameIntoTheCurrentFolder) {
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    window.savefileselClick();
    QDir::setCurrent(before);
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(readfile(path("noname.txt")), "\r\n");
    EXPECT_EQ(title(), "noname.txt-KANOKPAD");
}

TEST_F(filecommands, SaveAsProposesTheCurrentNameAndAddsTheDefaultExtension) {
    const std::string file = path("old.txt");
    writefile(file, "text\n");
    open(file);
    modify();
    dialogs.choose(path("letter"));
    window.SavefileAsselClick();
    EXPECT_EQ(dialogs.shown, strings{"save Save file as"});
    EXPECT_EQ(dialogs.lastfile.Title, "Save file as");
    EXPECT_EQ(dialogs.lastfile.Filter, filter);
    EXPECT_EQ(dialogs.lastfile.FilterIndex, 1);
    EXPECT_EQ(dialogs.lastfile.FileName, file);
    EXPECT_EQ(dialogs.lastfile.DefaultExt, "txt");
    EXPECT_EQ(dialogs.lastfile.Options, TOpenOptions(ofOverwritePrompt));
    EXPECT_EQ(readfile(path("letter.txt")), "changed\n");
    EXPECT_EQ(readfile(file), "text\n");
    EXPECT_FALSE(window.memo->modified);
    EXPECT_EQ(title(), path("letter.txt") + "-KANOKPAD");
}

TEST_F(filecommands, CancelledSaveAsChangesNothing) {
    modify();
    dialogs.cancel();
    window.SavefileAsselClick();
    EXPECT_TRUE(window.memo->modified);
    EXPECT_EQ(window.filename, "noname.txt");
    EXPECT_EQ(title(), "noname.txt-KANOKPAD");
}

// The error box shows the system's text; the name and the title are already the new ones.
TEST_F(filecommands, FailedOpenLeavesAnEmptyDocumentUnderTheChosenName) {
    const std::string missing = path("missing.txt");
    modify();
    dialogs.answer(TAnswer::No).choose(missing);
    window.OpenfileselClick();
    ASSERT_EQ(dialogs.shown.size(), 3u);
    EXPECT_NE(dialogs.shown[2].find(std::strerror(ENOENT)), std::string::npos) << dialogs.shown[2];
    EXPECT_NE(dialogs.shown[2].find(missing), std::string::npos) << dialogs.shown[2];
    EXPECT_EQ(lines(), strings{""});
    EXPECT_FALSE(window.memo->modified);
    EXPECT_EQ(title(), missing + "-KANOKPAD");
}

TEST_F(filecommands, FailedSaveKeepsTheDocumentModifiedUnderTheNewName) {
    const std::string unwritable = path("no/such/folder.txt");
    modify();
    dialogs.choose(unwritable);
    window.SavefileAsselClick();
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[1].rfind("error ", 0), 0u);
    EXPECT_TRUE(window.memo->modified);
    EXPECT_EQ(lines(), strings{"changed"});
    EXPECT_EQ(title(), unwritable + "-KANOKPAD");
}

// When the save that the question led to fails or its dialog is cancelled, the changes exist
// nowhere else: New, Open and the close stop there instead of discarding them.
TEST_F(filecommands, AFailedOrCancelledSaveBeforeReplacingOrClosingKeepsTheDocument) {
    const std::string unwritable = path("no/such/folder.txt");
    modify();
    for (bool cancel : {false, true}) {
        SCOPED_TRACE(cancel ? "cancelled" : "failed");
        dialogs.shown.clear();
        const std::optional<std::string> saveas =
            cancel ? std::nullopt : std::optional<std::string>(unwritable);
        dialogs.yesthensave(saveas);
        window.newfileselClick();
        dialogs.yesthensave(saveas);
        window.OpenfileselClick();
        dialogs.yesthensave(saveas);
        window.exitselClick();
        // three times: question, Save As (and the error)
        EXPECT_EQ(dialogs.shown.size(), cancel ? 6u : 9u);
        EXPECT_EQ(std::count(dialogs.shown.begin(), dialogs.shown.end(), "open Open file"), 0);
        EXPECT_EQ(lines(), strings{"changed"});
        EXPECT_TRUE(window.memo->modified);
        EXPECT_TRUE(shell().isVisible());
    }
}

// Another program's change is written over only after a Yes; a file deleted meanwhile is
// simply written again.
TEST_F(filecommands, SaveAsksBeforeOverwritingAnotherProgramsChange) {
    const std::string file = path("doc.txt");
    const std::string question =
        "confirm " + file + " was changed by another program. Overwrite it?";
    writefile(file, "mine\r\n");
    open(file);
    modify();
    writefile(file, "theirs\r\n");
    dialogs.answer(TAnswer::No);
    window.savefileselClick();
    EXPECT_EQ(dialogs.shown, strings{question});
    EXPECT_EQ(readfile(file), "theirs\r\n");
    EXPECT_TRUE(window.memo->modified);
    dialogs.answer(TAnswer::Yes);
    window.savefileselClick();
    EXPECT_EQ(readfile(file), "changed\r\n");
    EXPECT_FALSE(window.memo->modified);

    std::remove(file.c_str());
    modify();
    window.savefileselClick();
    EXPECT_EQ(dialogs.shown, (strings{question, question}));
    EXPECT_EQ(readfile(file), "changed\r\n");
}

// When the window is activated: a changed file is offered once per change, with a warning when
// there are unsaved changes; Yes loads it.
TEST_F(filecommands, AChangedFileIsOfferedToLoadAgainOnce) {
    const std::string file = path("doc.txt");
    const std::string question =
        "confirm " + file + " was changed by another program. Load it again?";
    writefile(file, "one\r\n");
    open(file);
    window.checkdiskfile();
    writefile(file, "two lines\r\n");
    dialogs.answer(TAnswer::No);
    window.checkdiskfile();
    window.checkdiskfile();
    EXPECT_EQ(dialogs.shown, strings{question});
    EXPECT_EQ(lines(), strings{"one"});

    // As the user comes back from another program.
    modify();
    writefile(file, "three\r\n");
    dialogs.answer(TAnswer::Yes);
    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    QApplication::setActiveWindow(&shell());
    EXPECT_TRUE(QTest::qWaitFor([&] { return dialogs.shown.size() == 2; }));
    window.checkdiskfile();
    EXPECT_EQ(dialogs.shown, (strings{question, question + " The unsaved changes would be lost."}));
    EXPECT_EQ(lines(), strings{"three"});
    EXPECT_FALSE(window.memo->modified);
}

// A journal's text comes back under its name, modified, titled as after Open, and is saved
// with its encoding and line break.
TEST_F(filecommands, ARecoveredDocumentIsModifiedUnderItsName) {
    const std::string file = path("doc.txt");
    TStringList text;
    text.SetText("one\r\ntwo\r\n");
    window.recoverdocument({file, TEncoding::tis620, "\n"}, text);
    EXPECT_EQ(title(), file + "-KANOKPAD");
    EXPECT_EQ(lines(), (strings{"one", "two"}));
    EXPECT_TRUE(window.memo->modified);
    EXPECT_FALSE(exists(file));
    window.savefileselClick();
    EXPECT_EQ(readfile(file), "one\ntwo\n");
}

TEST_F(filecommands, ExitAsksWhileModifiedAndThenCloses) {
    modify();
    dialogs.answer(TAnswer::No);
    window.exitselClick();
    EXPECT_EQ(dialogs.shown, strings{"confirm Save noname.txt?"});
    EXPECT_FALSE(shell().isVisible());
}

TEST_F(filecommands, ClosingAnUnmodifiedDocumentAsksNothing) {
    shell().close();
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_FALSE(shell().isVisible());
}

// Names are the file system's bytes: a TIS-620 name stays exact from the dialog to the file
// and reads as Thai in the title; so does a UTF-8 one.
TEST_F(filecommands, FileNamesKeepTheirBytesAndShowAsThai) {
    const std::string names[] = {"\xA1\xD2\xA1.txt", "\xE0\xB8\x81\xE0\xB8\xB2\xE0\xB8\x81.txt"};
    for (const std::string& name : names) {
        const std::string file = path(name);
        writefile(file, "x\r\n");
        open(file);
        EXPECT_EQ(lines(), strings{"x"});
        modify();
        window.savefileselClick();
        EXPECT_EQ(readfile(file), "changed\r\n");
        EXPECT_EQ(shell().windowTitle(), dir.path() + QString::fromUtf8("/กาก.txt-KANOKPAD"));
        // The toolkit cannot name a file whose name is not UTF-8, so the folder's removal
        // would miss it.
        std::remove(file.c_str());
    }
}

TEST_F(filecommands, TheMenuEntriesRunTheCommands) {
    modify();
    dialogs.answer(TAnswer::No);
    action(window.newfilesel)->trigger();
    dialogs.cancel();
    action(window.Openfilesel)->trigger();
    dialogs.cancel();
    action(window.SavefileAssel)->trigger();
    EXPECT_EQ(dialogs.shown,
              (strings{"confirm Save noname.txt?", "open Open file", "save Save file as"}));
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    QTest::keyClick(textsurface(), Qt::Key_S, Qt::ControlModifier);
    QDir::setCurrent(before);
    EXPECT_TRUE(exists(path("noname.txt")));
}

} // namespace
} // namespace kanokpad
