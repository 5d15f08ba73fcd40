// The frame window: its menu bar and shortcuts, the surface filling its client area, and the
// user's input handed on in the engine's terms.
#include "platform/win32/window.h"
#include "platform/win32/keymap.h"
#include "text/win32/wintext.h"
#include <algorithm>
#include <memory>
#include <shellapi.h>
#include <stdexcept>
#include <windowsx.h>

namespace kanokpad::win32 {

namespace {

// Turns Win32 messages into calls of the window's std::function handlers. The program's loops pass
// what they fetch through dispatch, which tries the menu shortcuts, then the registered hooks, and
// only then lets Windows deliver it. Frame messages reach handle through windowproc, while keys
// and mouse come back from the surface through input. Handlers may be left unset: they are tested
// before each call. The hooks are shared by the whole program, and the frame's handle turns null
// once the window is gone.
constexpr const wchar_t* ClassName = L"KanokpadWindow";
// A task of Post, as its lparam.
constexpr UINT posted = WM_APP + 1;

HWND createframe(const menubar& menus) {
    // The static makes the registration run on the first call alone; later windows reuse the
    // class.
    static const ATOM registered = [] {
        WNDCLASSEXW c{};
        c.cbSize = sizeof c;
        c.lpfnWndProc = DefWindowProcW; // until the window's object is complete
        c.hInstance = GetModuleHandleW(nullptr);
        c.hIcon = LoadIconW(c.hInstance, MAKEINTRESOURCEW(1));
        c.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        c.lpszClassName = ClassName;
        return RegisterClassExW(&c);
    }();
    (void)registered;
    const HMENU bar = makemenubar(menus);
    const HWND made = CreateWindowExW(WS_EX_ACCEPTFILES, ClassName, L"KANOKPAD",
                                      WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CW_USEDEFAULT,
                                      CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, bar,
                                      GetModuleHandleW(nullptr), nullptr);
    if (!made) {
        // The error is read before DestroyMenu, which could overwrite it. The menu is destroyed
        // here only because no window took it over: a window destroys its own menu bar when it
        // goes.
        const DWORD err = GetLastError();
        DestroyMenu(bar);
        throw std::runtime_error("Cannot create the window. " + errortext(err));
    }
    return made;
}

std::vector<std::pair<const void*, messagehook>>& messagehooks() {
    static std::vector<std::pair<const void*, messagehook>> hooks;
    return hooks;
}

// Hooks are added and removed as their windows are made and destroyed, never by a hook.
bool hooked(MSG& message) {
    // Hooks are asked in the order they were added, and the first to take the message ends the
    // search. Adding or removing one inside this loop would invalidate its iterators.
    for (auto& [key, hook] : messagehooks())
        if (hook(message)) return true;
    return false;
}

} // namespace

void addmessagehook(const void* key, messagehook hook) {
    messagehooks().emplace_back(key, std::move(hook));
}

void removemessagehook(const void* key) {
    std::erase_if(messagehooks(), [key](const auto& h) { return h.first == key; });
}

// GetKeyState is negative while a key is down, and it tells the state as of the message last
// fetched, not of this instant, so the modifiers match the key being handled even when the program
// lags behind.
TShiftState heldshift() {
    TShiftState s;
    if (GetKeyState(VK_SHIFT) < 0) s << ssShift;
    if (GetKeyState(VK_MENU) < 0) s << ssAlt;
    if (GetKeyState(VK_CONTROL) < 0) s << ssCtrl;
    return s;
}

win32window::win32window(const menubar& menus)
    : hwnd(createframe(menus)), text(hwnd), keys(menus), clipboard(hwnd), dialogs(hwnd),
      printdialog(printer, hwnd) {
    // The object is stored before the procedure is switched, so windowproc finds it from its first
    // message on.
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, LONG_PTR(this));
    SetWindowLongPtrW(hwnd, GWLP_WNDPROC, LONG_PTR(&win32window::windowproc));
    text.fonts = &glyphs;
    text.backing.Canvas().fonts = &glyphs;
    // The lambdas look the handlers up at each call, so the owner can set or replace them after
    // construction.
    text.oninput = [this](UINT message, WPARAM wparam, LPARAM lparam) {
        return input(message, wparam, lparam);
    };
    text.onpaint = [this] {
        if (onpaint) onpaint();
    };
    text.onresize = [this] {
        if (onresize) onresize();
    };
    text.font.PixelsPerInch = int(GetDpiForWindow(hwnd) ? GetDpiForWindow(hwnd) : 96);
    // The WM_SIZE of the frame's creation went to the default procedure, so the surface gets its
    // first size here.
    RECT client;
    GetClientRect(hwnd, &client);
    MoveWindow(text.window(), 0, 0, client.right, client.bottom, FALSE);
}

