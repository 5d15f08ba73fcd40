// The text surface as an editable text for assistive technology, answered from the engine a
// line or two at a time, and the reports of what changes in it.
#include "app/accessible.h"
#include "app/Deviroru.h"
#include "app/qt/qtmainwindow.h"
#include "platform/qt/filenames.h"
#include "platform/qt/surface.h"
#include "platform/qt/tis620.h"
#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <algorithm>
#include <utility>

namespace kanokpad {

// Links the text surface to Qt's accessibility layer in both directions. Questions reach
// textaccessible, made by the factory, and are answered at once from the memo in character
// offsets. Changes travel the other way: accessreporter gathers edits, turns them into reports
// when the memo calls oncaretshown, and sends them later from a posted event. It remembers the
// last caret and selection it noted, so that only differences are told. Actions and other widgets
// are handed to the two functions declared here.
QAccessibleInterface* menuitemaccessible(QAction* item);
QAccessibleInterface* paletteaccessible(QWidget* widget);

namespace {

// Null for a null widget and for one whose top-level window is not the main window; the factory
// and engine() both rely on that answer.
Divizevav* windowof(const QWidget* w) {
    auto* main = qobject_cast<qtmainwindow*>(w ? w->window() : nullptr);
    return main ? &main->form : nullptr;
}

class textaccessible : public QAccessibleWidget,
                       public QAccessibleTextInterface,
                       public QAccessibleEditableTextInterface {
  public:
    explicit textaccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::EditableText) {}

    // The result is a void pointer, so the cast to the exact base must happen here: with several
    // bases each part lies at its own address, and a plain this would be read as the wrong
    // interface.
    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        if (t == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    // The methods below use engine() without a null test, so this must answer false whenever there
    // is no main window or memo behind the widget.
    bool isValid() const override { return QAccessibleWidget::isValid() && engine(); }

    QString text(QAccessible::Text t) const override {
        Divizevav* w = windowof(widget());
        // The document's name without its folders serves as the surface's name.
        if (t == QAccessible::Name && w) return QFileInfo(filenametext(w->filename)).fileName();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.editable = s.multiLine = s.selectableText = s.focusable = true;
        return s;
    }

    // ---- reading ----
    int characterCount() const override { return engine()->charcount(); }
    QString text(int from, int to) const override {
        return QString::fromUtf8(engine()->chartext(from, to));
    }
    int cursorPosition() const override { return engine()->caretchar(); }
    int selectionCount() const override {
        charoffset from = 0, to = 0;
        return engine()->selectedchars(from, to) ? 1 : 0;
    }
    // There is at most one selection, index 0; another index, or no selection, gives the empty
    // range 0 to 0.
    void selection(int index, int* from, int* to) const override {
        charoffset f = 0, t = 0;
        if (index != 0 || !engine()->selectedchars(f, t)) f = t = 0;
        *from = f;
        *to = t;
    }

    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* from,
                         int* to) const override {
        span(offset, type, from, to);
        return text(*from, *to);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* from,
                             int* to) const override {
        // Finds the unit around offset, then the one holding the character just before it. If the
        // unit is 5 to 9, the second call asks about 4. A unit that starts at 0 has nothing before
        // it, so the range is 0 to 0 and the text empty.
        span(offset, type, from, to);
        if (*from == 0) {
            *to = 0;
            return {};
        }
        span(*from - 1, type, from, to);
        return text(*from, *to);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* from,
                            int* to) const override {
        // Ends are exclusive, so a unit of 5 to 9 is followed by the one at 9. The argument is
        // passed by value, which lets the second call overwrite the same from and to.
        span(offset, type, from, to);
        if (*to >= characterCount()) {
            *from = *to = characterCount();
            return {};
        }
        span(*to, type, from, to);
        return text(*from, *to);
    }

    // Runs of one look: the selection is highlighted, all is in the window font.
    QString attributes(int offset, int* from, int* to) const override {
        // The selection splits the text into up to three runs. With 3 to 7 selected of 10
        // characters, offset 1 gives 0 to 3, offset 3 gives 3 to 7, and offset 7 gives 7 to 10.
        // Without a selection the whole text is one run.
        const tm& m = *engine();
        charoffset f = 0, t = 0;
        const bool selected = m.selectedchars(f, t);
        offset = std::clamp(offset, 0, m.charcount());
        if (selected && offset >= f && offset < t) {
            *from = f, *to = t;
        } else if (selected && offset < f) {
            *from = 0, *to = f;
        } else {
            *from = selected ? t : 0, *to = m.charcount();
        }
        const TFont& font = surf()->font;
        // Pixels become points at 72 to the inch: a Height of -16 at 96 pixels per inch gives 12.
        // The sign is dropped, and the lower bound of 1 avoids dividing by zero.
        QString a = QStringLiteral("font-family:%1;font-size:%2pt;")
                        .arg(QString::fromStdString(font.Name))
                        .arg(std::abs(font.Height) * 72 / std::max(font.PixelsPerInch, 1));
        if (selected && offset >= f && offset < t) {
            // Red is in the lowest byte, blue in the third: 0xD77800 is written as 0,120,215.
            const TColor c = m.selcolor;
            a += QStringLiteral("bg-color:%1,%2,%3;")
                     .arg(c & 0xFF)
                     .arg(c >> 8 & 0xFF)
                     .arg(c >> 16 & 0xFF);
        }
        return a;
    }

