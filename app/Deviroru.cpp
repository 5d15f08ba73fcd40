// The main window: start-up, its events handed to the engine, its own events (drops, close),
// where it keeps its place between runs, and the window title.
#include "app/Deviroru.h"
#include "app/Uabout.h"
#include "app/Ufind.h"
#include "app/accessible.h"
#include "app/programicon.h"
#include "engine/wordbreak.h"
#include "palette/Umouse.h"
#include "platform/collate.h"
#include "platform/qt/filenames.h"
#include "platform/qt/keymap.h"
#include "platform/qt/surface.h"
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
#include <algorithm>
#include <filesystem>

namespace kanokpad {

Divizevav::Divizevav(QWidget* parent) : QMainWindow(parent) {
    setObjectName("zaderuze");
    installaccessibility();
    OpenDialog.Filter = "Textfiles|*.txt|Dictionaries|*.dic|Documents|*.doc|All files|*.*";
    SaveDialog.DefaultExt = "txt";
    surf = new surface(this);
    surf->fonts = &fonts;
    surf->backing.Canvas().fonts = &fonts;
    surf->onpaint = [this] { FormPaint(); };
    surf->onresize = [this] { formresize(); };
    surf->onkeypress = [this](QKeyEvent* e) { surfacekeypress(e); };
    surf->onkeyrelease = [this](QKeyEvent* e) { surfacekeyrelease(e); };
    surf->onmousedown = surf->onmousemove =
        surf->onmouseup = [this](QMouseEvent* e) { surfacemouse(e); };
    setCentralWidget(surf);
    setAcceptDrops(true);
    buildmenus();
    bindtyping();
    bindeditcommands();
    PrintDialog = std::make_unique<qtprintdialog>(printer, this);

    setWindowIcon(programicon());
    placeouter(QSize(0, 0));
    if (QScreen* screen = QGuiApplication::primaryScreen())
        surf->font.PixelsPerInch = qRound(screen->logicalDotsPerInchY());
    addshortcutwindow(this);
    qApp->installEventFilter(this);
    FormCreate();
    if (primary.supported())
        connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
                &Divizevav::offerprimary);
}

Divizevav::~Divizevav() {
    if (offered.active) primary.withdraw();
    qApp->removeEventFilter(this);
    diclist.OnChange = nullptr;
}

// ===== start-up and events =====

namespace {
const QSize outersize(474, 296);
}

// The window is 474 x 296 from the outside and centred by that size. What the frame takes of
// it (nothing without a window manager) is known only once the window manager has framed the
// window, so it is placed again then, once.
void Divizevav::placeouter(QSize frame) {
    resize(outersize - frame);
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect outer(QPoint(), outersize);
        outer.moveCenter(screen->availableGeometry().center());
        move(outer.topLeft());
    }
}