win32window::~win32window() {
    if (!hwnd) return; // closed already
    // With the default procedure back in place, the messages that DestroyWindow sends run no
    // handler and post no quit message while the object is being taken apart.
    SetWindowLongPtrW(hwnd, GWLP_WNDPROC, LONG_PTR(DefWindowProcW));
    DestroyWindow(hwnd);
}

LRESULT CALLBACK win32window::windowproc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    auto* self = reinterpret_cast<win32window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    return self ? self->handle(message, wparam, lparam)
                : DefWindowProcW(hwnd, message, wparam, lparam);
}

LRESULT win32window::handle(UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case WM_SIZE:
        // The surface follows the client area, down to 0 by 0 when the window is minimized.
        MoveWindow(text.window(), 0, 0, LOWORD(lparam), HIWORD(lparam), TRUE);
        return 0;
    case WM_SETFOCUS:
        // The frame takes no typing itself; keys reach input only while the surface has the focus.
        SetFocus(text.window());
        return 0;
    case WM_ACTIVATE:
        if (LOWORD(wparam) != WA_INACTIVE && onactivate) onactivate();
        // Leaves the switch so that the default procedure also runs: it gives the frame the focus,
        // which WM_SETFOCUS then hands to the surface.
        break;
    case WM_DPICHANGED: {
        // The size the system proposes for the new screen keeps the window where it was.
        const RECT* r = reinterpret_cast<const RECT*>(lparam);
        // Set before the move, whose WM_SIZE resizes the surface, so that the font already has the
        // new resolution by then.
        text.font.PixelsPerInch = HIWORD(wparam);
        SetWindowPos(hwnd, nullptr, r->left, r->top, r->right - r->left, r->bottom - r->top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    }
    case WM_INITMENUPOPUP:
        // A nonzero high word means the window's own system menu, which is not one of ours.
        if (!HIWORD(lparam)) menuopened(reinterpret_cast<HMENU>(wparam));
        return 0;
    case WM_COMMAND:
        if (lparam == 0 && oncommand) oncommand(LOWORD(wparam)); // a menu's, not a control's
        return 0;
    case WM_DROPFILES:
        dropped(reinterpret_cast<HDROP>(wparam));
        return 0;
    case posted: {
        // The message owns the task allocated by Post; the unique_ptr frees it after the call,
        // even if the task throws.
        const std::unique_ptr<std::function<void()>> task(
            reinterpret_cast<std::function<void()>*>(lparam));
        (*task)();
        return 0;
    }
    case WM_CLOSE:
        if (!onclosequery || onclosequery()) DestroyWindow(hwnd);
        return 0;
    // Once when the session is asked to end, and again when it does (not when another program
    // kept it going): the program is ended after that without further messages.
    case WM_QUERYENDSESSION:
        if (onendsession) onendsession();
        return TRUE;
    case WM_ENDSESSION:
        if (wparam && onendsession) onendsession();
        return 0;
    case WM_DESTROY:
        // Only Run waits for the quit message; posted at another time, it would end the next loop
        // at once.
        if (running) PostQuitMessage(0);
        return 0;
    case WM_NCDESTROY: {
        const HWND gone = hwnd;
        // The last message of the window: with hwnd null the destructor does not destroy it again.
        // The local copy still serves the default procedure.
        hwnd = nullptr;
        return DefWindowProcW(gone, message, wparam, lparam);
    }
    default:
        break;
    }
    return DefWindowProcW(hwnd, message, wparam, lparam);
}

