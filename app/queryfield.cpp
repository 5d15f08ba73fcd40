// The one-line Thai field: keys, the mouse and input methods handed to its engine, with what
// would make a second line kept out.
#include "app/queryfield.h"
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
    focuswatch(QObject* parent, std::function<void(bool in)> f)
        : QObject(parent), f(std::move(f)) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
            f(event->type() == QEvent::FocusIn);
        return false;
    }

  private:
    std::function<void(bool)> f;
};
} // namespace

queryfield::queryfield(QWidget* parent, TPrinter& printer)
    : surf(new surface(parent)), printer(printer) {
    surf->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    surf->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    surf->setFrameShape(QFrame::StyledPanel);
    surf->fonts = &fonts;
    surf->backing.Canvas().fonts = &fonts;
    surf->setFixedHeight(32 + 2 * surf->frameWidth());
    surf->setMinimumWidth(12 * 24);
    // Only the field with the keyboard shows its caret.
    surf->onpaint = [this] {
        memo.paint();
        caretonfocus();
    };
    surf->installEventFilter(
        new focuswatch(surf, [this](bool in) { in ? memo.showcaret() : memo.hidecaret(); }));
    surf->onresize = [this] { memo.resize(); };
    surf->onkeypress = [this](QKeyEvent* e) { keypress(e); };
    surf->onmousedown = surf->onmousemove = surf->onmouseup = [this](QMouseEvent* e) { mouse(e); };
    surf->enableinputmethod();
    surf->oninputmethod = [this](QInputMethodEvent* e) { inputmethod(e); };
    surf->oninputquery = [](Qt::InputMethodQuery q) {
        return q == Qt::ImEnabled ? QVariant(true) : QVariant();
    };
    memo.setup(*this);
}

QWidget* queryfield::widget() const {
    return surf;
}

std::string queryfield::text() const {
    std::string s = memo.lines[0];
    const displaycol cols = memo.linecols(0);
    if (memo.curline == 0 && memo.curcol > cols) s.append(std::size_t(memo.curcol - cols), ' ');
    return s;
}

void queryfield::settext(const std::string& bytes) {
    memo.lines.Put(0, bytes);
    selectall();
    if (onchange) onchange();
}

void queryfield::caretonfocus() {
    if (!surf->hasFocus()) memo.hidecaret();
}

// The line's cells only, not the break after it.
void queryfield::selectall() {
    memo.hidecaret();
    memo.cancelselection();
    memo.setcursor(0, displaycol(0));
    memo.beginselection();
    memo.setcursor(0, memo.linecols(0));
    memo.extendselection();
    memo.showcaret();
    caretonfocus();
}

void queryfield::setthaikbd(bool on) {
    if (memo.thaikbd != on) memo.togglekeyboard();
    caretonfocus();
}

void queryfield::keepcaret() {
    const displaycol cols = memo.linecols(0);
    if (memo.curline == 0 && memo.curcol <= cols) return;
    memo.hidecaret();
    memo.setcursor(0, std::min(memo.curcol, cols));
    memo.showcaret();
}

// The keys of a one-line field: those that would go to another line, or past the end of
// the text, are left out.
bool queryfield::navigation(QKeyEvent* event) {
    TKey key = virtualkey(event);
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    const bool plain = key == vk::Left || key == vk::Home || key == vk::Back || key == vk::Delete ||
                       key == vk::End;
    const bool right = key == vk::Right && (ctrl || memo.curcol < memo.linecols(0));
    if (!plain && !right) return false;
    if (ctrl && key != vk::Left && key != vk::Right) return true;
    if (key == vk::Delete && !memo.selactive && memo.curcol >= memo.linecols(0)) return true;
    memo.keydown(key, shiftstate(event->modifiers()));
    keepcaret();
    return true;
}

