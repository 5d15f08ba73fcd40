// File > Open Recent, the documents opened and saved last, and the window's size and place,
// which the next run starts with.
#include "app/Deviroru.h"
#include "platform/qt/filenames.h"
#include <QMenu>
#include <QSettings>
#include <filesystem>

namespace kanokpad {

namespace {
// $XDG_CONFIG_HOME/kanokpad/kanokpad.conf
QSettings settings() {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("kanokpad"),
                     QStringLiteral("kanokpad"));
}

const QString placekey = QStringLiteral("window/geometry");

// "&1 name" ... "1&0 name": the digit picks the entry; an ampersand of the name stays one.
QString entrytext(std::size_t i, const std::string& name) {
    QString number = QString::number(i + 1);
    number.insert(number.size() - 1, QLatin1Char('&'));
    return number + QLatin1Char(' ') + filenametext(name).replace('&', QStringLiteral("&&"));
}
} // namespace

void Divizevav::bindrecent() {
    fileopt->addSeparator()->setObjectName("N8");
    recentopt = fileopt->addMenu(QStringLiteral("Open &Recent"));
    recentopt->setObjectName("recentopt");
    recentopt->menuAction()->setObjectName("recentopt");
    connect(recentopt, &QMenu::aboutToShow, this, &Divizevav::recentoptClick);
}

// Built as it opens, from the list that every window of the program adds to.
void Divizevav::recentoptClick() {
    recentopt->clear();
    const std::vector<std::string> names = recent.list();
    for (std::size_t i = 0; i < names.size(); ++i) {
        QAction* item = recentopt->addAction(entrytext(i, names[i]));
        connect(item, &QAction::triggered, this, [this, name = names[i]] { openrecent(name); });
    }
    if (names.empty()) recentopt->addAction(QStringLiteral("No documents yet"))->setEnabled(false);
}

void Divizevav::openrecent(const std::string& name) {
    if (!offersave()) return;
    openfile(name);
}

void Divizevav::remember(const std::string& name) {
    std::error_code error;
    const std::filesystem::path full = std::filesystem::absolute(name, error);
    recent.add(error ? name : full.string());
}

void Divizevav::restoreplacement() {
    const QVariant place = settings().value(placekey);
    if (place.isValid()) restoreGeometry(place.toByteArray());
}

void Divizevav::saveplacement() {
    settings().setValue(placekey, saveGeometry());
}

} // namespace kanokpad
