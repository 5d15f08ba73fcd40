// The Find and Replace window: its layout, its keys, and the commands handed to the engine,
// with what they did said in the status line.
// Before any Qt header, whose slots keyword would meet a field of the segmenter.
#include "engine/findreplace.h"

#include "app/Deviroru.h"
#include "app/Ufind.h"
#include "app/qt/qtmainwindow.h"
#include "platform/qt/keymap.h"
#include <QCheckBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <new>

namespace kanokpad {

Tffind::Tffind(Divizevav& zaderuze)
    : QWidget(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                           Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      findfield(this, zaderuze.Printer()), replacefield(this, zaderuze.Printer()),
      zaderuze(zaderuze) {
    setObjectName("ffind");
    setWindowTitle(QStringLiteral("Find and Replace"));
    findfield.widget()->setObjectName("Findtext");
    replacefield.widget()->setObjectName("Replacetext");
    auto* findlabel = new QLabel(QStringLiteral("Fi&nd:"), this);
    auto* replacelabel = new QLabel(QStringLiteral("Replace wit&h:"), this);
    findlabel->setBuddy(findfield.widget());
    replacelabel->setBuddy(replacefield.widget());
    auto button = [this](const char* name, const char* caption) {
        auto* b = new QPushButton(QString::fromUtf8(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        return b;
    };
    FindNext = button("FindNext", "&Find Next");
    FindPrevious = button("FindPrevious", "Find &Previous");
    Replace = button("Replace", "&Replace");
    ReplaceAll = button("ReplaceAll", "Replace &All");
    CloseButton = button("Close", "Close");
    auto option = [this](const char* name, const char* caption, bool on) {
        auto* c = new QCheckBox(QString::fromUtf8(caption), this);
        c->setObjectName(QString::fromLatin1(name));
        c->setChecked(on);
        return c;
    };
    Matchcase = option("Matchcase", "Match &case", false);
    Wholewords = option("Wholewords", "&Whole words", false);
    Inselection = option("Inselection", "In &selection", false);
    Wraparound = option("Wraparound", "Wrap aro&und", true);
    status = new QLabel(this);
    status->setObjectName("status");

    auto* grid = new QGridLayout(this);
    grid->addWidget(findlabel, 0, 0);
    grid->addWidget(findfield.widget(), 0, 1, 1, 2);
    grid->addWidget(replacelabel, 1, 0);
    grid->addWidget(replacefield.widget(), 1, 1, 1, 2);
    grid->addWidget(Matchcase, 2, 1);
    grid->addWidget(Wholewords, 2, 2);
    grid->addWidget(Inselection, 3, 1);
    grid->addWidget(Wraparound, 3, 2);
    grid->addWidget(status, 5, 0, 1, 4);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {FindNext, FindPrevious, Replace, ReplaceAll, CloseButton})
        buttons->addWidget(b);
    buttons->addStretch();
    grid->addLayout(buttons, 0, 3, 5, 1);
    grid->setRowStretch(4, 1);

    connect(FindNext, &QPushButton::clicked, this, &Tffind::FindNextClick);
    connect(FindPrevious, &QPushButton::clicked, this, &Tffind::FindPreviousClick);
    connect(Replace, &QPushButton::clicked, this, &Tffind::ReplaceClick);
    connect(ReplaceAll, &QPushButton::clicked, this, &Tffind::ReplaceAllClick);
    connect(CloseButton, &QPushButton::clicked, this, &QWidget::close);
    bindfield(findfield);
    bindfield(replacefield);
    findfield.onchange = [this] { enablecommands(); };
    enablecommands();
}

Tffind::~Tffind() = default;

void Tffind::bindfield(queryfield& field) {
    field.onenter = [this](bool shift) { shift ? FindPreviousClick() : FindNextClick(); };
    field.onescape = [this] { close(); };
    field.ontogglekeyboard = [this] { zaderuze.Keyboardclick(); };
    field.ontab = [this](bool forward) { focusNextPrevChild(forward); };
    field.onnote = [this](const std::string& note) { setstatus(note); };
    field.setthaikbd(zaderuze.memo->thaikbd);
}

void Tffind::Show(const std::string& selected) {
    if (!selected.empty()) findfield.settext(selected);
    keyboardchanged();
    show();
    raise();
    activateWindow();
    findfield.widget()->setFocus();
    findfield.selectall();
}

// Right of the main window where the screen has room, else at the screen's right edge, the
// first time it is shown; later where the user left it.
void Tffind::showEvent(QShowEvent* event) {
    if (!placed) {
        adjustSize();
        const QRect main = qtwindow(zaderuze).frameGeometry();
        int x = main.right() + 8;
        if (const QScreen* screen = qtwindow(zaderuze).screen()) {
            const QRect room = screen->availableGeometry();
            if (x + width() > room.right()) x = std::max(room.left(), room.right() - width());
        }
        move(x, main.top());
        placed = true;
    }
    QWidget::showEvent(event);
}

void Tffind::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
    } else if (event->key() == Qt::Key_F2 && event->modifiers() == Qt::NoModifier) {
        zaderuze.Keyboardclick();
    } else if (event->modifiers() == Qt::ControlModifier && physicalletter(event) == 'H') {
        findfield.widget()->setFocus();
        findfield.selectall();
    } else {
        QWidget::keyPressEvent(event);
    }
}

void Tffind::keyboardchanged() {
    findfield.setthaikbd(zaderuze.memo->thaikbd);
    replacefield.setthaikbd(zaderuze.memo->thaikbd);
}

void Tffind::enablecommands() {
    const bool any = !findfield.text().empty();
    for (QPushButton* b : {FindNext, FindPrevious, Replace, ReplaceAll}) b->setEnabled(any);
}

findquery Tffind::query() {
    findquery q{findfield.text(), Matchcase->isChecked(), Wholewords->isChecked()};
    if (q.wholewords) q.words = &zaderuze.wordsplitter();
    return q;
}

void Tffind::setstatus(const std::string& text) {
    status->setText(QString::fromUtf8(text));
}

void Tffind::showfound(tm::findstatus found, bool backward) {
    switch (found) {
    case tm::findstatus::found:
        setstatus("");
        break;
    case tm::findstatus::wrapped:
        setstatus(backward ? "Passed the start: found from the end"
                           : "Passed the end: found from the start");
        break;
    case tm::findstatus::none:
        setstatus("Not found");
        break;
    }
}

void Tffind::FindNextClick() {
    showfound(zaderuze.memo->findnext(query(), Wraparound->isChecked()), false);
}

void Tffind::FindPreviousClick() {
    showfound(zaderuze.memo->findprevious(query(), Wraparound->isChecked()), true);
}

void Tffind::ReplaceClick() {
    bool replaced = false;
    const auto found =
        zaderuze.memo->replacenext(query(), replacefield.text(), Wraparound->isChecked(), replaced);
    showfound(found, false);
    if (replaced) setstatus(found == tm::findstatus::none ? "Replaced; no more found" : "Replaced");
}

void Tffind::ReplaceAllClick() {
    try {
        const std::int64_t n =
            zaderuze.memo->replaceall(query(), replacefield.text(), Inselection->isChecked());
        setstatus(n < 0    ? "Not replaced: the text would grow too large"
                  : n == 0 ? "Not found"
                           : std::to_string(n) + " replaced");
    } catch (const std::bad_alloc&) {
        setstatus("Out of memory: replaced in part");
    }
}

} // namespace kanokpad