    // Screen coordinates, as the accessibility layer wants them.
    QRect characterRect(int offset) const override {
        // The engine's rectangle passes through widgetrect to the viewport and then to the screen.
        // offsetAtPoint takes the same steps backwards, so a change to one needs its match in the
        // other.
        const TRect r = engine()->charrect(offset);
        const surface* s = surf();
        const QRect w = s->widgetrect(QRect(r.Left, r.Top, r.Width(), r.Height()));
        return QRect(s->viewport()->mapToGlobal(w.topLeft()), w.size());
    }
    int offsetAtPoint(const QPoint& point) const override {
        const surface* s = surf();
        const QPoint p = s->clientpoint(s->viewport()->mapFromGlobal(point));
        return engine()->charatpoint(p.x(), p.y());
    }

    // ---- acting as the user would ----
    void setCursorPosition(int position) override { engine()->setcaretchar(position); }
    void addSelection(int from, int to) override { engine()->selectchars(from, to); }
    void setSelection(int index, int from, int to) override {
        if (index == 0) engine()->selectchars(from, to);
    }
    void removeSelection(int index) override {
        // Setting the caret where it already stands is how the selection is dropped without
        // moving.
        if (index == 0) engine()->setcaretchar(engine()->caretchar());
    }
    // Shows the start of the text, with the caret there.
    void scrollToSubstring(int from, int) override { engine()->setcaretchar(from); }

    void deleteText(int from, int to) override {
        // An empty or reversed range returns before the selection is touched.
        if (from >= to) return;
        engine()->selectchars(from, to);
        engine()->deleteselection();
    }
    // Typed, one character after the other: what cannot be typed is left out.
    void insertText(int offset, const QString& text) override {
        tm& m = *engine();
        m.setcaretchar(offset);
        // The bytes go through keypress as typed keys do, so the text that arrives can be shorter
        // than the text given.
        for (char b : typablebytes(text)) m.keypress(b);
    }
    // Deleting first keeps from valid, because the text before it does not move. With an empty
    // range this is a plain insertion.
    void replaceText(int from, int to, const QString& text) override {
        deleteText(from, to);
        insertText(from, text);
    }

  private:
    tm* engine() const {
        Divizevav* w = windowof(widget());
        return w ? w->memo.get() : nullptr;
    }
    // The cast holds because the factory makes this class only for objects whose class name is
    // kanokpad::surface.
    const surface* surf() const { return static_cast<const surface*>(widget()); }

    // Gives the unit around offset as a half-open range; the three text methods above are built on
    // it. NoBoundary leaves f at 0 and so covers the whole text.
    void span(int offset, QAccessible::TextBoundaryType type, int* from, int* to) const {
        const tm& m = *engine();
        charoffset f = 0, t = 0;
        switch (type) {
        case QAccessible::CharBoundary:
            m.charcell(offset, f, t);
            break;
        case QAccessible::WordBoundary:
            // Thai is written without spaces between words, so the window's word splitter is
            // needed to find their bounds.
            m.charword(&windowof(widget())->wordsplitter(), offset, f, t);
            break;
        case QAccessible::NoBoundary:
            t = m.charcount();
            break;
        default: // sentences and paragraphs are lines, as a Thai text rarely marks sentences
            m.charlinespan(offset, f, t);
            break;
        }
        *from = f;
        *to = t;
    }
};

// Actions are tested first, as they are not widgets and the next test would turn them away. A null
// result leaves Qt to look further. A surface outside the main window goes to paletteaccessible,
// since textaccessible needs a memo.
QAccessibleInterface* factory(const QString& classname, QObject* object) {
    if (classname == QLatin1String("QAction"))
        return menuitemaccessible(static_cast<QAction*>(object));
    if (!object || !object->isWidgetType()) return nullptr;
    auto* w = static_cast<QWidget*>(object);
    if (classname == QLatin1String("kanokpad::surface") && windowof(w))
        return new textaccessible(w);
    return paletteaccessible(w);
}

} // namespace

