// The Find and Replace window's Qt controls: the grid of fields, options and buttons, where
// it first opens, and its keys.
#include "app/qt/findwindow.h"
#include "platform/qt/keymap.h"
#include <QCheckBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace kanokpad {

// Builds the search window and joins it to the logic behind it. Clicks on the command buttons, and
// keys that reach the window itself, go out to the logic; the logic reads the fields and options
// back through the findform interface and uses it to set the status line and switch the commands
// on or off. No searching is done here. The logic is held by reference, so it must outlive the
// window.
std::unique_ptr<findform> makefindform(Tffind& logic, findtarget& target) {
    return std::make_unique<qtfindwindow>(logic, target);
}

qtfindwindow::qtfindwindow(Tffind& logic, findtarget& target)
    : QWidget(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                           Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      Findtext(this, target.mainwindow().Printer()),
      Replacetext(this, target.mainwindow().Printer()), logic(logic),
      owner(dynamic_cast<QWidget*>(&target.mainwindow().Surface())) {
    // The cast gives null when the surface is not a widget. Otherwise the step up to the top-level
    // window matters, because the placement in showEvent measures that window's whole frame, not
    // the text area inside it.
    if (owner) owner = owner->window();
    setObjectName("ffind");
    setWindowTitle(QStringLiteral("Find and Replace"));
    Findtext.widget()->setObjectName("Findtext");
    Replacetext.widget()->setObjectName("Replacetext");
    auto* findlabel = new QLabel(QStringLiteral("Fi&nd:"), this);
    auto* replacelabel = new QLabel(QStringLiteral("Replace wit&h:"), this);
    findlabel->setBuddy(Findtext.widget());
    replacelabel->setBuddy(Replacetext.widget());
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
    // Qt's default tab order follows creation, so these boxes come after the buttons although the
    // grid puts them to the left.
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
    grid->addWidget(Findtext.widget(), 0, 1, 1, 2);
    grid->addWidget(replacelabel, 1, 0);
    grid->addWidget(Replacetext.widget(), 1, 1, 1, 2);
    grid->addWidget(Matchcase, 2, 1);
    grid->addWidget(Wholewords, 2, 2);
    grid->addWidget(Inselection, 3, 1);
    grid->addWidget(Wraparound, 3, 2);
    grid->addWidget(status, 5, 0, 1, 4);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {FindNext, FindPrevious, Replace, ReplaceAll, CloseButton})
        buttons->addWidget(b);
    buttons->addStretch();
    // The buttons span rows 0 to 4 of column 3. Row 4 holds nothing else and takes the spare
    // height, so the fields and options stay together at the top, with the status across row 5.
    grid->addLayout(buttons, 0, 3, 5, 1);
    grid->setRowStretch(4, 1);

    connect(FindNext, &QPushButton::clicked, this, [&logic] { logic.FindNextClick(); });
    connect(FindPrevious, &QPushButton::clicked, this, [&logic] { logic.FindPreviousClick(); });
    connect(Replace, &QPushButton::clicked, this, [&logic] { logic.ReplaceClick(); });
    connect(ReplaceAll, &QPushButton::clicked, this, [&logic] { logic.ReplaceAllClick(); });
    connect(CloseButton, &QPushButton::clicked, this, &QWidget::close);
}

// There is no default case: a new findoption without a case of its own would be answered with the
// state of Wraparound.
bool qtfindwindow::checked(findoption option) const {
    switch (option) {
    case findoption::Matchcase:
        return Matchcase->isChecked();
    case findoption::Wholewords:
        return Wholewords->isChecked();
    case findoption::Inselection:
        return Inselection->isChecked();
    case findoption::Wraparound:
        break;
    }
    return Wraparound->isChecked();
}

// CloseButton is left out, so it still works while the commands are off.
void qtfindwindow::enablecommands(bool on) {
    for (QPushButton* b : {FindNext, FindPrevious, Replace, ReplaceAll}) b->setEnabled(on);
}

void qtfindwindow::setstatus(const std::string& text) {
    status->setText(QString::fromUtf8(text));
}

void qtfindwindow::Show() {
    show();
    raise();
    activateWindow();
}

void qtfindwindow::focusfindfield() {
    Findtext.widget()->setFocus();
}

// Places the window on its first showing only; later showings leave its position alone. Without an
// owner no position is chosen here.
void qtfindwindow::showEvent(QShowEvent* event) {
    if (!placed && owner) {
        // The size must be settled first, since width() goes into the placement below.
        adjustSize();
        auto trect = [](const QRect& r) {
            // QRect's own right() is one less than left plus width: for left 100 and width 474 it
            // gives 573, while the edge passed here is 574.
            return TRect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
        };
        const QScreen* screen = owner->screen();
        const TRect main = trect(owner->frameGeometry());
        const TPoint at = findwindowplace(
            main, screen ? trect(screen->availableGeometry()) : TRect{0, 0, 1 << 30, 1 << 30},
            width());
        move(at.x, at.y);
        placed = true;
    }
    QWidget::showEvent(event);
}

// The logic has first say; only a key it does not take goes on to Qt's own handling.
void qtfindwindow::keyPressEvent(QKeyEvent* event) {
    if (!logic.FormKeyDown(virtualkey(event), shiftstate(event->modifiers()),
                           physicalletter(event)))
        QWidget::keyPressEvent(event);
}

} // namespace kanokpad
