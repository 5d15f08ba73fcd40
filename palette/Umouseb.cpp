// The character popup: painting the group from the glyph sheet, typing by click, keys to the
// engine.
#include "palette/Umouseb.h"
#include "data/chartables.h"
#include "engine/thaimemo.h"
#include "palette/Umouse.h"
#include "palette/palettehost.h"
#include "platform/qt/keymap.h"
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace kanokpad {

Tfmouseb::Tfmouseb(palettehost& zaderuze)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      zaderuze(zaderuze) {
    setObjectName("fmouseb");
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    FormCreate();
}

void Tfmouseb::FormCreate() {
    Canvas().CopyMode = SRCAND;
    Color = clYellow;
}

void Tfmouseb::Show() {
    show();
    activateWindow();
}

void Tfmouseb::Close() {
    hide();
}

// The sheet's black pixels show black and its white ones leave the background: stretched
// twice, marks above the line at the top, vowels below it at the bottom, whatever the size
// the editor shows its text at.
void Tfmouseb::FormPaint() {
    const std::string& group = Fmouse->group;
    for (std::size_t k = 0; k < group.size(); ++k) {
        auto c = static_cast<unsigned char>(group[k]);
        if (!GlyphChars.contains(c)) continue;
        int left = slotw * int(k);
        int top = BelowVowels.contains(c) ? 26 : 2;
        int bottom = top + (ZeroWidthMarks.contains(c) ? 10 : 32);
        Canvas().CopyRect(TRect{left, top, left + slotw, bottom}, zaderuze.glyphsheet(),
                          tm::glyphrect(c));
    }
}

// Any button anywhere in a slot types its character, and the popup stays open for the next.
// The two pixel columns right of the last slot belong to no character.
void Tfmouseb::FormMouseDown(TMouseButton, TShiftState, int x, int) {
    const std::string& group = Fmouse->group;
    if (x < 0 || x / slotw >= int(group.size())) return;
    char ch = group[std::size_t(x / slotw)];
    zaderuze.FormKeyPress(ch);
}

void Tfmouseb::FormKeyDown(TKey& key, TShiftState shift) {
    zaderuze.documentkeydown(key, shift);
}

void Tfmouseb::FormKeyPress(char& key) {
    zaderuze.FormKeyPress(key);
}

void Tfmouseb::paintEvent(QPaintEvent*) {
    backing.SetSize(width(), height(), Color);
    FormPaint();
    QImage image(reinterpret_cast<const uchar*>(backing.bits()), backing.Width(), backing.Height(),
                 backing.Width() * 4, QImage::Format_RGB32);
    QPainter(this).drawImage(0, 0, image);
}

namespace {
TMouseButton mousebutton(Qt::MouseButton b) {
    return b == Qt::RightButton ? mbRight : b == Qt::MiddleButton ? mbMiddle : mbLeft;
}
} // namespace

// A double click is a second press here too: each click types.
void Tfmouseb::mousePressEvent(QMouseEvent* event) {
    QPoint p = event->position().toPoint();
    FormMouseDown(mousebutton(event->button()), shiftstate(event->modifiers(), event->buttons()),
                  p.x(), p.y());
}

// Straight to the engine: a Tab acts when it goes down here, not on its release.
void Tfmouseb::keyPressEvent(QKeyEvent* event) {
    TKey key = virtualkey(event);
    FormKeyDown(key, shiftstate(event->modifiers()));
    for (char ch : typedbytes(event)) FormKeyPress(ch);
}

} // namespace kanokpad
