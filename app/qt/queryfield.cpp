// The Qt side of the Thai field: a surface without scroll bars, its events in the engine's
// terms, and text from other programs checked against what TIS-620 can hold.
#include "app/qt/queryfield.h"
#include "platform/qt/keymap.h"
#include "platform/qt/surface.h"
#include "platform/qt/tis620.h"
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>

namespace kanokpad {

namespace {
// Tells of the keyboard coming to a widget or leaving it.
class focuswatch : public QObject {
  public:
    // The parent owns the filter, so nothing else may delete it.
    focuswatch(QObject* parent, std::function<void(bool in)> f)
        : QObject(parent), f(std::move(f)) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
            f(event->type() == QEvent::FocusIn);
        // False lets the event go on to the widget, which still needs it for its own focus
        // handling.
        return false;
    }

  private:
    std::function<void(bool)> f;
};

// The TIS-620 bytes of typed text, and how many of its characters TIS-620 lacks.
std::pair<std::string, int> typedtext(const QString& typed) {
    std::pair<std::string, int> out{{}, 0};
    // UCS-4 makes a surrogate pair one character: "a" followed by an emoji adds 1 to the refused
    // count, not 2.
    for (char32_t c : typed.toUcs4()) {
        if (c < 0x20 || c == 0x7F) continue; // control characters type nothing
        const std::string b = typablebytes(QString::fromUcs4(&c, 1));
        if (b.empty())
            ++out.second;
        else
            out.first += b;
    }
    return out;
}
} // namespace

qtqueryfield::qtqueryfield(QWidget* parent, TPrinter& printer)
    : queryfield(printer), surf(new surface(parent)) {
    surf->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    surf->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    surf->setFrameShape(QFrame::StyledPanel);
    surf->fonts = &fonts;
    surf->backing.Canvas().fonts = &fonts;
    // A widget's height takes in its frame: with a frame 1 wide this is 34, which leaves 32
    // inside.
    surf->setFixedHeight(32 + 2 * surf->frameWidth());
    surf->setMinimumWidth(12 * 24);
    surf->onpaint = [this] { paint(); };
    surf->installEventFilter(new focuswatch(surf, [this](bool in) { focuschanged(in); }));
    surf->onresize = [this] { resize(); };
    surf->onkeypress = [this](QKeyEvent* e) { keypress(e); };
    surf->onmousedown = surf->onmousemove = surf->onmouseup = [this](QMouseEvent* e) { mouse(e); };
    surf->enableinputmethod();
    // Only committed text is read. An event that just changes the text being composed commits an
    // empty string, for which type() does nothing.
    surf->oninputmethod = [this](QInputMethodEvent* e) {
        const auto [bytes, refused] = typedtext(e->commitString());
        type(bytes, refused);
        e->accept();
    };
    surf->oninputquery = [](Qt::InputMethodQuery q) {
        return q == Qt::ImEnabled ? QVariant(true) : QVariant();
    };
    // Last, since the engine is given this object as its window. The base constructor could not do
    // it: surf is not set there, and virtual calls would not reach this class.
    attach();
}

QWidget* qtqueryfield::widget() const {
    return surf;
}

bool qtqueryfield::hasfocus() const {
    return surf->hasFocus();
}

void qtqueryfield::inputchanged() {
    surf->inputchanged();
}

// The field's own keys come first. Of those keydown() turns down, the ones with Ctrl or Alt go on
// to the parent widget through ignore(), as Ctrl+H does, and the rest are typed.
void qtqueryfield::keypress(QKeyEvent* event) {
    const Qt::KeyboardModifiers mods = event->modifiers();
    if (keydown(virtualkey(event), shiftstate(mods), physicalletter(event))) return;
    if (mods & (Qt::ControlModifier | Qt::AltModifier)) {
        event->ignore(); // the window's
        return;
    }
    const auto [bytes, refused] = typedtext(event->text());
    type(bytes, refused);
}

// An empty string means nothing to paste, nullopt a refusal that paste() reports. The check runs
// over the whole text, so an emoji on the second line refuses a paste whose first line alone would
// fit.
std::optional<std::string> qtqueryfield::pastetext() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data || !clipboard.HasText()) return std::string();
    if (data->hasFormat("application/x-kanokpad-tis620")) return clipboard.AsText();
    const QString text = data->text();
    for (char32_t c : text.toUcs4())
        if (c != '\r' && c != '\n' && c != '\t' && tis620byte(c) < 0) return std::nullopt;
    return qstringtotis620(text);
}

void qtqueryfield::mouse(QMouseEvent* event) {
    const QPoint at = surf->clientpoint(event->position());
    const TShiftState shift = shiftstate(event->modifiers(), event->buttons());
    // Moves are tested first: Qt names no button for them, so the left-button tests below would
    // drop them.
    if (event->type() == QEvent::MouseMove)
        mousemove(shift, at.x(), at.y());
    else if (event->button() == Qt::LeftButton && event->type() == QEvent::MouseButtonRelease)
        mouseup(shift, at.x(), at.y());
    else if (event->button() == Qt::LeftButton)
        mousedown(shift, at.x(), at.y());
}

TSurface& qtqueryfield::Surface() {
    return *surf;
}

void qtqueryfield::Beep() {
    QApplication::beep();
}

} // namespace kanokpad
