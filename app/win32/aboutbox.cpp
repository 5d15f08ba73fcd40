// The About box's Win32 dialog: made anew from the box's texts each time it is shown, modal
// over all of the program's windows.
#include "app/win32/aboutbox.h"
#include "text/win32/wintext.h"

namespace kanokpad {

std::unique_ptr<aboutbox> makeaboutbox(Tfabout& texts) {
    return std::make_unique<win32::win32aboutbox>(texts);
}

namespace win32 {

namespace {
// The program's other top-level windows that take input now: they rest while a modal box
// is shown, as its owner does.
std::vector<HWND> otherwindows(HWND owner) {
    std::vector<HWND> found;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND w, LPARAM all) {
            if (IsWindowVisible(w) && IsWindowEnabled(w))
                reinterpret_cast<std::vector<HWND>*>(all)->push_back(w);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    std::erase(found, owner);
    return found;
}
} // namespace

void win32aboutbox::ShowModal(TWindow& over) {
    if (dialog) return;
    owner = ownerof(over);
    const std::vector<HWND> resting = otherwindows(owner);
    for (HWND w : resting) EnableWindow(w, FALSE);
    const std::vector<WORD> form = emptydialog(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                                               WS_EX_DLGMODALFRAME, widen(texts.Caption));
    DialogBoxIndirectParamW(
        GetModuleHandleW(nullptr), reinterpret_cast<const DLGTEMPLATE*>(form.data()), owner,
        &dialogwindow::dialogproc, reinterpret_cast<LPARAM>(static_cast<dialogwindow*>(this)));
    for (HWND w : resting) EnableWindow(w, TRUE);
}

void win32aboutbox::Close() {
    if (dialog) EndDialog(dialog, IDOK);
}

INT_PTR win32aboutbox::handle(UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case WM_INITDIALOG:
        build();
        SetFocus(GetDlgItem(dialog, IDOK)); // the only control that takes the keyboard
        return FALSE;
    case WM_COMMAND:
        // Esc comes as IDCANCEL: the box has no cancel button, so Esc does not close it.
        if (LOWORD(wparam) == IDOK) texts.OkbtnClick();
        return TRUE;
    case WM_CLOSE: // the close box and Alt+F4
        Close();
        return TRUE;
    case WM_DRAWITEM:
        drawicon(*reinterpret_cast<const DRAWITEMSTRUCT*>(lparam));
        return TRUE;
    case WM_DESTROY:
        if (icon) DestroyIcon(icon);
        icon = nullptr;
        return FALSE;
    default:
        return FALSE;
    }
}

void win32aboutbox::build() {
    using namespace aboutlayout;
    const UINT dpi = dpiof(dialog);
    font = uifont(fontheight, false, dpi);
    titlefont = uifont(titleheight, true, dpi);
    icon = static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1), IMAGE_ICON,
                                         scaled(32, dpi), scaled(32, dpi), 0));
    addcontrol(dialog, L"STATIC", L"", SS_ETCHEDFRAME, Panel1, aboutlayout::Panel1, dpi,
               font.get());
    addcontrol(dialog, L"STATIC", L"", SS_OWNERDRAW, programicon, aboutlayout::programicon, dpi,
               font.get());
    // Each label sizes itself to its text.
    auto label = [&](int id, TPoint at, const std::string& text, HFONT f) {
        const std::wstring w = widen(text);
        const SIZE size = textsize(dialog, f, w);
        const HWND made = addcontrol(dialog, L"STATIC", w, SS_LEFT | SS_NOPREFIX, id,
                                     {at.x, at.y, at.x, at.y}, dpi, f);
        SetWindowPos(made, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER);
    };
    label(prognameversion, aboutlayout::prognameversion, texts.prognameversion, titlefont.get());
    const std::string* lines[] = {&texts.l0, &texts.l1, &texts.L2, &texts.L3, &texts.L4, &texts.L5};
    for (int i = 0; i < 6; ++i)
        label(l0 + i, {linex, linetop + i * linestep}, *lines[i], font.get());
    addcontrol(dialog, L"BUTTON", L"OK", BS_DEFPUSHBUTTON | WS_TABSTOP, IDOK, aboutlayout::Okbtn,
               dpi, font.get());
    setclientsize(dialog, scaled(width, dpi), scaled(height, dpi), dpi);
    centreon(dialog, owner);
}

// The icon at its own size from the corner of its place, which cuts what lies beyond.
void win32aboutbox::drawicon(const DRAWITEMSTRUCT& item) const {
    FillRect(item.hDC, &item.rcItem, GetSysColorBrush(COLOR_BTNFACE));
    const int size = scaled(32, dpiof(dialog));
    if (icon) DrawIconEx(item.hDC, 0, 0, icon, size, size, 0, nullptr, DI_NORMAL);
}

} // namespace win32
} // namespace kanokpad