void win32window::menuopened(HMENU popup) {
    const HMENU bar = menu();
    for (int i = 0, n = GetMenuItemCount(bar); i < n; ++i) {
        if (GetSubMenu(bar, i) == popup) {
            if (onmenu) onmenu(i);
            return;
        }
    }
    if (onsubmenu) onsubmenu(submenuid(bar, popup));
}

void win32window::Enable(int command, bool enabled) {
    EnableMenuItem(menu(), UINT(command), MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
}

void win32window::Check(int command, bool checked) {
    CheckMenuItem(menu(), UINT(command), MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
}

void win32window::SetMenuCaption(int command, const std::string& text) {
    wchar_t old[256] = {};
    GetMenuStringW(menu(), UINT(command), old, 256, MF_BYCOMMAND);
    std::wstring caption = displaytext(text);
    // The shortcut text after the tab is carried over, tab included: an old "Undo\tCtrl+Z" given
    // "Redo" becomes "Redo\tCtrl+Z".
    if (const wchar_t* tab = wcschr(old, L'\t')) caption += tab;
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_STRING;
    info.dwTypeData = caption.data();
    SetMenuItemInfoW(menu(), UINT(command), FALSE, &info);
    DrawMenuBar(hwnd);
}

void win32window::SetItems(int submenu, const std::vector<menuentry>& items) {
    if (const HMENU popup = findsubmenu(menu(), submenu)) fillmenu(popup, items);
}

void win32window::SetCaption(const std::string& text) {
    // Kept as given, so Caption returns this text and not the form converted for display.
    caption = text;
    SetWindowTextW(hwnd, displaytext(caption).c_str());
}

void win32window::Show(int how) {
    ShowWindow(hwnd, how);
    UpdateWindow(hwnd);
}

// True means the key is consumed, whether or not a command ran. Alt combinations and F10 come as
// WM_SYSKEYDOWN, hence both messages.
bool win32window::shortcutkey(const MSG& message) {
    if (message.message != WM_KEYDOWN && message.message != WM_SYSKEYDOWN) return false;
    const bool ours = message.hwnd == hwnd || IsChild(hwnd, message.hwnd) ||
                      std::find(shortcutwindows.begin(), shortcutwindows.end(), message.hwnd) !=
                          shortcutwindows.end();
    if (!ours) return false;
    const TKey key = virtualkey(unsigned(message.wParam), message.lParam);
    const shortcut* found = key ? keys.find(key, heldshift()) : nullptr;
    if (!found) return false;
    if (found->menu >= 0) {
        // The entries of a disabled menu are out of reach, by key as by mouse.
        const UINT held = GetMenuState(menu(), UINT(found->menu), MF_BYPOSITION);
        if (held != UINT(-1) && (held & (MF_DISABLED | MF_GRAYED))) return true;
        if (onmenu) onmenu(found->menu);
    }
    // Read after onmenu, which may just have enabled or disabled the entry. A state of -1 means
    // that the menu bar has no such command, and nothing runs.
    const UINT state = GetMenuState(menu(), UINT(found->command), MF_BYCOMMAND);
    if (state != UINT(-1) && !(state & (MF_DISABLED | MF_GRAYED)) && oncommand)
        oncommand(found->command);
    return true;
}

void win32window::Post(std::function<void()> task) {
    auto* held = new std::function<void()>(std::move(task));
    // If the message cannot be queued, nobody will receive the task, so it is freed here and never
    // runs.
    if (!PostMessageW(hwnd, posted, 0, LPARAM(held))) delete held;
}

void win32window::dispatch(MSG& message) {
    // A message taken here is not translated either, so a shortcut such as Ctrl+C leaves no
    // control character behind as a WM_CHAR.
    if (shortcutkey(message) || hooked(message)) return;
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

void win32window::ProcessMessages() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) { // for the loop that waits for it
            // PeekMessageW has removed the quit message, so it is posted again with its code;
            // otherwise Run would go on waiting after the window closed.
            PostQuitMessage(int(message.wParam));
            return;
        }
        dispatch(message);
    }
}

