// The main window: its menu bar, its events handed to the engine, and the window title.
#include "app/Deviroru.h"
#include "app/Uabout.h"
#include "app/Ufind.h"
#include "app/accessible.h"
#include "app/programicon.h"
#include "data/chartables.h"
#include "engine/wordbreak.h"
#include "palette/Umouse.h"
#include "platform/collate.h"
#include "platform/qt/filenames.h"
#include "platform/qt/keymap.h"
#include "platform/qt/surface.h"
#include "platform/qt/tis620.h"
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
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
        font.PixelsPerInch = qRound(screen->logicalDotsPerInchY());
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

// ===== menu bar =====

QAction* Divizevav::additem(QMenu* menu, const char* name, const char* caption,
                            const char* shortcut) {
    QString text = QString::fromUtf8(caption);
    if (*shortcut) text += QLatin1Char('\t') + QString::fromLatin1(shortcut);
    QAction* item = menu ? menu->addAction(text) : menuBar()->addAction(text);
    item->setObjectName(QString::fromLatin1(name));
    return item;
}

void Divizevav::bindshortcut(QAction* item, QMenu* menu, int key, char letter, bool shift) {
    shortcuts.push_back({key, letter, shift, menu, item});
}

void Divizevav::buildmenus() {
    QMenuBar* bar = menuBar();
    // Tighter items, so that the whole bar fits the window's classic width.
    bar->setStyleSheet(
        QStringLiteral("QMenuBar { spacing: 0px; } QMenuBar::item { padding: 2px 4px; }"));

    fileopt = bar->addMenu(QStringLiteral("&File"));
    fileopt->setObjectName("fileopt");
    fileopt->menuAction()->setObjectName("fileopt");
    newfilesel = additem(fileopt, "newfilesel", "&New");
    Openfilesel = additem(fileopt, "Openfilesel", "&Open...", "Ctrl+O");
    savefilesel = additem(fileopt, "savefilesel", "&Save", "Ctrl+S");
    SavefileAssel = additem(fileopt, "SavefileAssel", "Save &As...", "Ctrl+Shift+S");
    fileopt->addSeparator()->setObjectName("N1");
    Printsel = additem(fileopt, "Printsel", "&Print...", "Ctrl+P");
    fileopt->addSeparator()->setObjectName("N2");
    exitsel = additem(fileopt, "exitsel", "E&xit", "Ctrl+Q");
    bindrecent();
    connect(fileopt, &QMenu::aboutToShow, this, &Divizevav::fileoptClick);
    connect(fileopt->menuAction(), &QAction::triggered, this, &Divizevav::fileoptClick);
    connect(Printsel, &QAction::triggered, this, &Divizevav::PrintselClick);
    connect(newfilesel, &QAction::triggered, this, &Divizevav::newfileselClick);
    connect(Openfilesel, &QAction::triggered, this, &Divizevav::OpenfileselClick);
    connect(savefilesel, &QAction::triggered, this, &Divizevav::savefileselClick);
    connect(SavefileAssel, &QAction::triggered, this, &Divizevav::SavefileAsselClick);
    connect(exitsel, &QAction::triggered, this, &Divizevav::exitselClick);
    bindshortcut(fileopt->menuAction(), nullptr, 0, 'F');
    bindshortcut(Openfilesel, fileopt, 0, 'O');
    bindshortcut(savefilesel, fileopt, 0, 'S');
    // The keys that desktop programs share; no key of the editor's own means anything else.
    bindshortcut(SavefileAssel, fileopt, 0, 'S', true);
    bindshortcut(Printsel, fileopt, 0, 'P');
    bindshortcut(exitsel, fileopt, 0, 'Q');

    editopt = bar->addMenu(QStringLiteral("&Edit"));
    editopt->setObjectName("editopt");
    editopt->menuAction()->setObjectName("editopt");
    Cutsel = additem(editopt, "Cutsel", "Cu&t", "Ctrl+X");
    Copysel = additem(editopt, "Copysel", "&Copy", "Ctrl+C");
    Pastesel = additem(editopt, "Pastesel", "&Paste", "Ctrl+V");
    Deletesel = additem(editopt, "Deletesel", "Delete");
    editopt->addSeparator()->setObjectName("N3");
    SelectAll = additem(editopt, "SelectAll", "Select &All", "Ctrl+A");
    editopt->addSeparator()->setObjectName("N6");
    nrlines = additem(editopt, "nrlines", "0");
    editopt->addSeparator()->setObjectName("Nundo");
    Undosel = additem(editopt, "Undosel", "&Undo", "Ctrl+Z");
    Redosel = additem(editopt, "Redosel", "Re&do", "Ctrl+Shift+Z");
    bindshortcut(Undosel, editopt, 0, 'Z');
    bindshortcut(Redosel, editopt, 0, 'Z', true);
    connect(Undosel, &QAction::triggered, this, &Divizevav::UndoselClick);
    connect(Redosel, &QAction::triggered, this, &Divizevav::RedoselClick);
    editopt->addSeparator()->setObjectName("Nfind");
    FindReplacesel = additem(editopt, "FindReplacesel", "Find and &Replace...", "Ctrl+H");
    bindshortcut(FindReplacesel, editopt, 0, 'H');
    bindshortcut(Cutsel, editopt, 0, 'X');
    bindshortcut(Copysel, editopt, 0, 'C');
    bindshortcut(Pastesel, editopt, 0, 'V');
    bindshortcut(SelectAll, editopt, 0, 'A');
    connect(Cutsel, &QAction::triggered, this, &Divizevav::CutselClick);
    connect(Copysel, &QAction::triggered, this, &Divizevav::CopyselClick);
    connect(Pastesel, &QAction::triggered, this, &Divizevav::PasteselClick);
    connect(Deletesel, &QAction::triggered, this, &Divizevav::DeleteselClick);

    Mouseinput = additem(nullptr, "Mouseinput", "&Mouseinput");
    keyboard = additem(nullptr, "keyboard", "&Keyboard");
    searches = additem(nullptr, "searches", "&Search");
    bindshortcut(Mouseinput, nullptr, Qt::Key_F4, 0);
    connect(Mouseinput, &QAction::triggered, this, &Divizevav::mouseinputClick);
    bindshortcut(keyboard, nullptr, Qt::Key_F2, 0);

    Fontopt = bar->addMenu(QStringLiteral("F&ont"));
    Fontopt->setObjectName("Fontopt");
    Fontopt->menuAction()->setObjectName("Fontopt");
    Fixedsys = additem(Fontopt, "Fixedsys", "&Fixedsys");
    Couriernew = additem(Fontopt, "Couriernew", "&Courier new");
    Fontopt->addSeparator()->setObjectName("N4");
    Smallfont = additem(Fontopt, "Smallfont", "&Small");
    Largefont = additem(Fontopt, "Largefont", "&Large");
    for (QAction* item : {Fixedsys, Couriernew, Smallfont, Largefont}) item->setCheckable(true);
    Smallfont->setChecked(true);

    Dictionary = bar->addMenu(QStringLiteral("&Dictionary"));
    Dictionary->setObjectName("Dictionary");
    Dictionary->menuAction()->setObjectName("Dictionary");
    Opendicsel = additem(Dictionary, "Opendicsel", "&Open...");
    Appenddicsel = additem(Dictionary, "Appenddicsel", "&Append...");
    Savedicassel = additem(Dictionary, "Savedicassel", "&Save As ...");
    Dictionary->addSeparator()->setObjectName("N5");
    InsertCursorline = additem(Dictionary, "InsertCursorline", "&Insert Cursorline");
    DeleteCursorline = additem(Dictionary, "DeleteCursorline", "&Delete Cursorline");
    Dictionary->addSeparator()->setObjectName("N7");
    nrdiclines = additem(Dictionary, "nrdiclines", "0");

    Wordlist = additem(nullptr, "Wordlist", "&Wordlist");
    about = additem(nullptr, "about", "&About...");
    connect(about, &QAction::triggered, this, &Divizevav::aboutClick);
    binddictionary();
}

