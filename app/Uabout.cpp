// The About box: made hidden at start-up, shown modally by the About command, and hidden
// again (never destroyed) by OK.
#include "app/Uabout.h"
#include "app/programicon.h"
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace kanokpad {

namespace {
// The classic dialog face; the desktop's fontconfig picks its sans-serif stand-in.
QFont dialogfont(int pixels, bool bold = false) {
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

QLabel* label(QWidget* parent, const char* name, int x, int y) {
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->move(x, y);
    return l;
}

void settext(QLabel* l, const QString& text) {
    l->setText(text);
    l->adjustSize(); // each label sizes itself to its text
}
} // namespace

Tfabout::Tfabout(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    setObjectName("fabout");
    setWindowTitle(QStringLiteral("About"));
    setFixedSize(306, 240);
    setFont(dialogfont(11));

    Panel1 = new QFrame(this);
    Panel1->setObjectName("Panel1");
    Panel1->setGeometry(0, 0, 305, 201);
    Panel1->setFrameStyle(QFrame::Box | QFrame::Sunken); // lowered outside, raised inside

    programicon = label(Panel1, "programicon", 8, 8);
    programicon->resize(30, 30);
    programicon->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    programicon->setPixmap(programicon32());
    prognameversion = label(Panel1, "prognameversion", 56, 22);
    prognameversion->setFont(dialogfont(13, true));
    l0 = label(Panel1, "l0", 10, 50);
    l1 = label(Panel1, "l1", 10, 75);
    L2 = label(Panel1, "L2", 10, 100);
    L3 = label(Panel1, "L3", 10, 125);
    L4 = label(Panel1, "L4", 10, 150);
    L5 = label(Panel1, "L5", 10, 175);

    Okbtn = new QPushButton(QStringLiteral("OK"), this);
    Okbtn->setObjectName("Okbtn");
    Okbtn->setGeometry(118, 210, 70, 24);
    Okbtn->setDefault(true);
    connect(Okbtn, &QPushButton::clicked, this, &Tfabout::OkbtnClick);
    FormCreate();
}

void Tfabout::FormCreate() {
    setWindowTitle(windowTitle() + QStringLiteral(" KANOKPAD"));
    // The build's version, the one that --version and the package give too.
    settext(prognameversion, QStringLiteral("KANOKPAD  Version " KANOKPAD_VERSION));
    settext(l0, QStringLiteral("KANOKPAD is a plain-text editor for Thai."));
    settext(l1, QStringLiteral("It keeps files in TIS-620 and types Thai with"));
    settext(L2, QStringLiteral("F2 from the keyboard or F4 with the mouse."));
    settext(L3, QString());
    settext(L4, QStringLiteral("Free software under the MIT License;"));
    settext(L5, QStringLiteral("see the file LICENSE that comes with it."));
}

void Tfabout::OkbtnClick() {
    close();
}

// Centred on the screen each time it opens, with OK to take Enter and Space.
void Tfabout::showEvent(QShowEvent* event) {
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    Okbtn->setFocus();
    QDialog::showEvent(event);
}

// The box has no cancel button, so Esc does not close it.
void Tfabout::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) return;
    QDialog::keyPressEvent(event);
}

} // namespace kanokpad
