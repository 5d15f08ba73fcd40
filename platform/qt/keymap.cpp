// The toolkit's keys in the engine's vocabulary.
#include "platform/qt/keymap.h"
#include "platform/qt/tis620.h"
#include <QGuiApplication>
#include <QKeyEvent>
#include <QtGui/qguiapplication_platform.h>
#include <array>
// The header names a member "explicit", which C++ reserves.
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit

namespace kanokpad {

namespace {
// X11 and Wayland number keys by the evdev code + 8; these are the letter rows of a
// standard keyboard, in the order q..p, a..l, z..m.
constexpr std::array<std::pair<quint32, char>, 26> letterkeys{{
    {24, 'Q'}, {25, 'W'}, {26, 'E'}, {27, 'R'}, {28, 'T'}, {29, 'Y'}, {30, 'U'},
    {31, 'I'}, {32, 'O'}, {33, 'P'}, {38, 'A'}, {39, 'S'}, {40, 'D'}, {41, 'F'},
    {42, 'G'}, {43, 'H'}, {44, 'J'}, {45, 'K'}, {46, 'L'}, {52, 'Z'}, {53, 'X'},
    {54, 'C'}, {55, 'V'}, {56, 'B'}, {57, 'N'}, {58, 'M'},
}};

// The numbers in letterkeys hold only where the platform counts keys that way, so a scan code from
// elsewhere is not looked up.
bool evdevkeycodes() {
    QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("xcb") || platform.startsWith(QLatin1String("wayland"));
}
} // namespace

// What the layout gives comes first: on a French layout the key at place 24 reports Key_A and
// yields 'A', not 'Q'. Only when the layout gives no Latin letter does the place decide, so the
// key with scan code 54 yields 'C' under a Thai layout.
char physicalletter(const QKeyEvent* event) {
    int key = event->key();
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return char('A' + (key - Qt::Key_A));
    if (!evdevkeycodes()) return 0;
    for (auto [code, letter] : letterkeys)
        if (event->nativeScanCode() == code) return letter;
    return 0;
}

TKey virtualkey(const QKeyEvent* event) {
    static const std::pair<int, TKey> keys[] = {
        {Qt::Key_Backspace, vk::Back},  {Qt::Key_Tab, vk::Tab},       {Qt::Key_Backtab, vk::Tab},
        {Qt::Key_Return, vk::Return},   {Qt::Key_Enter, vk::Return},  {Qt::Key_Escape, vk::Escape},
        {Qt::Key_Space, vk::Space},     {Qt::Key_PageUp, vk::Prior},  {Qt::Key_PageDown, vk::Next},
        {Qt::Key_End, vk::End},         {Qt::Key_Home, vk::Home},     {Qt::Key_Left, vk::Left},
        {Qt::Key_Up, vk::Up},           {Qt::Key_Right, vk::Right},   {Qt::Key_Down, vk::Down},
        {Qt::Key_Insert, vk::Insert},   {Qt::Key_Delete, vk::Delete}, {Qt::Key_Shift, vk::Shift},
        {Qt::Key_Control, vk::Control}, {Qt::Key_Alt, vk::Menu},
    };
    const int key = event->key();
    // Qt reports Shift+Tab as Key_Backtab, which becomes plain Tab here; the shift itself is told
    // by shiftstate.
    for (auto [qt, code] : keys)
        if (key == qt) return code;
    // Relies on both sets of codes running without gaps: F5 gives vk::F1 + 4.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12) return TKey(vk::F1 + (key - Qt::Key_F1));
    // Qt's digit keys have their ASCII values, so they pass unchanged.
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return TKey(key);
    // A result of 0 means no letter and falls through to vk::Other.
    if (char letter = physicalletter(event)) return TKey(letter);
    return vk::Other;
}

std::string typedbytes(const QKeyEvent* event) {
    // Checked before the text is looked at, because Qt may give a Ctrl combination a control
    // character as its text. Shift is not in the mask, so capitals still type.
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return {};
    return typablebytes(event->text());
}

TShiftState shiftstate(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons) {
    TShiftState s;
    if (modifiers & Qt::ShiftModifier) s << ssShift;
    if (modifiers & Qt::AltModifier) s << ssAlt;
    if (modifiers & Qt::ControlModifier) s << ssCtrl;
    if (buttons & Qt::LeftButton) s << ssLeft;
    if (buttons & Qt::RightButton) s << ssRight;
    if (buttons & Qt::MiddleButton) s << ssMiddle;
    return s;
}

void realkeyreleases() {
    // The interface is null on platforms other than X11, so Wayland leaves at the next line.
    // qGuiApp is used unchecked: the application must exist before this is called.
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection()) return;
    xcb_connection_t* connection = x11->connection();
    // The extension is the toolkit's, already set up on this connection.
    const auto flag = XCB_XKB_PER_CLIENT_FLAG_DETECTABLE_AUTO_REPEAT;
    // The first flag says which setting to change and the second turns it on; the zeros leave the
    // automatic controls alone. Discarding the reply spares a round trip, and keeps it from
    // waiting in the connection for a reader that never comes.
    xcb_discard_reply(connection, xcb_xkb_per_client_flags(connection, XCB_XKB_ID_USE_CORE_KBD,
                                                           flag, flag, 0, 0, 0)
                                      .sequence);
}

} // namespace kanokpad
