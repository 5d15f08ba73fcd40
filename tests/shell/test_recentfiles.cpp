// The lists of recent documents: KANOKPAD's own, newest first and ten long, and the desktop's
// XBEL file, where only KANOKPAD's part of one entry changes.
#include "platform/qt/recentfiles.h"
#include "tests/engine/tempfiles.h"
#include "tests/shell/windowfixture.h"
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QTextStream>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sys/stat.h>

namespace kanokpad {
namespace {

using names = std::vector<std::string>;

using testing::readfile;
using testing::writefile;

// Each test gets a fresh temporary directory with KANOKPAD's own list and the desktop's list at
// separate paths below it. The fixture makes neither subdirectory, so a test that starts with add
// relies on recentfiles to create them. Results are checked through list() for the own list and by
// reading the desktop's file back from disk.
class recent : public ::testing::Test {
  protected:
    std::string path(const char* name) const { return dir.filePath(name).toStdString(); }
    // Parsed without namespace processing, so prefixed names such as "bookmark:applications" are
    // matched literally and xmlns declarations read as plain attributes. A file that fails to
    // parse fails the test here, and the lookups that follow find null elements.
    QDomDocument xbel() const {
        QDomDocument doc;
        EXPECT_TRUE(doc.setContent(QByteArray::fromStdString(readfile(desktop))));
        return doc;
    }
    // The bookmark of a file, serialised, or "" when there is none.
    QString bookmark(const QString& href) const {
        QDomDocument doc = xbel();
        for (QDomElement b = doc.documentElement().firstChildElement("bookmark"); !b.isNull();
             b = b.nextSiblingElement("bookmark")) {
            // The comparison is exact, so callers pass the address percent-encoded, just as it
            // stands in the file.
            if (b.attribute("href") != href) continue;
            QString out;
            QTextStream stream(&out);
            b.save(stream, 0);
            return out;
        }
        return {};
    }
    // The order of these members matters: path() reads dir while own and desktop are initialised,
    // and files needs both paths. Destruction runs the other way, so files is gone before the
    // directory is removed.
    QTemporaryDir dir;
    std::string own = path("config/kanokpad/recent"), desktop = path("data/recently-used.xbel");
    recentfiles files{own, desktop};
};

TEST_F(recent, NewestFirstWithoutRepeatsAndTenAtMost) {
    EXPECT_EQ(files.list(), names{});
    files.add("/a");
    files.add("/b");
    // Adding a known name again moves it to the front instead of listing it twice.
    files.add("/a");
    EXPECT_EQ(files.list(), (names{"/a", "/b"}));
    // With /a and /b that makes 14 different names; the ten newest, /11 down to /2, stay, and /1,
    // /0, /b and /a drop off.
    for (int i = 0; i < 12; ++i) files.add("/" + std::to_string(i));
    EXPECT_EQ(files.list(), (names{"/11", "/10", "/9", "/8", "/7", "/6", "/5", "/4", "/3", "/2"}));
}

// File names are bytes, and a TIS-620 name is no UTF-8; a line break may be part of one too.
TEST_F(recent, NamesKeepTheirBytes) {
    const std::string thai = "/doc/\xA1\xD2 50%.txt", odd = "/doc/two\nlines";
    files.add(thai);
    files.add(odd);
    EXPECT_EQ(files.list(), (names{odd, thai}));
    // Each byte outside plain ASCII is escaped by its own value, A1 and D2 here, with no
    // conversion to UTF-8 first; the space becomes %20 and the name's own percent sign %25.
    EXPECT_NE(bookmark("file:///doc/%A1%D2%2050%25.txt"), "");
}

TEST_F(recent, TheDesktopListIsNewAndPrivate) {
    files.add("/doc/a.txt");
    // A missing level gives a null element, whose attributes are empty, so a wrong structure shows
    // up as failed comparisons below and not as a crash.
    QDomElement app = xbel()
                          .documentElement()
                          .firstChildElement("bookmark")
                          .firstChildElement("info")
                          .firstChildElement("metadata")
                          .firstChildElement("bookmark:applications")
                          .firstChildElement("bookmark:application");
    EXPECT_EQ(app.attribute("name"), "kanokpad");
    EXPECT_EQ(app.attribute("exec"), "'kanokpad %u'");
    EXPECT_EQ(app.attribute("count"), "1");
    // A second add of the same file raises the count inside its existing entry.
    files.add("/doc/a.txt");
    EXPECT_NE(bookmark("file:///doc/a.txt").indexOf("count=\"2\""), -1);
    EXPECT_NE(xbel().documentElement().attribute("xmlns:mime"), "");
    struct stat st {};
    ASSERT_EQ(stat(desktop.c_str(), &st), 0);
    // The mask drops the file type bits and leaves the permissions: read and write for the owner,
    // nothing for anyone else.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// Another program's entries stay as they were; a file both use gets KANOKPAD beside it.
TEST_F(recent, OtherProgramsEntriesStay) {
    // The first entry belongs to another program alone; the second is for the file that is added
    // below, so it must gain an application without losing the one it has.
    const char* theirs =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<xbel version=\"1.0\" "
        "xmlns:bookmark=\"http://www.freedesktop.org/standards/desktop-bookmarks\" "
        "xmlns:mime=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
        "<bookmark href=\"file:///photo.png\" added=\"2024-01-01T00:00:00Z\" "
        "modified=\"2024-01-01T00:00:00Z\" visited=\"2024-01-01T00:00:00Z\">"
        "<info><metadata owner=\"http://freedesktop.org\"><mime:mime-type type=\"image/png\"/>"
        "<bookmark:groups><bookmark:group>Graphics</bookmark:group></bookmark:groups>"
        "<bookmark:applications><bookmark:application name=\"viewer\" exec=\"'viewer %u'\" "
        "modified=\"2024-01-01T00:00:00Z\" count=\"3\"/></bookmark:applications>"
        "</metadata></info></bookmark>\n"
        "<bookmark href=\"file:///doc/shared.txt\" added=\"2024-01-01T00:00:00Z\" "
        "modified=\"2024-01-01T00:00:00Z\" visited=\"2024-01-01T00:00:00Z\">"
        "<info><metadata owner=\"http://freedesktop.org\"><mime:mime-type type=\"text/plain\"/>"
        "<bookmark:applications><bookmark:application name=\"writer\" exec=\"'writer %u'\" "
        "modified=\"2024-01-01T00:00:00Z\" count=\"1\"/></bookmark:applications>"
        "</metadata></info></bookmark>\n</xbel>\n";
    QDir().mkpath(dir.filePath("data"));
    std::ofstream(desktop, std::ios::binary) << theirs;
    // Taken before the add through the same parser and serialiser as afterwards, so any difference
    // comes from a change to the entry itself.
    const QString photo = bookmark("file:///photo.png");
    files.add("/doc/shared.txt");
    EXPECT_EQ(bookmark("file:///photo.png"), photo);
    const QString shared = bookmark("file:///doc/shared.txt");
    EXPECT_NE(shared.indexOf("name=\"writer\""), -1);
    EXPECT_NE(shared.indexOf("name=\"kanokpad\""), -1);
    EXPECT_NE(shared.indexOf("added=\"2024-01-01T00:00:00Z\""), -1);
    // The entry already has a type, so no second one may be written beside it.
    EXPECT_EQ(shared.count("<mime:mime-type"), 1);
}

TEST_F(recent, AnUnreadableDesktopListIsLeftAlone) {
    QDir().mkpath(dir.filePath("data"));
    // Cut off inside a tag, so it cannot be parsed. The add must leave these bytes as they are and
    // still record the name in KANOKPAD's own list.
    std::ofstream(desktop, std::ios::binary) << "<xbel><bookmark";
    files.add("/doc/a.txt");
    // Compared as raw bytes, because xbel() would itself fail the test on this content.
    EXPECT_EQ(readfile(desktop), "<xbel><bookmark");
    EXPECT_EQ(files.list(), names{"/doc/a.txt"});
}

// The window's File > Open Recent: what was opened and saved, newest first; a file that failed
// to open is not listed; an entry opens its file after the save question.
class recentmenu : public windowtest {
  protected:
    std::string file(const char* name, const char* bytes) {
        writefile(path(name), bytes);
        return path(name);
    }
    QStringList entries() {
        // The menu is never opened on screen, so the signal Qt sends before showing one is emitted
        // by hand, and the actions are read after its handlers have run.
        emit menu(window.recentopt)->aboutToShow();
        QStringList out;
        for (QAction* a : menu(window.recentopt)->actions())
            out << a->text() + (a->isEnabled() ? "" : " (off)");
        return out;
    }
};

TEST_F(recentmenu, OpenedAndSavedNewestFirst) {
    // An empty list still shows one entry, disabled so that it cannot be chosen.
    EXPECT_EQ(entries(), QStringList{"No documents yet (off)"});
    const std::string a = file("a&b.txt", "a\r\n"), saved = path("b.txt");
    window.openfile(a);
    window.openfile(path("missing.txt"));
    dialogs.choose(saved);
    window.SavefileAsselClick();
    // The saved file comes before the opened one, and the missing file is absent. In a menu text a
    // single & marks the shortcut letter, so the one in a&b.txt must be doubled to be shown.
    EXPECT_EQ(entries(), (QStringList{"&1 " + QString::fromStdString(saved),
                                      "&2 " + QString::fromStdString(a).replace("&", "&&")}));
    // An unsaved change, so that opening another document has to ask first; the answer No lets it
    // be lost.
    window.memo->lines.Put(0, "changed");
    dialogs.answer(TAnswer::No);
    // Index 1 is the second entry, a&b.txt, as filled in by the entries() call above.
    menu(window.recentopt)->actions().at(1)->trigger();
    EXPECT_EQ(window.filename, a);
    EXPECT_EQ(window.memo->lines[0], "a");
    ASSERT_EQ(dialogs.shown.size(), 3u);
    EXPECT_EQ(dialogs.shown[0].rfind("error ", 0), 0u); // the missing file
    EXPECT_EQ(dialogs.shown[2], "confirm Save " + saved + "?");
    EXPECT_TRUE(dialogs.scriptused());
}

} // namespace
} // namespace kanokpad
