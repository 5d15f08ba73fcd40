// The text surface: backing store, paint, and the scroll bars kept in step with the model.
#include "platform/qt/surface.h"
#include <QGuiApplication>
#include <QImage>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

namespace kanokpad {

surface::surface(QWidget* parent) : QAbstractScrollArea(parent) {
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setFrameShape(QFrame::NoFrame);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setAutoFillBackground(false);
    setFocusPolicy(Qt::StrongFocus);
    backing.Canvas().OnDraw = [this](const TRect& r) {
        if (!painting) viewport()->update(QRect(r.Left, r.Top, r.Width(), r.Height()));
    };
    bind(horz, horizontalScrollBar(), false);
    bind(vert, verticalScrollBar(), true);
}

int surface::clientwidth() const { return viewport()->width(); }
int surface::clientheight() const { return viewport()->height(); }

void surface::invalidateall() {
    needpaint = QRegion(viewport()->rect());
    viewport()->update();
}

void surface::bind(TControlScrollBar& bar, QScrollBar* qbar, bool vertical) {
    bar.OnScroll = [this, vertical](int delta) { scrolled(delta, vertical); };
    bar.OnChange = [this, &bar, qbar] { followbar(bar, qbar); };
}

void surface::followbar(TControlScrollBar& bar, QScrollBar* qbar) {
    syncing = true;
    qbar->setRange(0, bar.Max());
    qbar->setPageStep(std::max(1, bar.Page()));
    qbar->setSingleStep(std::max(1, bar.Increment()));
    qbar->setValue(bar.Position());
    syncing = false;
}

// The user moved a bar: the model follows, and through it the pixels.
void surface::scrollContentsBy(int, int) {
    if (syncing) return;
    horz.SetPosition(horizontalScrollBar()->value());
    vert.SetPosition(verticalScrollBar()->value());
}

// Moves the pixels already shown and repaints only the band they uncover.
void surface::scrolled(int delta, bool vertical) {
    int w = backing.Width(), h = backing.Height();
    TRect all{0, 0, w, h};
    QRect band;
    if (vertical) {
        backing.scroll(all, 0, -delta);
        band = delta > 0 ? QRect(0, h - delta, w, delta) : QRect(0, 0, w, -delta);
    } else {
        backing.scroll(all, -delta, 0);
        band = delta > 0 ? QRect(w - delta, 0, delta, h) : QRect(0, 0, -delta, h);
    }
    needpaint = needpaint.translated(vertical ? 0 : -delta, vertical ? -delta : 0);
    needpaint += band.intersected(viewport()->rect());
    viewport()->update();
}

void surface::paintEvent(QPaintEvent* event) {
    QRegion todo = needpaint.intersected(event->region());
    if (!todo.isEmpty() && onpaint) {
        QRect r = todo.boundingRect();
        TCanvas& canvas = backing.Canvas();
        canvas.setcliprect(TRect{r.left(), r.top(), r.right() + 1, r.bottom() + 1});
        needpaint -= r;
        painting = true;
        onpaint();
        painting = false;
        canvas.resetclip();
    }
    QImage image(reinterpret_cast<const uchar*>(backing.bits()), backing.Width(), backing.Height(),
                 backing.Width() * 4, QImage::Format_RGB32);
    QPainter painter(viewport());
    for (const QRect& r : event->region()) painter.drawImage(r, image, r);
}

void surface::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    int w = viewport()->width(), h = viewport()->height();
    backing.SetSize(w, h);
    backing.Canvas().fonts = fonts;
    needpaint = QRegion(viewport()->rect());
    horz.SetPage(w);
    vert.SetPage(h);
    if (onresize) onresize();
}

} // namespace kanokpad

namespace kanokpad {

void surface::keyPressEvent(QKeyEvent* event) {
    if (onkeypress) onkeypress(event);
}

void surface::keyReleaseEvent(QKeyEvent* event) {
    if (onkeyrelease) onkeyrelease(event);
}

} // namespace kanokpad

namespace kanokpad {

void surface::mousePressEvent(QMouseEvent* event) {
    if (onmousedown) onmousedown(event);
}

void surface::mouseMoveEvent(QMouseEvent* event) {
    if (onmousemove) onmousemove(event);
}

void surface::mouseReleaseEvent(QMouseEvent* event) {
    if (onmouseup) onmouseup(event);
}

void surface::enableinputmethod() { setAttribute(Qt::WA_InputMethodEnabled); }

void surface::inputchanged() {
    if (hasFocus()) QGuiApplication::inputMethod()->update(Qt::ImQueryInput);
}

void surface::inputMethodEvent(QInputMethodEvent* event) {
    if (oninputmethod)
        oninputmethod(event);
    else
        QAbstractScrollArea::inputMethodEvent(event);
}

QVariant surface::inputMethodQuery(Qt::InputMethodQuery query) const {
    QVariant answer = oninputquery ? oninputquery(query) : QVariant();
    return answer.isValid() ? answer : QAbstractScrollArea::inputMethodQuery(query);
}

} // namespace kanokpad
