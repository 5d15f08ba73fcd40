// The documents opened and saved last. KANOKPAD's list holds one percent-encoded name a line;
// the desktop's is the shared XBEL file of the freedesktop.org bookmark format, of which only
// this program's entry for the file is changed: every other program's entries stay as they are.
#include "platform/qt/recentfiles.h"
#include "text/fileerror.h"
#include "text/savefile.h"
#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>
#include <fcntl.h>
#include <unistd.h>

namespace kanokpad {

namespace {
// Finds this program's entry again in touch; under another name a second entry would be added
// beside the old one.
const QString appname = QStringLiteral("kanokpad");

QString folder(QStandardPaths::StandardLocation where) {
    return QStandardPaths::writableLocation(where);
}

std::string bytes(const QByteArray& a) {
    return std::string(a.constData(), std::size_t(a.size()));
}

// A file that cannot be opened reads as empty: list() then has no names, and adddesktop cannot
// parse it and leaves the file alone.
QByteArray readall(const std::string& path) {
    QFile file(QFile::decodeName(QByteArray::fromStdString(path)));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A list of recent files tells where the user has been: a new one is for the user alone.
void createprivate(const std::string& path) {
    // open creates the file but not its folders, so they are made first.
    QDir().mkpath(QFileInfo(QFile::decodeName(QByteArray::fromStdString(path))).absolutePath());
    // O_EXCL makes this fail on a file that is already there, which so keeps its contents and its
    // mode; 0600 applies to a new one only.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) ::close(fd);
}

// The private file is made before savefile runs, so that a new list does not begin with wider
// permissions. A failed save is dropped without notice, since the lists are a convenience and must
// not disturb opening or saving a document.
void write(const std::string& path, const QByteArray& contents) {
    createprivate(path);
    try {
        savefile(path, std::string_view(contents.constData(), std::size_t(contents.size())));
    } catch (const EFileError&) {
    }
}

// ---- the desktop's XBEL file ----

QString now() {
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
}

QString fileurl(const std::string& path) {
    return QString::fromLatin1("file://" + QByteArray::fromStdString(path).toPercentEncoding("/"));
}

// The first child element of that name, made when there is none.
QDomElement child(QDomDocument& doc, QDomElement parent, const QString& name) {
    QDomElement found = parent.firstChildElement(name);
    if (found.isNull()) found = parent.appendChild(doc.createElement(name)).toElement();
    return found;
}

// The element returned is a handle into doc, so what touch does to it changes the document. An
// entry already there keeps its "added" time.
QDomElement bookmarkof(QDomDocument& doc, const QString& href, const QString& time) {
    QDomElement root = doc.documentElement();
    for (QDomElement b = root.firstChildElement("bookmark"); !b.isNull();
         b = b.nextSiblingElement("bookmark"))
        if (b.attribute("href") == href) return b;
    QDomElement b = root.appendChild(doc.createElement("bookmark")).toElement();
    b.setAttribute("href", href);
    b.setAttribute("added", time);
    return b;
}

void touch(QDomDocument& doc, QDomElement bookmark, const QString& time) {
    bookmark.setAttribute("modified", time);
    bookmark.setAttribute("visited", time);
    QDomElement metadata = child(doc, child(doc, bookmark, "info"), "metadata");
    if (!metadata.hasAttribute("owner")) metadata.setAttribute("owner", "http://freedesktop.org");
    // A type that another program recorded is kept; text/plain goes only into an entry that has
    // none.
    QDomElement mime = metadata.firstChildElement("mime:mime-type");
    if (mime.isNull()) {
        mime = metadata.appendChild(doc.createElement("mime:mime-type")).toElement();
        mime.setAttribute("type", "text/plain");
    }
    QDomElement apps = child(doc, metadata, "bookmark:applications");
    QDomElement app;
    for (QDomElement a = apps.firstChildElement("bookmark:application"); !a.isNull();
         a = a.nextSiblingElement("bookmark:application"))
        if (a.attribute("name") == appname) app = a;
    if (app.isNull()) {
        app = apps.appendChild(doc.createElement("bookmark:application")).toElement();
        app.setAttribute("name", appname);
        app.setAttribute("exec", "'kanokpad %u'");
    }
    app.setAttribute("modified", time);
    // A missing or unreadable count is taken as 0, so the first use writes 1 and a "4" becomes 5.
    app.setAttribute("count", app.attribute("count", "0").toInt() + 1);
}

// Parsed without namespace processing, so prefixed tags keep their full names and can be looked up
// as "mime:mime-type".
QDomDocument emptyxbel() {
    QDomDocument doc;
    doc.setContent(QByteArray(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<xbel version=\"1.0\"\n"
        "      xmlns:bookmark=\"http://www.freedesktop.org/standards/desktop-bookmarks\"\n"
        "      xmlns:mime=\"http://www.freedesktop.org/standards/shared-mime-info\"\n></xbel>"));
    return doc;
}

// touch writes tags with these prefixes, and a reader that honours namespaces would reject the
// file if they were not declared on the root.
void declare(QDomElement root) {
    if (!root.hasAttribute("xmlns:bookmark"))
        root.setAttribute("xmlns:bookmark",
                          "http://www.freedesktop.org/standards/desktop-bookmarks");
    if (!root.hasAttribute("xmlns:mime"))
        root.setAttribute("xmlns:mime", "http://www.freedesktop.org/standards/shared-mime-info");
}
} // namespace

recentfiles::recentfiles()
    : recentfiles(bytes(QFile::encodeName(folder(QStandardPaths::GenericConfigLocation) +
                                          QStringLiteral("/kanokpad/recent"))),
                  bytes(QFile::encodeName(folder(QStandardPaths::GenericDataLocation) +
                                          QStringLiteral("/recently-used.xbel")))) {}

recentfiles::recentfiles(std::string ownlist, std::string desktoplist)
    : ownlist(std::move(ownlist)), desktoplist(std::move(desktoplist)) {}

// The newest name comes first, and of duplicates the first stays. Trimming comes before decoding,
// so a space within the name itself, stored as %20, is kept. The empty piece after the last
// newline is skipped.
std::vector<std::string> recentfiles::list() const {
    std::vector<std::string> names;
    for (const QByteArray& line : readall(ownlist).split('\n')) {
        const std::string name = bytes(QByteArray::fromPercentEncoding(line.trimmed()));
        if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end() &&
            names.size() < keep)
            names.push_back(name);
    }
    return names;
}

// The two lists are independent: a failed save of the first does not stop the second.
void recentfiles::add(const std::string& path) const {
    addown(path);
    adddesktop(path);
}

void recentfiles::addown(const std::string& path) const {
    std::vector<std::string> names = list();
    // Removing the name first moves it rather than doubling it: adding c to a, b, c gives c, a, b.
    names.erase(std::remove(names.begin(), names.end(), path), names.end());
    names.insert(names.begin(), path);
    if (names.size() > keep) names.resize(keep);
    QByteArray out;
    // Encoding turns a newline in a name into %0A, which keeps one name to a line, and a percent
    // sign into %25, so list() gets the same bytes back.
    for (const std::string& name : names)
        out += QByteArray::fromStdString(name).toPercentEncoding("/") + '\n';
    write(ownlist, out);
}

// A file that is there but cannot be read as XBEL is left alone rather than replaced by a
// list of one.
void recentfiles::adddesktop(const std::string& path) const {
    QDomDocument doc;
    const QFileInfo file(QFile::decodeName(QByteArray::fromStdString(desktoplist)));
    // A missing or empty file has nothing to lose, so it starts from the empty document.
    if (file.exists() && file.size() > 0) {
        if (!doc.setContent(readall(desktoplist)) || doc.documentElement().tagName() != "xbel")
            return;
    } else {
        doc = emptyxbel();
    }
    declare(doc.documentElement());
    const QString time = now();
    // One time serves for both calls, so a new entry's added, modified and visited times agree.
    touch(doc, bookmarkof(doc, fileurl(path), time), time);
    write(desktoplist, doc.toByteArray(2));
}

} // namespace kanokpad
