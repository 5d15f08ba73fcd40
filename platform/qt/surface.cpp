// The text surface: backing store, paint, and the scroll bars kept in step with the model.
#include "platform/qt/surface.h"
#include <QGuiApplication>
#include <QImage>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <cmath>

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
        if (!painting) viewport()->update(widgetrect(QRect(r.Left, r.Top, r.Width(), r.Height())));
    };
    bind(horz, horizontalScrollBar(), false);
    bind(vert, verticalScrollBar(), true);
}

// A backing pixel is scale / ratio widget units wide.
QPoint surface::clientpoint(QPointF p) const {
    const qreal f = ratio / scale;
    return QPoint(int(std::floor(p.x() * f)), int(std::floor(p.y() * f)));
}

QRect surface::widgetrect(const QRect& r) const {
    if (scale == ratio) return r;
    const qreal f = qreal(scale) / ratio;
    int left = int(std::floor(r.left() * f)), top = int(std::floor(r.top() * f));
    int right = int(std::ceil((r.right() + 1) * f)), bottom = int(std::ceil((r.bottom() + 1) * f));
    return QRect(left, top, right - left, bottom - top);
}

// The backing pixels that a widget rectangle touches.
QRect surface::clientrect(const QRect& r) const {
    if (scale == ratio) return r;
    const qreal f = ratio / scale;
    int left = int(std::floor(r.left() * f)), top = int(std::floor(r.top() * f));
    int right = int(std::ceil((r.right() + 1) * f)), bottom = int(std::ceil((r.bottom() + 1) * f));
    return QRect(left, top, right - left, bottom - top).intersected(backingrect());
}

void surface::Invalidate() {
    needpaint = QRegion(backingrect());
    viewport()->update();
}

void surface::SetCursor(TCursor c) {
    viewport()->setCursor(c == crDrag    ? Qt::DragCopyCursor
                          : c == crIBeam ? Qt::IBeamCursor
                                         : Qt::ArrowCursor);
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
    needpaint += band.intersected(backingrect());
    viewport()->update();
}

void surface::paintEvent(QPaintEvent* event) {
    // Moved to a screen with another pixel ratio: everything is sized and drawn anew.
    if (viewport()->devicePixelRatioF() != ratio) layout();
    QRegion asked;
    for (const QRect& r : event->region()) asked += clientrect(r);
    QRegion todo = needpaint.intersected(asked);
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
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    for (const QRect& r : asked) blit(painter, image, r);
    // Past a store capped at the screens' size the viewport is blank; only the part of it on
    // a screen is painted, as the rest of a window of 32767 pixels would take gigabytes.
    const QScreen* screen = viewport()->screen();
    const QRect shown = screen
                            ? QRect(viewport()->mapFromGlobal(screen->virtualGeometry().topLeft()),
                                    screen->virtualSize())
                            : viewport()->rect();
    for (const QRect& r : (event->region() & shown) - widgetrect(backingrect()))
        painter.fillRect(r, Qt::white);
}

// Each backing pixel becomes scale x scale device pixels: a whole-number stretch that the
// painter does by copying pixels, as long as it is not told to smooth.
void surface::blit(QPainter& painter, const QImage& image, const QRect& r) const {
    const qreal f = qreal(scale) / ratio;
    painter.drawImage(QRectF(r.x() * f, r.y() * f, r.width() * f, r.height() * f), image, r);
}

// The backing store covers every device pixel of the viewport, up to what the screens
// together can show: a larger viewport is never seen whole, and a store of its size would take
// gigabytes and seconds to draw.
void surface::layout() {
    ratio = viewport()->devicePixelRatioF();
    scale = std::max(1, int(std::lround(ratio)));
    const qreal f = ratio / scale;
    int w = int(std::ceil(viewport()->width() * f)), h = int(std::ceil(viewport()->height() * f));
    if (const QScreen* screen = viewport()->screen()) {
        const QSize all = screen->virtualSize();
        w = std::min(w, int(std::ceil(all.width() * f)));
        h = std::min(h, int(std::ceil(all.height() * f)));
    }
    backing.SetSize(w, h);
    backing.Canvas().fonts = fonts;
    needpaint = QRegion(backingrect());
    horz.SetPage(w);
    vert.SetPage(h);
    if (onresize) onresize();
}

void surface::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    layout();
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

void surface::mouseDoubleClickEvent(QMouseEvent* event) {
    if (onmousedown) onmousedown(event);
}

void surface::mouseMoveEvent(QMouseEvent* event) {
    if (onmousemove) onmousemove(event);
}

void surface::mouseReleaseEvent(QMouseEvent* event) {
    if (onmouseup) onmouseup(event);
}

void surface::enableinputmethod() {
    setAttribute(Qt::WA_InputMethodEnabled);
}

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