bool Divizevav::event(QEvent* event) {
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

void Divizevav::FormCreate() {
    SaveDialog.Filter = OpenDialog.Filter;
    memo = std::make_unique<tm>();
    memo->setup(*this);
    reporter = std::make_unique<accessreporter>(*this);
    loadtimer.setInterval(40);
    connect(&loadtimer, &QTimer::timeout, this, [this] { pumpload(); });

    thaicollation::apply(diclist);
    diclist.OnChange = [this] { dicchange(); };
    diclist.SetSorted(true);
    dicmodified = false;

    newfileselClick(); // the document is not modified yet, so nothing is asked
    dicname = "noname.dic";
}

void Divizevav::FormPaint() {
    if (memo) memo->paint();
}

void Divizevav::formresize() {
    if (memo) memo->resize();
}

// ===== keys =====

void Divizevav::surfacekeypress(QKeyEvent* event) {
    TKey key = virtualkey(event);
    FormKeyDown(key, shiftstate(event->modifiers()));
    typebytes(typedbytes(event));
    surf->inputchanged();
}

// Only Tab acts on release; a held key's repeated releases are not releases.
void Divizevav::surfacekeyrelease(QKeyEvent* event) {
    if (event->isAutoRepeat()) return;
    TKey key = virtualkey(event);
    FormKeyUp(key, shiftstate(event->modifiers()));
}

void Divizevav::FormKeyDown(TKey& key, TShiftState shift) {
    if (key != vk::Tab) memo->keydown(key, shift);
}

void Divizevav::FormKeyUp(TKey& key, TShiftState shift) {
    if (key == vk::Tab) memo->keydown(key, shift);
}

// ===== mouse =====

void Divizevav::surfacemouse(QMouseEvent* event) {
    const QPoint at = surf->clientpoint(event->position());
    TShiftState shift = shiftstate(event->modifiers(), event->buttons());
    if (event->type() == QEvent::MouseButtonDblClick) shift << ssDouble;
    if (event->type() == QEvent::MouseMove) {
        FormMouseMove(shift, at.x(), at.y());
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
        FormMouseUp(button, shift, at.x(), at.y());
    else if (button == mbMiddle && primary.supported())
        pasteprimary(shift, at.x(), at.y());
    else
        FormMouseDown(button, shift, at.x(), at.y());
}

// ===== the X selection =====

void Divizevav::offerprimary() {
    textoffset start;
    std::int32_t length = 0;
    const bool active = memo->selectionspan(start, length);
    const selectionstate now = active ? selectionstate{true, memo->anchorpos, memo->endpos}
                                      : selectionstate{false, {}, {}};
    if (now == offered) return;
    offered = now;
    if (!now.active) {
        primary.withdraw();
        return;
    }
    // Read when another program asks: the selection as it is then.
    primary.offer([window = QPointer<Divizevav>(this)] {
        return window ? window->memo->selectiontext() : std::string();
    });
}

// The text is taken before the press drops the selection, which may be the very text.
void Divizevav::pasteprimary(TShiftState shift, int x, int y) {
    pasteatpoint(primary.HasText() ? primary.AsText() : std::string(), mbMiddle, shift, x, y);
}

void Divizevav::pasteatpoint(const std::string& text, TMouseButton button, TShiftState shift, int x,
                             int y) {
    FormMouseDown(button, shift, x, y);
    // An empty text would still pad the line out to the caret.
    if (text.empty()) return;
    try {
        memo->paste(heldtext(text));
    } catch (const std::bad_alloc&) {
        dialogs->ShowError("Out of memory");
    }
}

void Divizevav::FormMouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    memo->mousedown(button, shift, x, y);
}

void Divizevav::FormMouseMove(TShiftState shift, int x, int y) {
    memo->mousemove(shift, x, y);
}

// The drop of a dragged word pastes through the clipboard.
void Divizevav::FormMouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    try {
        memo->mouseup(button, shift, x, y);
    } catch (const std::bad_alloc&) {
        dialogs->ShowError("Out of memory");
    }
}

void Divizevav::FormKeyPress(char& key) {
    memo->keypress(key);
}

void Divizevav::Keyboardclick() {
    memo->togglekeyboard();
    if (ffind) ffind->keyboardchanged();
}

// ===== typing =====

void Divizevav::bindtyping() {
    keyboard->OnClick = [this] { Keyboardclick(); };
    surf->enableinputmethod();
    surf->oninputmethod = [this](QInputMethodEvent* e) { surfaceinputmethod(e); };
    surf->oninputquery = [this](Qt::InputMethodQuery q) { return surfaceinputquery(q); };
}

// Whatever way a character was typed (the desktop's keyboard layout, an input method), it
// reaches the engine as TIS-620 bytes, one at a time, so the mark composition applies to all.
void Divizevav::typebytes(const std::string& bytes) {
    for (char key : bytes) FormKeyPress(key);
}

// Only the committed text is typed. The preedit is not shown (the engine draws every cell
// itself), and requests to replace text around the caret are not followed: the engine's own
// composition keeps the marks in order.
void Divizevav::surfaceinputmethod(QInputMethodEvent* event) {
    typebytes(typablebytes(event->commitString()));
    event->accept();
    surf->inputchanged();
}

QVariant Divizevav::surfaceinputquery(Qt::InputMethodQuery query) const {
    switch (query) {
    case Qt::ImEnabled:
        return true;
    case Qt::ImHints:
        return int(Qt::ImhNoPredictiveText);
    case Qt::ImCursorRectangle: {
        const TRect r = memo->caretrect();
        const QRect cell(r.Left, r.Top, r.Width(), r.Height());
        return surf->widgetrect(cell).translated(surf->viewport()->pos());
    }
    case Qt::ImSurroundingText:
        return tis620toqstring(memo->caretcontext().text);
    case Qt::ImCursorPosition:
    case Qt::ImAnchorPosition:
        return memo->caretcontext().caret;
    default:
        return {};
    }
}

void Divizevav::fileoptClick() {}

// While a print runs its item stays disabled: a second print would refill the lines being
// printed, and the printer takes one job at a time.
void Divizevav::PrintselClick() {
    if (!PrintDialog->Execute()) return;
    nameprintjob();
    Printsel->SetEnabled(false);
    try {
        memo->print(PrintDialog->PrintRange() != TPrintDialog::prSelection);
    } catch (const std::exception& e) {
        dialogs->ShowError(e.what());
    }
    Printsel->SetEnabled(true);
}