void queryfield::keypress(QKeyEvent* event) {
    const int k = event->key();
    const auto mods = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
    if (k == Qt::Key_Escape) {
        if (onescape) onescape();
    } else if (k == Qt::Key_Return || k == Qt::Key_Enter) {
        if (onenter) onenter(event->modifiers() & Qt::ShiftModifier);
    } else if (k == Qt::Key_Tab || k == Qt::Key_Backtab) {
        if (ontab) ontab(k == Qt::Key_Tab && !(event->modifiers() & Qt::ShiftModifier));
    } else if (k == Qt::Key_F2 && !mods) {
        if (ontogglekeyboard) ontogglekeyboard();
    } else if (mods == Qt::ControlModifier && physicalletter(event)) {
        switch (physicalletter(event)) {
        case 'A':
            selectall();
            break;
        case 'C':
            memo.copyselection();
            break;
        case 'X':
            memo.cutselection();
            break;
        case 'V':
            paste();
            break;
        default:
            event->ignore(); // the window's, such as Ctrl+H
            return;
        }
    } else if (!navigation(event) && !mods) {
        type(event->text());
        return;
    }
    if (onchange) onchange();
    surf->inputchanged();
}

void queryfield::type(const QString& typed) {
    std::string bytes;
    int refused = 0;
    for (char32_t c : typed.toUcs4()) {
        if (c < 0x20 || c == 0x7F) continue; // control characters type nothing
        const std::string b = typablebytes(QString::fromUcs4(&c, 1));
        if (b.empty())
            ++refused;
        else
            bytes += b;
    }
    if (refused && onnote) onnote("TIS-620 has no code for that character");
    if (bytes.empty()) return;
    if (memo.selactive) memo.deleteselection();
    for (char b : bytes) memo.keypress(b);
    keepcaret();
    if (onchange) onchange();
    surf->inputchanged();
}

void queryfield::inputmethod(QInputMethodEvent* event) {
    type(event->commitString());
    event->accept();
}

// Text from another program comes as Unicode: a character that TIS-620 lacks refuses the
// whole paste. Only the first line is taken.
void queryfield::paste() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data || !clipboard.HasText()) return;
    std::string bytes;
    if (data->hasFormat("application/x-kanokpad-tis620")) {
        bytes = clipboard.AsText();
    } else {
        const QString text = data->text();
        for (char32_t c : text.toUcs4())
            if (c != '\r' && c != '\n' && c != '\t' && tis620byte(c) < 0) {
                if (onnote) onnote("Not pasted: TIS-620 has no code for some of its characters");
                return;
            }
        bytes = qstringtotis620(text);
    }
    bytes.resize(std::min(bytes.size(), bytes.find_first_of(std::string("\r\n\0", 3))));
    insert(bytes);
}

void queryfield::insert(const std::string& bytes) {
    if (bytes.empty()) return;
    if (memo.selactive) memo.deleteselection();
    memo.hidecaret();
    const std::string s = memo.lines[0];
    const std::size_t at = std::min(
        s.size(), std::size_t(tm::bytecolumn(s, std::min(memo.curcol, memo.linecols(0))).v));
    memo.lines.Put(0, s.substr(0, at) + bytes + s.substr(at));
    const std::string_view t = memo.lines.view(0);
    memo.setcursor(0, tm::indexcol(t, bytecol(std::int32_t(at + bytes.size()))));
    surf->Invalidate();
    memo.showcaret();
}

void queryfield::mouse(QMouseEvent* event) {
    const QPoint at = surf->clientpoint(event->position());
    const TShiftState shift = shiftstate(event->modifiers(), event->buttons());
    if (event->type() == QEvent::MouseMove) {
        memo.mousemove(shift, at.x(), at.y());
    } else if (event->button() == Qt::LeftButton) {
        if (event->type() == QEvent::MouseButtonRelease)
            memo.mouseup(mbLeft, shift, at.x(), at.y());
        else
            memo.mousedown(mbLeft, shift, at.x(), at.y());
    }
    keepcaret();
}

TSurface& queryfield::Surface() {
    return *surf;
}
void queryfield::Beep() {
    QApplication::beep();
}
void queryfield::ShowWarning(const std::string& text) {
    if (onnote) onnote(text);
}

} // namespace kanokpad