void installaccessibility() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    QAccessible::installFactory(factory);
}

// ===== reports =====

namespace {
// A QObject for the queued event to be addressed to. Qt drops events still pending for a destroyed
// object, so tell() is not run by one left over once the reporter is gone.
class postbox : public QObject {
  public:
    explicit postbox(accessreporter& reporter) : reporter(reporter) {}
    bool event(QEvent* e) override {
        if (e->type() != QEvent::User) return QObject::event(e);
        reporter.tell();
        return true;
    }

  private:
    accessreporter& reporter;
};
} // namespace

// The memo must exist before the reporter, as changes is built on it, and must still exist when
// the reporter is destroyed.
accessreporter::accessreporter(Divizevav& window)
    : window(window), changes(*window.memo), courier(std::make_unique<postbox>(*this)) {
    window.memo->watch(*this);
    window.memo->oncaretshown = [this] { caretshown(); };
}

accessreporter::~accessreporter() {
    // The callback holds this, so it has to be cleared before the reporter goes; the same is true
    // of the watch.
    window.memo->oncaretshown = nullptr;
    window.memo->unwatch(*this);
}

void accessreporter::edited(const editrecord& edit) {
    if (QAccessible::isActive()) changes.add(edit);
}

// The operation that just ended: its changes, as few as they can be told, then where the
// caret and the selection are.
void accessreporter::caretshown() {
    if (!QAccessible::isActive()) {
        caret = -1; // unknown: told afresh once someone listens
        changes.clear();
        return;
    }
    // Removal is told before insertion, both at the same offset: "ab" replaced by "x" at 4 is "ab"
    // removed at 4, then "x" inserted at 4.
    for (tm::charedit& c : changes.take()) {
        if (!c.removed.empty()) takedown({told::removed, c.at, 0, std::move(c.removed)});
        if (!c.inserted.empty()) takedown({told::inserted, c.at, 0, std::move(c.inserted)});
    }
    const tm& m = *window.memo;
    const charoffset now = m.caretchar();
    // Without a selection both ends are -1, so that moving the caret is no selection change;
    // the end of one is told as an empty selection at the caret.
    charoffset from = -1, to = -1;
    if (!m.selectedchars(from, to)) from = to = -1;
    if (from != selfrom || to != selto) {
        selfrom = from, selto = to;
        takedown({told::selection, from < 0 ? now : from, to < 0 ? now : to, {}});
    }
    // An unknown caret, -1, differs from any real offset, so the position is then told even if it
    // has not moved.
    if (now != caret) {
        caret = now;
        takedown({told::caret, now, 0, {}});
    }
}

// The window's repaint is posted at low priority: what is posted lower still comes after it.
void accessreporter::takedown(report r) {
    // One event serves a whole batch: it is posted only when the list was empty, so this test must
    // come before the push. Qt takes ownership of the event.
    if (reports.empty())
        QCoreApplication::postEvent(courier.get(), new QEvent(QEvent::User),
                                    Qt::LowEventPriority - 1);
    reports.push_back(std::move(r));
}

void accessreporter::tell() {
    surface* s = qtwindow(window).textsurface();
    // The list is emptied before anything is sent. A report taken down meanwhile starts a new
    // batch with its own event and does not disturb this loop.
    for (const report& r : std::exchange(reports, {})) {
        const QString text = QString::fromStdString(r.text);
        switch (r.kind) {
        case told::removed: {
            QAccessibleTextRemoveEvent e(s, r.at, text);
            QAccessible::updateAccessibility(&e);
            break;
        }
        case told::inserted: {
            QAccessibleTextInsertEvent e(s, r.at, text);
            QAccessible::updateAccessibility(&e);
            break;
        }
        case told::selection: {
            QAccessibleTextSelectionEvent e(s, r.at, r.end);
            QAccessible::updateAccessibility(&e);
            break;
        }
        case told::caret: {
            QAccessibleTextCursorEvent e(s, r.at);
            QAccessible::updateAccessibility(&e);
            break;
        }
        }
    }
}

// A new document, or one opened: what was gathered of the old one is not told.
void accessreporter::replaced() {
    // Forgetting the caret makes the next caretshown tell it, even at the same offset as in the
    // old document.
    caret = -1;
    changes.clear();
}

// The event carries no name; a listener asks text() for it, which reads the window's filename, so
// that must be set before this call.
void accessreporter::renamed() {
    if (!QAccessible::isActive()) return;
    QAccessibleEvent e(qtwindow(window).textsurface(), QAccessible::NameChanged);
    QAccessible::updateAccessibility(&e);
}

} // namespace kanokpad
