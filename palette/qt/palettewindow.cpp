// The palette's windows on Qt: flags, painting, and the user's input in the engine's terms.
#include "palette/qt/palettewindow.h"
#include "platform/qt/keymap.h"
#include <QCloseEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace kanokpad {

namespace {

// Buttons other than right and middle, such as a side button, count as the left one.
TMouseButton mousebutton(Qt::MouseButton b) {
    return b == Qt::RightButton ? mbRight : b == Qt::MiddleButton ? mbMiddle : mbLeft;
}

// Tool windows stay out of the taskbar and do not keep the program running once the main
// window closes.
Qt::WindowFlags flagsof(palettestyle style) {
    const Qt::WindowFlags both = Qt::Tool | Qt::WindowStaysOnTopHint;
    // CustomizeWindowHint turns off Qt's default title bar parts, so the bar has just the parts
    // named here.
    return style == palettestyle::titled
               ? both | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
               : both | Qt::FramelessWindowHint;
}

} // namespace

std::unique_ptr<palettewindow> makepalettewindow(palettestyle style, const std::string& name,
                                                 const std::string& title, paletteevents events) {
    return std::make_unique<qtpalettewindow>(style, name, title, std::move(events));
}

// ===== the client area =====

paletteview::paletteview(QWidget* parent, const paletteevents& events)
    : QWidget(parent), events(events) {
    // Without tracking, Qt reports moves only while a button is down, and the bar opens its groups
    // by hovering.
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void paletteview::paintEvent(QPaintEvent*) {
    if (!events.onpaint) return;
    const TBitmap& shown = events.onpaint(width(), height());
    // The image wraps the bitmap's own pixels without copying them, so it must not outlive this
    // call. A row is 4 bytes a pixel: 2200 for a width of 550.
    QImage image(reinterpret_cast<const uchar*>(shown.bits()), shown.Width(), shown.Height(),
                 shown.Width() * 4, QImage::Format_RGB32);
    QPainter(this).drawImage(0, 0, image);
}

void paletteview::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    if (events.onmousemove)
        events.onmousemove(shiftstate(event->modifiers(), event->buttons()), p.x(), p.y());
}

// A double click is a second press here too.
void paletteview::mousePressEvent(QMouseEvent* event) {
    // QWidget's own double-click handler calls this one, so none is overridden.
    const QPoint p = event->position().toPoint();
    if (events.onmousedown)
        events.onmousedown(mousebutton(event->button()),
                           shiftstate(event->modifiers(), event->buttons()), p.x(), p.y());
}

// ===== the window =====

qtpalettewindow::qtpalettewindow(palettestyle style, const std::string& name,
                                 const std::string& title, paletteevents events)
    : QWidget(nullptr, flagsof(style)), handlers(std::move(events)),
      client(new paletteview(this, handlers)) {
    // The view keeps a reference to handlers, which must therefore stay declared before client in
    // the class. The view itself takes no focus, so keys reach the window.
    setObjectName(QString::fromStdString(name));
    setWindowTitle(QString::fromStdString(title));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
}

void qtpalettewindow::Show() {
    show();
    activateWindow();
}

void qtpalettewindow::SetClientSize(int width, int height) {
    // The fixed size is what stops the user resizing. No layout manages the view, so it is sized
    // by hand to match.
    setFixedSize(width, height);
    client->setGeometry(0, 0, width, height);
}

TRect qtpalettewindow::Frame() const {
    // QRect::right() is x + width - 1, so the exclusive edges are added up here: x 100 and width
    // 550 give 650, not 649.
    const QRect r = frameGeometry();
    return TRect{r.x(), r.y(), r.x() + r.width(), r.y() + r.height()};
}

TColor qtpalettewindow::Color(palettecolor which) const {
    // Indexed by palettecolor, so the order must follow that enum.
    static constexpr QPalette::ColorRole roles[] = {QPalette::Window, QPalette::Highlight,
                                                    QPalette::HighlightedText, QPalette::Light,
                                                    QPalette::Dark};
    const QColor c = palette().color(roles[int(which)]);
    return rgb(c.red(), c.green(), c.blue());
}

bool qtpalettewindow::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate && handlers.onactivate) handlers.onactivate();
    return QWidget::event(event);
}

void qtpalettewindow::closeEvent(QCloseEvent* event) {
    // Runs while the window is still shown, so the handler can ask Active() before the keyboard
    // moves on. Accepting then hides the window without deleting it.
    if (handlers.onclose) handlers.onclose();
    event->accept();
}

// No key-up is passed on.
void qtpalettewindow::keyPressEvent(QKeyEvent* event) {
    // The characters come from the event, not from key, so a handler that changes key does not
    // hold them back.
    TKey key = virtualkey(event);
    if (handlers.onkeydown) handlers.onkeydown(key, shiftstate(event->modifiers()));
    for (char ch : typedbytes(event))
        if (handlers.onkeypress) handlers.onkeypress(ch);
}

} // namespace kanokpad
