// The Find and Replace window's Win32 controls: a dialog without a template's controls, laid
// out in pixels for its screen, its commands handed to the window's logic.
#include "app/win32/findwindow.h"
#include "platform/win32/keymap.h"
#include "platform/win32/window.h"
#include "text/win32/wintext.h"
#include <algorithm>

namespace kanokpad {

// Runs the Find and Replace window as a non-modal dialog whose clicks and keys end in calls to the
// search logic. Creating the dialog sends WM_INITDIALOG, so build makes the controls and layout
// places them before the constructor returns. From then on a message hook offers key presses to
// the logic first and to the dialog manager second, and button clicks come through handle to
// command. Closing only hides the window, so its texts and options last until the destructor.
std::unique_ptr<findform> makefindform(Tffind& logic, findtarget& target) {
    return std::make_unique<win32::win32findwindow>(logic, target);
}

namespace win32 {

namespace {
struct controldef {
    int id;
    const wchar_t* cls;
    const wchar_t* caption;
    DWORD style;
};
// In the order that Tab goes through them; each label comes before its field, so that its
// Alt+letter takes the keyboard to the field. The fields are made between them.
constexpr controldef labels[] = {
    {win32findwindow::Findlabel, L"STATIC", L"Fi&nd:", SS_LEFT},
    {win32findwindow::Replacelabel, L"STATIC", L"Replace wit&h:", SS_LEFT},
};
// The status line has no WS_TABSTOP, so Tab passes it by; SS_NOPREFIX shows an & in its text as it
// is, and SS_ENDELLIPSIS shortens a text too long for it.
constexpr controldef controls[] = {
    {win32findwindow::Matchcase, L"BUTTON", L"Match &case", BS_AUTOCHECKBOX | WS_TABSTOP},
    {win32findwindow::Wholewords, L"BUTTON", L"&Whole words", BS_AUTOCHECKBOX | WS_TABSTOP},
    {win32findwindow::Inselection, L"BUTTON", L"In &selection", BS_AUTOCHECKBOX | WS_TABSTOP},
    {win32findwindow::Wraparound, L"BUTTON", L"Wrap aro&und", BS_AUTOCHECKBOX | WS_TABSTOP},
    {win32findwindow::FindNext, L"BUTTON", L"&Find Next", BS_DEFPUSHBUTTON | WS_TABSTOP},
    {win32findwindow::FindPrevious, L"BUTTON", L"Find &Previous", BS_PUSHBUTTON | WS_TABSTOP},
    {win32findwindow::Replace, L"BUTTON", L"&Replace", BS_PUSHBUTTON | WS_TABSTOP},
    {win32findwindow::ReplaceAll, L"BUTTON", L"Replace &All", BS_PUSHBUTTON | WS_TABSTOP},
    {win32findwindow::CloseButton, L"BUTTON", L"Close", BS_PUSHBUTTON | WS_TABSTOP},
    {win32findwindow::status, L"STATIC", L"", SS_LEFT | SS_NOPREFIX | SS_ENDELLIPSIS},
};

// The control starts with no size, and layout places it by its id, which a child window takes in
// the menu parameter.
HWND make(HWND parent, const controldef& c) {
    return CreateWindowExW(0, c.cls, c.caption, WS_CHILD | WS_VISIBLE | c.style, 0, 0, 0, 0, parent,
                           reinterpret_cast<HMENU>(INT_PTR(c.id)), GetModuleHandleW(nullptr),
                           nullptr);
}
} // namespace

win32findwindow::win32findwindow(Tffind& logic, findtarget& target)
    : logic(logic), target(target), owner(ownerof(target.mainwindow())) {
    // Without WS_VISIBLE the dialog stays hidden until Show. The template is needed only during
    // the creation call, so a local will do.
    const std::vector<WORD> form = emptydialog(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN,
                                               WS_EX_TOOLWINDOW, L"Find and Replace");
    // The cast to dialogwindow* matters: dialogproc turns the parameter straight back into that
    // type, and this base need not lie at the object's own address. handle already runs inside
    // this call, so the members that build uses must be initialised before it.
    CreateDialogIndirectParamW(
        GetModuleHandleW(nullptr), reinterpret_cast<const DLGTEMPLATE*>(form.data()), owner,
        &dialogwindow::dialogproc, reinterpret_cast<LPARAM>(static_cast<dialogwindow*>(this)));
    addmessagehook(this, [this](MSG& message) { return keyboard(message); });
}

win32findwindow::~win32findwindow() {
    // The hook goes first, so that no message reaches an object half taken down. The fields go
    // while the dialog they belong to still exists, and the dialog is destroyed in this body so
    // that its last messages still find this class's handle.
    removemessagehook(this);
    findtext.reset();
    replacetext.reset();
    if (dialog) DestroyWindow(dialog);
}

INT_PTR win32findwindow::handle(UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case WM_INITDIALOG:
        build();
        // FALSE tells the dialog manager not to set the keyboard focus itself.
        return FALSE;
    case WM_COMMAND:
        // BN_CLICKED is 0, and the dialog manager's IDOK and IDCANCEL carry it too, so Enter and
        // Esc pass this test like real clicks.
        if (HIWORD(wparam) == BN_CLICKED) command(LOWORD(wparam));
        return TRUE;
    case WM_DPICHANGED: {
        const RECT* r = reinterpret_cast<const RECT*>(lparam);
        SetWindowPos(dialog, nullptr, r->left, r->top, r->right - r->left, r->bottom - r->top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        // Takes the new dpi from the window and sets the size anew for it; the position just set
        // stays.
        layout();
        return TRUE;
    }
    default:
        return FALSE;
    }
}

void win32findwindow::build() {
    TPrinter& printer = target.mainwindow().Printer();
    make(dialog, labels[0]);
    findtext = std::make_unique<win32queryfield>(dialog, Findtext, printer);
    make(dialog, labels[1]);
    replacetext = std::make_unique<win32queryfield>(dialog, Replacetext, printer);
    for (const controldef& c : controls) make(dialog, c);
    CheckDlgButton(dialog, Wraparound, BST_CHECKED);
    SendMessageW(dialog, DM_SETDEFID, FindNext, 0);
    layout();
}

// At 96 dpi: the labels in a column left of the fields, the options in two columns below
// them, the buttons in a column on the right, the status line along the foot. A field holds
// one line of cells of its own scale.
void win32findwindow::layout() {
    const UINT dpi = dpiof(dialog);
    auto px = [dpi](int v) { return scaled(v, dpi); };
    fonthandle next = uifont(11, false, dpi);
    // Each child gets the new font before the old one is deleted by the assignment below, since
    // controls hold only the handle.
    for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
        SendMessageW(c, WM_SETFONT, WPARAM(next.get()), TRUE);
    font = std::move(next);
    auto put = [this](int id, int x, int y, int w, int h) {
        MoveWindow(GetDlgItem(dialog, id), x, y, w, h, TRUE);
    };
    const int m = px(8), fieldx = px(96), fieldw = px(292);
    // The height follows the field's pixel scale, not px. With a scale of 1, an edge of 2 and 96
    // dpi it is 36, so the rows start at 8 and 52 and the options at 96.
    const int fieldh = 32 * pixelscalefor(dialog) + 2 * GetSystemMetricsForDpi(SM_CYEDGE, dpi);
    const int labelh = px(16), rowgap = px(8);
    const int rows[] = {m, m + fieldh + rowgap};
    const int labelids[] = {Findlabel, Replacelabel}, fieldids[] = {Findtext, Replacetext};
    for (int i = 0; i < 2; ++i) {
        put(labelids[i], m, rows[i] + (fieldh - labelh) / 2, fieldx - m - px(4), labelh);
        put(fieldids[i], fieldx, rows[i], fieldw, fieldh);
    }
    const int optiony = rows[1] + fieldh + rowgap, optionh = px(20), optionw = px(144);
    const int options[] = {Matchcase, Wholewords, Inselection, Wraparound};
    // The remainder picks the column and the quotient the row: at 96 dpi, Wraparound (i = 3) goes
    // to x = 96 + 148 = 244, one row down.
    for (int i = 0; i < 4; ++i)
        put(options[i], fieldx + (i % 2) * (optionw + px(4)), optiony + (i / 2) * (optionh + px(2)),
            optionw, optionh);
    const int buttonx = fieldx + fieldw + m, buttonw = px(100), buttonh = px(26);
    const int buttons[] = {FindNext, FindPrevious, Replace, ReplaceAll, CloseButton};
    for (int i = 0; i < 5; ++i)
        put(buttons[i], buttonx, m + i * (buttonh + px(6)), buttonw, buttonh);
    // Below whichever column reaches lower. In the example above the options end at 138 and the
    // buttons at 162, so the status line starts at 170.
    const int statusy = std::max(optiony + 2 * optionh + px(2), m + 5 * buttonh + 4 * px(6)) + m;
    const int width = buttonx + buttonw + m;
    put(status, m, statusy, width - 2 * m, px(18));
    setclientsize(dialog, width, statusy + px(18) + m, dpi);
}

void win32findwindow::command(int id) {
    switch (id) {
    case IDOK: // Enter where no button has the keyboard: the default button's
        // IDOK does not come from the button itself, so a disabled Find Next has to be respected
        // here.
        if (!IsWindowEnabled(GetDlgItem(dialog, FindNext))) break;
        [[fallthrough]];
    case FindNext:
        logic.FindNextClick();
        break;
    case FindPrevious:
        logic.FindPreviousClick();
        break;
    case Replace:
        logic.ReplaceClick();
        break;
    case ReplaceAll:
        logic.ReplaceAllClick();
        break;
    case IDCANCEL: // Esc and the close box
    case CloseButton:
        Close();
        break;
    default:
        break;
    }
}

bool win32findwindow::keyboard(MSG& message) {
    // Messages for other windows are left alone, so the main window's keys keep working while this
    // one is open.
    if (!dialog || (message.hwnd != dialog && !IsChild(dialog, message.hwnd))) return false;
    if (message.message == WM_KEYDOWN &&
        logic.FormKeyDown(virtualkey(unsigned(message.wParam), message.lParam), heldshift(),
                          physicalletter(message.lParam)))
        return true;
    // IsDialogMessageW dispatches what it accepts, so a true result means the message must not be
    // dispatched again.
    return IsDialogMessageW(dialog, &message);
}

bool win32findwindow::checked(findoption option) const {
    // Indexed by the option's value, so the order must match findoption: value 2 reads
    // Inselection.
    const int ids[] = {Matchcase, Wholewords, Inselection, Wraparound};
    return IsDlgButtonChecked(dialog, ids[int(option)]) == BST_CHECKED;
}

void win32findwindow::enablecommands(bool on) {
    for (int id : {FindNext, FindPrevious, Replace, ReplaceAll})
        EnableWindow(GetDlgItem(dialog, id), on);
}

void win32findwindow::setstatus(const std::string& text) {
    SetDlgItemTextW(dialog, status, widen(text).c_str());
}

void win32findwindow::Show() {
    // Placed beside the owner only the first time; later calls leave the window where the user
    // moved it. Without an owner it stays where it was created.
    if (!placed && owner) {
        RECT main, self;
        GetWindowRect(owner, &main);
        GetWindowRect(dialog, &self);
        MONITORINFO screen{};
        screen.cbSize = sizeof screen;
        GetMonitorInfoW(MonitorFromWindow(owner, MONITOR_DEFAULTTONEAREST), &screen);
        const RECT& r = screen.rcWork;
        const TPoint at =
            findwindowplace({main.left, main.top, main.right, main.bottom},
                            {r.left, r.top, r.right, r.bottom}, self.right - self.left);
        SetWindowPos(dialog, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        placed = true;
    }
    ShowWindow(dialog, SW_SHOW);
    SetActiveWindow(dialog);
}

void win32findwindow::focusnext(bool forward) {
    // With FALSE as the last parameter, the first is a direction: 0 for the next tab stop, 1 for
    // the previous. The message, unlike a bare SetFocus, also keeps the default button's border
    // right.
    SendMessageW(dialog, WM_NEXTDLGCTL, forward ? 0 : 1, FALSE);
}

} // namespace win32
} // namespace kanokpad