void Divizevav::addshortcutwindow(QWidget* window) {
    shortcutwindows.push_back(window);
}

bool Divizevav::isshortcutwindow(const QWidget* window) const {
    return std::find(shortcutwindows.begin(), shortcutwindows.end(), window) !=
           shortcutwindows.end();
}

const Divizevav::menushortcut* Divizevav::findshortcut(const QKeyEvent* event) const {
    auto mods = event->modifiers() &
                (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const bool shift = mods & Qt::ShiftModifier;
    const bool ctrl = (mods & ~Qt::ShiftModifier) == Qt::ControlModifier;
    char letter = ctrl ? physicalletter(event) : 0;
    for (const menushortcut& s : shortcuts) {
        if (s.key != 0 && mods == Qt::NoModifier && event->key() == s.key) return &s;
        if (s.letter != 0 && letter == s.letter && shift == s.shift) return &s;
    }
    return nullptr;
}

// The containing menu's click handler first, then the item's if it is enabled now.
void Divizevav::runshortcut(const menushortcut& s) {
    // The entries of a disabled menu are out of reach, by key as by mouse.
    if (s.menu && !s.menu->menuAction()->isEnabled()) return;
    if (s.menu) emit s.menu->aboutToShow();
    if (s.item->isEnabled()) s.item->trigger();
}

// Menu shortcuts are taken here, before any widget sees the key, and are always consumed:
// a disabled item's key must not reach the engine as text.
bool Divizevav::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || !isshortcutwindow(widget->window()) || !isEnabled()) return false;
    if (QApplication::activePopupWidget() || QApplication::activeModalWidget()) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const menushortcut* s = findshortcut(key);
    if (!s) return false;
    if (event->type() == QEvent::ShortcutOverride) {
        event->accept(); // delivered as a key press, which is consumed below
        return true;
    }
    runshortcut(*s);
    return true;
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
    Canvas().Brush.Color = clWhite;
    Canvas().Pen.Color = clBlack;

    memo = std::make_unique<tm>();
    memo->form = this;
    memo->originx = 0;
    memo->originy = 0;
    memo->zoom = 1;
    memo->clientwidth = ClientWidth();
    memo->clientheight = ClientHeight();
    memo->selcolor = clYellow;
    reporter = std::make_unique<accessreporter>(*this);

    TBitmap thaiimage;
    thaiimage.loadpbm(glyphsheet_pbm, glyphsheet_pbm_size);
    memo->Assign(thaiimage);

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
    connect(keyboard, &QAction::triggered, this, &Divizevav::Keyboardclick);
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