// A print queue lists the job, and a PDF file is titled, by the document's file name.
void Divizevav::nameprintjob() {
    printer.Title = std::filesystem::path(filename).filename().string();
}

// ===== edit commands =====

void Divizevav::CutselClick() {
    clipboardcommand(&tm::cutselection);
}
void Divizevav::CopyselClick() {
    clipboardcommand(&tm::copyselection);
}
void Divizevav::PasteselClick() {
    clipboardcommand(&tm::paste);
}
void Divizevav::DeleteselClick() {
    clipboardcommand(&tm::deleteselection);
}
void Divizevav::UndoselClick() {
    clipboardcommand(&tm::undo);
}
void Divizevav::RedoselClick() {
    clipboardcommand(&tm::redo);
}

void Divizevav::clipboardcommand(void (tm::*operation)()) {
    try {
        (memo.get()->*operation)();
    } catch (const std::bad_alloc&) {
        dialogs->ShowError("Out of memory");
    }
}

// ===== mouse palette and About box =====

void Divizevav::mouseinputClick() {
    if (!Fmouse) return;
    if (Fmouse->isVisible())
        Fmouse->Close();
    else
        Fmouse->Show();
}

TPoint Divizevav::paletteplace() const {
    return {x(), y() + surf->ClientHeight() / 2};
}

// Modal: no other window of the program takes input until the box closes.
void Divizevav::aboutClick() {
    if (fabout) fabout->ShowModal(*this);
}

void Divizevav::showtitle() {
    SetCaption(filename + "-KANOKPAD");
    if (reporter) reporter->renamed();
}

// ===== the window's own events: files and text dropped on it, its close =====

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
void Divizevav::dragEnterEvent(QDragEnterEvent* event) {
    if (droppedfile(event->mimeData()))
        event->acceptProposedAction();
    else if (hastext(event->mimeData()) && event->possibleActions() & Qt::CopyAction) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    }
}

// The questions come once the drop is over, so the program it came from is not kept waiting.
void Divizevav::dropEvent(QDropEvent* event) {
    if (std::optional<std::string> name = droppedfile(event->mimeData())) {
        event->acceptProposedAction();
        QTimer::singleShot(0, this, [this, file = *name] { filedropped(file); });
        return;
    }
    if (!hastext(event->mimeData())) return;
    event->setDropAction(Qt::CopyAction);
    event->accept();
    const QPoint at = surf->clientpoint(surf->viewport()->mapFrom(this, event->position()));
    // At the drop cell, as if the button had been pressed there.
    pasteatpoint(textof(event->mimeData()), mbLeft, TShiftState(), at.x(), at.y());
}

void Divizevav::closeEvent(QCloseEvent* event) {
    if (!FormClose()) {
        event->ignore();
        return;
    }
    saveplacement(); // the next run starts where this one ends
    event->accept();
}

// ===== the program's files: the shipped dictionary, the window's place between runs =====

// Beside the program in the build, or in the data folder of an installation.
std::string thaidicfolder() {
    const QDir program(QCoreApplication::applicationDirPath());
    for (const QString& place : {QStringLiteral("."), QStringLiteral("../share/kanokpad")}) {
        QFileInfo dic(program.filePath(place + QStringLiteral("/thai.dic")));
        if (dic.isFile()) return filenamebytes(dic.absolutePath());
    }
    return {};
}

namespace {
// $XDG_CONFIG_HOME/kanokpad/kanokpad.conf
QSettings settings() {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("kanokpad"),
                     QStringLiteral("kanokpad"));
}

const QString placekey = QStringLiteral("window/geometry");
} // namespace

void Divizevav::restoreplacement() {
    const QVariant place = settings().value(placekey);
    if (place.isValid()) restoreGeometry(place.toByteArray());
}

void Divizevav::saveplacement() {
    settings().setValue(placekey, saveGeometry());
}

// ===== TWindow =====

TSurface& Divizevav::Surface() {
    return *surf;
}
// The caption holds a file name's bytes, which need not be UTF-8; it is kept as given.
std::string Divizevav::Caption() const {
    return caption;
}
void Divizevav::SetCaption(const std::string& text) {
    caption = text;
    setWindowTitle(filenametext(caption));
}
void Divizevav::ProcessMessages() {
    QCoreApplication::processEvents();
}
void Divizevav::Beep() {
    QApplication::beep();
}
void Divizevav::ShowWarning(const std::string& text) {
    if (onwarning)
        onwarning(text);
    else
        dialogs->ShowMessage(text);
}

} // namespace kanokpad
