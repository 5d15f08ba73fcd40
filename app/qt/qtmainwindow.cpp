// The main window on Qt: start-up, the surface's input translated for the window's logic, the
// X selection, drops, activation and closing, and where the window keeps its place between
// runs.
#include "app/qt/qtmainwindow.h"
#include "app/Deviroru.h"
#include "app/accessible.h"
#include "app/programicon.h"
#include "platform/qt/filenames.h"
#include "platform/qt/keymap.h"
#include "platform/qt/surface.h"
#include "platform/qt/timer.h"
#include "platform/qt/tis620.h"
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QSettings>
#include <QTimer>
#include <QUrl>
#include <QWindow>

namespace kanokpad {

std::unique_ptr<formhost> makeformhost(Divizevav& form, const menubar& bar) {
    return std::make_unique<qtmainwindow>(form, bar);
}

qtmainwindow& qtwindow(Divizevav& form) {
    return static_cast<qtmainwindow&>(form.host());
}
const qtmainwindow& qtwindow(const Divizevav& form) {
    return static_cast<const qtmainwindow&>(form.host());
}

qtmainwindow::qtmainwindow(Divizevav& form, const menubar& bar) : form(form) {
    setObjectName("zaderuze");
    installaccessibility();
    surf = new surface(this);
    surf->fonts = &fonts;
    surf->backing.Canvas().fonts = &fonts;
    surf->onpaint = [this] { this->form.FormPaint(); };
    surf->onresize = [this] { this->form.formresize(); };
    surf->onkeypress = [this](QKeyEvent* e) { surfacekeypress(e); };
    surf->onkeyrelease = [this](QKeyEvent* e) { surfacekeyrelease(e); };
    surf->onmousedown = surf->onmousemove =
        surf->onmouseup = [this](QMouseEvent* e) { surfacemouse(e); };
    surf->enableinputmethod();
    surf->oninputmethod = [this](QInputMethodEvent* e) { surfaceinputmethod(e); };
    surf->oninputquery = [this](Qt::InputMethodQuery q) { return surfaceinputquery(q); };
    setCentralWidget(surf);
    setAcceptDrops(true);
    buildmenus(bar);

    setWindowIcon(programicon());
    placeouter(QSize(0, 0));
    if (QScreen* screen = QGuiApplication::primaryScreen())
        surf->font.PixelsPerInch = qRound(screen->logicalDotsPerInchY());
    addshortcutwindow(this);
    qApp->installEventFilter(this);
    if (primary.supported())
        connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
                &qtmainwindow::offerprimary);
}

qtmainwindow::~qtmainwindow() {
    qApp->removeEventFilter(this);
}

void qtmainwindow::EngineReady() {
    reporter = std::make_unique<accessreporter>(form);
}

// The selection offered is the engine's, which goes first.
void qtmainwindow::EngineGone() {
    if (offered.active) primary.withdraw();
    offered = {false, {}, {}};
    if (QAbstractEventDispatcher* loop = QAbstractEventDispatcher::instance())
        disconnect(loop, nullptr, this, nullptr);
    reporter.reset();
}

void qtmainwindow::Renamed() {
    if (reporter) reporter->renamed();
}

std::unique_ptr<TPrintDialog> qtmainwindow::MakePrintDialog() {
    return std::make_unique<qtprintdialog>(printer, this);
}

std::unique_ptr<TTimer> qtmainwindow::MakeTimer() {
    return std::make_unique<qttimer>();
}

TRect qtmainwindow::BoundsRect() const {
    const QRect r = frameGeometry();
    return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

// ===== the window's place =====

namespace {
const QSize outersize(474, 296);
}

// The window is 474 x 296 from the outside and centred by that size. What the frame takes of
// it (nothing without a window manager) is known only once the window manager has framed the
// window, so it is placed again then, once.
void qtmainwindow::placeouter(QSize frame) {
    resize(outersize - frame);
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect outer(QPoint(), outersize);
        outer.moveCenter(screen->availableGeometry().center());
        move(outer.topLeft());
    }
}

bool qtmainwindow::event(QEvent* event) {
    const QEvent::Type type = event->type();
    if (!framefitted && (type == QEvent::Move || type == QEvent::Resize) && windowHandle()) {
        const QMargins m = windowHandle()->frameMargins();
        if (!m.isNull()) {
            framefitted = true;
            placeouter(QSize(m.left() + m.right(), m.top() + m.bottom()));
        }
    }
    return QMainWindow::event(event);
}

namespace {
// $XDG_CONFIG_HOME/kanokpad/kanokpad.conf
QSettings settings() {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("kanokpad"),
                     QStringLiteral("kanokpad"));
}

const QString placekey = QStringLiteral("window/geometry");
} // namespace

void qtmainwindow::RestorePlacement() {
    const QVariant place = settings().value(placekey);
    if (place.isValid()) restoreGeometry(place.toByteArray());
}

void qtmainwindow::saveplacement() {
    settings().setValue(placekey, saveGeometry());
}

// ===== keys =====

void qtmainwindow::surfacekeypress(QKeyEvent* event) {
    TKey key = virtualkey(event);
    form.FormKeyDown(key, shiftstate(event->modifiers()));
    form.typebytes(typedbytes(event));
    surf->inputchanged();
}

// A held key's repeated releases are not releases.
void qtmainwindow::surfacekeyrelease(QKeyEvent* event) {
    if (event->isAutoRepeat()) return;
    TKey key = virtualkey(event);
    form.FormKeyUp(key, shiftstate(event->modifiers()));
}

// Only the committed text is typed. The preedit is not shown (the engine draws every cell
// itself), and requests to replace text around the caret are not followed: the engine's own
// composition keeps the marks in order.
void qtmainwindow::surfaceinputmethod(QInputMethodEvent* event) {
    form.typebytes(typablebytes(event->commitString()));
    event->accept();
    surf->inputchanged();
}