namespace {
// An input method is told of the caret line only this many bytes on either side of the
// caret, so that a line of megabytes is not copied and converted at every key.
constexpr std::size_t imcontext = 256;

// The part of the caret line that an input method sees, and the caret's place in it: one
// character per byte, so a byte column. Beyond the line's end the caret stands after the
// spaces that the next character typed will bring, and the input method sees them, so it
// judges that character by a space before it, as it will be stored.
std::string imtext(const tm& m, int& caret) {
    const std::string_view s =
        m.curline < m.lines.Count() ? m.lines.view(m.curline) : std::string_view();
    const std::size_t at = std::size_t(columnof(tm::colindex(s, m.curcol)).v);
    const std::size_t from = at > imcontext ? at - imcontext : 0;
    std::string text;
    if (from < s.size()) text = s.substr(from, std::min(s.size(), at + imcontext) - from);
    text.resize(std::max(text.size(), at - from), ' ');
    caret = int(at - from);
    return text;
}
} // namespace

QVariant Divizevav::surfaceinputquery(Qt::InputMethodQuery query) const {
    const tm& m = *memo;
    switch (query) {
    case Qt::ImEnabled:
        return true;
    case Qt::ImHints:
        return int(Qt::ImhNoPredictiveText);
    case Qt::ImCursorRectangle: {
        QRect cell((m.curcol - m.leftcol) * m.cellw + m.originx,
                   (m.curline - m.topline) * m.lineh + m.originy, m.cellw, m.lineh);
        return surf->widgetrect(cell).translated(surf->viewport()->pos());
    }
    case Qt::ImSurroundingText: {
        int caret = 0;
        return tis620toqstring(imtext(m, caret));
    }
    case Qt::ImCursorPosition:
    case Qt::ImAnchorPosition: {
        int caret = 0;
        imtext(m, caret);
        return caret;
    }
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
    Printsel->setEnabled(false);
    try {
        memo->print(PrintDialog->PrintRange() != TPrintDialog::prSelection);
    } catch (const std::exception& e) {
        dialogs->ShowError(e.what());
    }
    Printsel->setEnabled(true);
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

// Modal: no other window of the program takes input until the box closes.
void Divizevav::aboutClick() {
    if (fabout) fabout->exec();
}

void Divizevav::showtitle() {
    SetCaption(filename + "-KANOKPAD");
    if (reporter) reporter->renamed();
}

// ===== TWindow =====

TCanvas& Divizevav::Canvas() {
    return surf->backing.Canvas();
}
int Divizevav::ClientWidth() const {
    return surf->clientwidth();
}
int Divizevav::ClientHeight() const {
    return surf->clientheight();
}
TControlScrollBar& Divizevav::HorzScrollBar() {
    return surf->horz;
}
TControlScrollBar& Divizevav::VertScrollBar() {
    return surf->vert;
}
void Divizevav::Invalidate() {
    surf->invalidateall();
}
void Divizevav::SetCursor(TCursor c) {
    surf->viewport()->setCursor(c == crDrag    ? Qt::DragCopyCursor
                                : c == crIBeam ? Qt::IBeamCursor
                                               : Qt::ArrowCursor);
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