int win32window::Run() {
    running = true;
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) dispatch(message);
    running = false;
    return int(message.wParam);
}

// The surface's keys, characters and mouse. Alt combinations and F10 are the menus' (their
// messages are WM_SYS...), and go on to the system.
bool win32window::input(UINT message, WPARAM wparam, LPARAM lparam) {
    // Worked out for whatever message comes, but meaningful for the mouse alone: for a key, wparam
    // and lparam hold other things.
    const TPoint at = text.clientpoint(lparam);
    const TShiftState mouse =
        shiftstate(unsigned(GET_KEYSTATE_WPARAM(wparam)), GetKeyState(VK_MENU) < 0);
    if (message == WM_KEYDOWN && wparam == VK_PROCESSKEY) return false; // the input method's
    switch (message) {
    case WM_KEYDOWN:
    case WM_KEYUP: {
        TKey key = virtualkey(unsigned(wparam), lparam);
        // A key without a code of its own is still reported, as vk::Other.
        if (!key) key = vk::Other;
        auto& handler = message == WM_KEYDOWN ? onkeydown : onkeyup;
        if (handler) handler(key, heldshift());
        return true;
    }
    case WM_CHAR: {
        const int byte = typedbyte(wchar_t(wparam));
        // A character for which typedbyte gives a negative result is dropped, yet counts as
        // handled.
        if (byte >= 0 && onkeypress) onkeypress(char(byte));
        return true;
    }
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK: {
        TShiftState shift = mouse;
        const bool twice = message == WM_LBUTTONDBLCLK || message == WM_RBUTTONDBLCLK ||
                           message == WM_MBUTTONDBLCLK;
        // Windows sends the double-click message in place of the second press, so it is passed on
        // as a press marked ssDouble.
        if (twice) shift << ssDouble;
        if (onmousedown) onmousedown(mousebutton(message), shift, at.x, at.y);
        return true;
    }
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
        if (onmouseup) onmouseup(mousebutton(message), mouse, at.x, at.y);
        return true;
    case WM_MOUSEMOVE:
        if (onmousemove) onmousemove(mouse, at.x, at.y);
        return true;
    case WM_MOUSEWHEEL: {
        // Three lines a notch, as the system's default is.
        TControlScrollBar& bar = text.vert;
        // Multiplied before dividing, so that the parts of a notch sent by fine wheels still
        // count: with an increment of 16, a full notch of 120 moves 120 * 3 * 16 / 120 = 48, and a
        // quarter of 30 moves 12. Turning the wheel away from the user is positive and lowers the
        // position.
        bar.SetPosition(bar.Position() - GET_WHEEL_DELTA_WPARAM(wparam) * 3 *
                                             std::max(1, bar.Increment()) / WHEEL_DELTA);
        return true;
    }
    default:
        return false;
    }
}

void win32window::dropped(HDROP drop) {
    std::vector<std::string> files;
    const UINT n = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < n; ++i) {
        // The length asked for excludes the closing null, so one more is reserved and then cut
        // off: a path of 12 characters gets a buffer of 13 and is resized to 12.
        std::wstring name(DragQueryFileW(drop, i, nullptr, 0) + 1, L'\0');
        name.resize(DragQueryFileW(drop, i, name.data(), UINT(name.size())));
        files.push_back(narrow(name));
    }
    // Frees the drop's memory before the handler runs; the paths are copies by then.
    DragFinish(drop);
    if (!files.empty() && ondropfiles) ondropfiles(files);
}

} // namespace kanokpad::win32