QVariant qtmainwindow::surfaceinputquery(Qt::InputMethodQuery query) const {
    const tm& memo = *form.memo;
    switch (query) {
    case Qt::ImEnabled:
        return true;
    case Qt::ImHints:
        return int(Qt::ImhNoPredictiveText);
    case Qt::ImCursorRectangle: {
        const TRect r = memo.caretrect();
        const QRect cell(r.Left, r.Top, r.Width(), r.Height());
        return surf->widgetrect(cell).translated(surf->viewport()->pos());
    }
    case Qt::ImSurroundingText:
        return tis620toqstring(memo.caretcontext().text);
    case Qt::ImCursorPosition:
    case Qt::ImAnchorPosition:
        return memo.caretcontext().caret;
    default:
        return {};
    }
}

// ===== mouse =====

void qtmainwindow::surfacemouse(QMouseEvent* event) {
    const QPoint at = surf->clientpoint(event->position());
    TShiftState shift = shiftstate(event->modifiers(), event->buttons());
    if (event->type() == QEvent::MouseButtonDblClick) shift << ssDouble;
    if (event->type() == QEvent::MouseMove) {
        form.FormMouseMove(shift, at.x(), at.y());
        return;
    }
    // The window hears these three buttons only.
    TMouseButton button;
    switch (event->button()) {
    case Qt::LeftButton:
        button = mbLeft;
        break;
    case Qt::RightButton:
        button = mbRight;
        break;
    case Qt::MiddleButton:
        button = mbMiddle;
        break;
    default:
        return;
    }
    if (event->type() == QEvent::MouseButtonRelease)
        form.FormMouseUp(button, shift, at.x(), at.y());
    else if (button == mbMiddle && primary.supported())
        pasteprimary(shift, at.x(), at.y());
    else
        form.FormMouseDown(button, shift, at.x(), at.y());
}

// ===== the X selection =====

void qtmainwindow::offerprimary() {
    if (!form.memo) return;
    const tm& memo = *form.memo;
    textoffset start;
    std::int32_t length = 0;
    const bool active = memo.selectionspan(start, length);
    const selectionstate now =
        active ? selectionstate{true, memo.anchorpos, memo.endpos} : selectionstate{false, {}, {}};
    if (now == offered) return;
    offered = now;
    if (!now.active) {
        primary.withdraw();
        return;
    }
    // Read when another program asks: the selection as it is then.
    primary.offer([window = QPointer<qtmainwindow>(this)] {
        return window && window->form.memo ? window->form.memo->selectiontext() : std::string();
    });
}

// The text is taken before the press drops the selection, which may be the very text.
void qtmainwindow::pasteprimary(TShiftState shift, int x, int y) {
    form.pasteatpoint(primary.HasText() ? primary.AsText() : std::string(), mbMiddle, shift, x, y);
}

// ===== the window's own events: files and text dropped on it, activation, its close =====

namespace {
// Of several files, the first counts, as on the command line.
std::optional<std::string> droppedfile(const QMimeData* data) {
    if (!data) return {};
    for (const QUrl& url : data->urls())
        if (url.isLocalFile()) return filenamebytes(url.toLocalFile());
    return {};
}
} // namespace

// Text is copied, never moved: the program it came from keeps it.
void qtmainwindow::dragEnterEvent(QDragEnterEvent* event) {
    if (droppedfile(event->mimeData()))
        event->acceptProposedAction();
    else if (hastext(event->mimeData()) && event->possibleActions() & Qt::CopyAction) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    }
}

// The questions come once the drop is over, so the program it came from is not kept waiting.
void qtmainwindow::dropEvent(QDropEvent* event) {
    if (std::optional<std::string> name = droppedfile(event->mimeData())) {
        event->acceptProposedAction();
        QTimer::singleShot(0, this, [this, file = *name] { form.filedropped(file); });
        return;
    }
    if (!hastext(event->mimeData())) return;
    event->setDropAction(Qt::CopyAction);
    event->accept();
    const QPoint at = surf->clientpoint(surf->viewport()->mapFrom(this, event->position()));
    // At the drop cell, as if the button had been pressed there.
    form.pasteatpoint(textof(event->mimeData()), mbLeft, TShiftState(), at.x(), at.y());
}

// Handed on once the activation is over and no dialog or menu of ours is open, so that what
// it asks never comes in the middle of another question.
void qtmainwindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::ActivationChange || !isActiveWindow()) return;
    QTimer::singleShot(0, this, [this] {
        if (!QApplication::activeModalWidget() && !QApplication::activePopupWidget())
            form.FormActivate();
    });
}

void qtmainwindow::closeEvent(QCloseEvent* event) {
    if (!form.FormClose()) {
        event->ignore();
        return;
    }
    saveplacement(); // the next run starts where this one ends
    event->accept();
}

// ===== TWindow =====

TSurface& qtmainwindow::Surface() {
    return *surf;
}
void qtmainwindow::SetCaption(const std::string& text) {
    caption = text;
    setWindowTitle(filenametext(caption));
}
void qtmainwindow::ProcessMessages() {
    QCoreApplication::processEvents();
}
void qtmainwindow::Beep() {
    QApplication::beep();
}

// ===== the program's files =====

// Beside the program in the build, or in the data folder of an installation.
std::string thaidicfolder() {
    const QDir program(QCoreApplication::applicationDirPath());
    for (const QString& place : {QStringLiteral("."), QStringLiteral("../share/kanokpad")}) {
        QFileInfo dic(program.filePath(place + QStringLiteral("/thai.dic")));
        if (dic.isFile()) return filenamebytes(dic.absolutePath());
    }
    return {};
}

} // namespace kanokpad
