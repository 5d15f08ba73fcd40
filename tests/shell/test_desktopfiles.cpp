// Files as the Linux desktop brings them: UTF-8 Thai files and the question before characters
// are lost, and files dropped onto the window.
#include "tests/engine/tempfiles.h"
#include "tests/shell/windowfixture.h"
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

namespace kanokpad {
namespace {

using strings = std::vector<std::string>;
using testing::readfile;
using testing::writefile;

class desktopfiles : public windowtest {
  protected:
    // Sends a drag over the window and, when accepted, its drop; false if it was refused.
    bool drop(const QList<QUrl>& urls) {
        QMimeData data;
        data.setUrls(urls);
        return drop(data, shell().rect().center());
    }
    // The middle of a cell of the view, in the window's coordinates.
    QPoint cell(int row, int col) {
        return textsurface()->viewport()->mapTo(&shell(), QPoint(col * 12 + 6, row * 32 + 16));
    }
    bool drop(const QMimeData& data, QPoint at) {
        EXPECT_TRUE(shell().acceptDrops());
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&shell(), &enter);
        if (!enter.isAccepted()) return false;
        QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&shell(), &dropped);
        QCoreApplication::processEvents();
        return dropped.isAccepted();
    }
};

TEST_F(desktopfiles, AUtf8FileOpensAsThaiAndSavesAsUtf8) {
    const std::string file = path("thai.txt");
    writefile(file, "สวัสดี\nครับ\n");
    dialogs.choose(file);
    window.OpenfileselClick();
    EXPECT_EQ(dialogs.shown, strings{"open Open file"});
    EXPECT_EQ(lines(), (strings{"\xCA\xC7\xD1\xCA\xB4\xD5", "\xA4\xC3\xD1\xBA"}));
    EXPECT_EQ(window.Caption(), file + "-KANOKPAD");
    window.savefileselClick();
    EXPECT_EQ(readfile(file), "สวัสดี\nครับ\n");
}

// Only Yes opens a file that would lose characters; No and the close box leave the document,
// its name and the title as they were.
TEST_F(desktopfiles, AFileThatWouldLoseCharactersOpensOnlyAfterYes) {
    const std::string keep = path("keep.txt"), lossy = path("lossy.txt");
    writefile(keep, "\xA1\r\n");
    writefile(lossy, "ก café\n😀\n");
    window.openfile(keep);
    const std::string question =
        "confirm " + lossy +
        " holds 2 characters that TIS-620 has no code for. They would be lost and become \"?\". "
        "Open it?";
    for (TAnswer declined : {TAnswer::No, TAnswer::None}) {
        dialogs.shown.clear();
        dialogs.answer(declined);
        window.openfile(lossy);
        EXPECT_EQ(dialogs.shown, strings{question});
        EXPECT_EQ(lines(), strings{"\xA1"});
        EXPECT_EQ(window.filename, keep);
        EXPECT_EQ(window.Caption(), keep + "-KANOKPAD");
    }
    dialogs.shown.clear();
    dialogs.answer(TAnswer::Yes);
    window.openfile(lossy);
    EXPECT_EQ(dialogs.shown, strings{question});
    EXPECT_EQ(lines(), (strings{"\xA1 caf?", "?"}));
    EXPECT_EQ(window.filename, lossy);
}

TEST_F(desktopfiles, OneLostCharacterIsNamedSo) {
    const std::string file = path("one.txt");
    writefile(file, "กé");
    dialogs.answer(TAnswer::Yes);
    window.openfile(file);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_NE(dialogs.shown[0].find(" holds 1 character that "), std::string::npos);
}

TEST_F(desktopfiles, ADroppedFileOpensAfterTheSaveQuestion) {
    const std::string file = path("dropped.txt");
    writefile(file, "\xA1\xD2\r\n");
    window.memo->lines.Put(0, "changed");
    dialogs.answer(TAnswer::No);
    EXPECT_TRUE(drop({QUrl::fromLocalFile(QString::fromStdString(file)),
                      QUrl::fromLocalFile(QString::fromStdString(path("second.txt")))}));
    EXPECT_EQ(dialogs.shown, strings{"confirm Save noname.txt?"});
    EXPECT_EQ(lines(), strings{"\xA1\xD2"});
    EXPECT_EQ(window.filename, file);
    EXPECT_FALSE(window.memo->modified);
}

// A failed save the user asked for keeps the document, as before Open.
TEST_F(desktopfiles, ADropWaitsForAFailedSave) {
    const std::string file = path("dropped.txt");
    writefile(file, "new\r\n");
    window.memo->lines.Put(0, "changed");
    dialogs.answer(TAnswer::Yes).choose(path("missing/folder/x.txt"));
    EXPECT_TRUE(drop({QUrl::fromLocalFile(QString::fromStdString(file))}));
    ASSERT_EQ(dialogs.shown.size(), 3u);
    EXPECT_EQ(dialogs.shown[2].rfind("error ", 0), 0u);
    EXPECT_EQ(lines(), strings{"changed"});
    EXPECT_TRUE(window.memo->modified);
}

// Dropped text goes in at the cell under the pointer, as a paste there; the clipboard keeps what
// it held.
TEST_F(desktopfiles, DroppedTextIsPastedAtTheDropCell) {
    window.memo->lines.Put(0, "ab");
    window.Clipboard().SetAsText("clip");
    QMimeData unicode;
    unicode.setText(QStringLiteral("ไทย\nx"));
    EXPECT_TRUE(drop(unicode, cell(0, 1)));
    EXPECT_EQ(lines(), (strings{"a\xE4\xB7\xC2", "xb"}));
    EXPECT_EQ(std::make_pair(window.memo->curline, window.memo->curcol.v), std::make_pair(0, 1));
    QMimeData raw; // from another KANOKPAD window: the bytes as they are
    raw.setData("application/x-kanokpad-tis620", QByteArray("\x80\xA1", 2));
    raw.setText(QStringLiteral("?"));
    EXPECT_TRUE(drop(raw, cell(1, 4)));
    EXPECT_EQ(lines(), (strings{"a\xE4\xB7\xC2", "xb  \x80\xA1 "}));
    EXPECT_EQ(window.Clipboard().AsText(), "clip");
    EXPECT_TRUE(dialogs.shown.empty());
}

// A link from a browser is no file to open: it goes in as its text.
TEST_F(desktopfiles, OnlyLocalFilesAreOpened) {
    QMimeData link;
    link.setUrls({QUrl("https://example.org/a.txt")});
    EXPECT_TRUE(drop(link, cell(0, 0)));
    EXPECT_EQ(lines(), strings{"https://example.org/a.txt "});
    drop({}); // no link at all: nothing to open or to paste
    EXPECT_EQ(lines(), strings{"https://example.org/a.txt "});
    EXPECT_EQ(window.filename, "noname.txt");
    EXPECT_TRUE(dialogs.shown.empty());
}

} // namespace
} // namespace kanokpad
