// The About box's Qt dialog, laid out as the box's layout says, centred on the screen.
#include "app/qt/aboutbox.h"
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

QRect qrect(const TRect& r) {
    return QRect(r.Left, r.Top, r.Width(), r.Height());
}

// A label that sizes itself to its text.
QLabel* label(QWidget* parent, const char* name, TPoint at, const std::string& text) {
    auto* l = new QLabel(QString::fromUtf8(text), parent);
    l->setObjectName(QString::fromLatin1(name));
    l->move(at.x, at.y);
    l->adjustSize();
    return l;
}
} // namespace

std::unique_ptr<aboutbox> makeaboutbox(Tfabout& texts) {
    return std::make_unique<qtaboutbox>(texts);
}

qtaboutbox::qtaboutbox(Tfabout& texts)
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint) {
    using namespace aboutlayout;
    setObjectName("fabout");
    setWindowTitle(QString::fromUtf8(texts.Caption));
    setFixedSize(aboutlayout::width, aboutlayout::height);
    setFont(dialogfont(fontheight));

    Panel1 = new QFrame(this);
    Panel1->setObjectName("Panel1");
    Panel1->setGeometry(qrect(aboutlayout::Panel1));
    Panel1->setFrameStyle(QFrame::Box | QFrame::Sunken); // lowered outside, raised inside

    programicon = new QLabel(Panel1);
    programicon->setObjectName("programicon");
    programicon->setGeometry(qrect(aboutlayout::programicon));
    programicon->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    programicon->setPixmap(programicon32());
    prognameversion =
        label(Panel1, "prognameversion", aboutlayout::prognameversion, texts.prognameversion);
    prognameversion->setFont(dialogfont(titleheight, true));
    prognameversion->adjustSize();
    QLabel** lines[] = {&l0, &l1, &L2, &L3, &L4, &L5};
    const std::string* words[] = {&texts.l0, &texts.l1, &texts.L2, &texts.L3, &texts.L4, &texts.L5};
    const char* names[] = {"l0", "l1", "L2", "L3", "L4", "L5"};
    for (int i = 0; i < 6; ++i)
        *lines[i] = label(Panel1, names[i], {linex, linetop + i * linestep}, *words[i]);

    Okbtn = new QPushButton(QStringLiteral("OK"), this);
    Okbtn->setObjectName("Okbtn");
    Okbtn->setGeometry(qrect(aboutlayout::Okbtn));
    Okbtn->setDefault(true);
    connect(Okbtn, &QPushButton::clicked, this, [&texts] { texts.OkbtnClick(); });
}

void qtaboutbox::ShowModal(TWindow&) {
    exec();
}

// Centred on the screen each time it opens, with OK to take Enter and Space.
void qtaboutbox::showEvent(QShowEvent* event) {
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    Okbtn->setFocus();
    QDialog::showEvent(event);
}

// The box has no cancel button, so Esc does not close it.
void qtaboutbox::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) return;
    QDialog::keyPressEvent(event);
}

} // namespace kanokpad
