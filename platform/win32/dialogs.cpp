// The common file dialogs and the message boxes, modal over the owner window.
#include "platform/win32/dialogs.h"
#include "text/win32/wintext.h"
#include <commctrl.h>
#include <commdlg.h>
#include <cstdio>
#include <vector>

namespace kanokpad::win32 {

namespace {

// Long paths included; the dialogs cut what does not fit.
constexpr DWORD PathRoom = 32768;

// A pattern such as "*.txt" in the name box proposes no file; the filter already shows it.
bool proposesname(const std::string& name) {
    return !name.empty() && name.find_first_of("*?") == std::string::npos;
}

std::wstring folderof(const std::wstring& path) {
    const std::size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash);
}

// ---- questions with exactly Yes and No ----
// The system's Yes/No box takes neither Esc nor its close box. While a question is open, the
// box is given both: Esc answers No, the close box leaves the question unanswered.

constexpr INT_PTR Unanswered = IDCLOSE;
thread_local HHOOK questionhook = nullptr;

LRESULT CALLBACK questionproc(HWND box, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR,
                              DWORD_PTR) {
    if (message == WM_COMMAND && LOWORD(wparam) == IDCANCEL) {
        EndDialog(box, IDNO);
        return 0;
    }
    if ((message == WM_SYSCOMMAND && (wparam & 0xFFF0) == SC_CLOSE) || message == WM_CLOSE) {
        EndDialog(box, Unanswered);
        return 0;
    }
    if (message == WM_NCDESTROY) RemoveWindowSubclass(box, questionproc, 1);
    return DefSubclassProc(box, message, wparam, lparam);
}

// Called as the box becomes active, once it has set up its buttons and menu.
LRESULT CALLBACK questionwatch(int code, WPARAM wparam, LPARAM lparam) {
    const HHOOK hook = questionhook;
    if (code == HCBT_ACTIVATE) {
        const HWND box = reinterpret_cast<HWND>(wparam);
        SetWindowSubclass(box, questionproc, 1, 0);
        EnableMenuItem(GetSystemMenu(box, FALSE), SC_CLOSE, MF_BYCOMMAND | MF_ENABLED);
        UnhookWindowsHookEx(questionhook);
        questionhook = nullptr;
    }
    return CallNextHookEx(hook, code, wparam, lparam);
}

} // namespace

std::wstring dialogfilter(const std::string& filter) {
    std::wstring out = widen(filter);
    std::size_t bars = 0;
    for (wchar_t& c : out)
        if (c == L'|') {
            c = L'\0';
            ++bars;
        }
    // A description without patterns would end the list early.
    if (bars % 2 == 0 && !out.empty()) out.resize(out.rfind(L'\0') + 1);
    if (!out.empty() && out.back() != L'\0') out.push_back(L'\0');
    out.push_back(L'\0');
    return out;
}

std::optional<std::string> win32dialogs::showfiledialog(const TFileDialog& settings, bool saving) {
    const std::wstring filter = dialogfilter(settings.Filter), title = widen(settings.Title),
                       ext = widen(settings.DefaultExt);
    std::wstring folder = widen(settings.InitialDir);
    if (folder.empty()) folder = lastfolder;
    std::vector<wchar_t> name(PathRoom, L'\0');
    if (proposesname(settings.FileName)) {
        std::wstring proposed = widen(settings.FileName);
        for (wchar_t& c : proposed)
            if (c == L'/') c = L'\\';
        proposed.copy(name.data(), std::min<std::size_t>(proposed.size(), PathRoom - 1));
    }
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = filter.size() > 1 ? filter.c_str() : nullptr;
    dialog.nFilterIndex = DWORD(std::max(1, settings.FilterIndex));
    dialog.lpstrFile = name.data();
    dialog.nMaxFile = PathRoom;
    dialog.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
    dialog.lpstrTitle = title.empty() ? nullptr : title.c_str();
    dialog.lpstrDefExt = ext.empty() ? nullptr : ext.c_str();
    // The open dialog takes a name that does not exist yet, as a new file.
    dialog.Flags =
        OFN_EXPLORER | OFN_NOCHANGEDIR | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_ENABLESIZING;
    if (saving && (settings.Options & ofOverwritePrompt)) dialog.Flags |= OFN_OVERWRITEPROMPT;
    if (!(saving ? GetSaveFileNameW(&dialog) : GetOpenFileNameW(&dialog))) return std::nullopt;
    const std::wstring chosen(name.data());
    lastfolder = folderof(chosen);
    return narrow(chosen);
}

std::optional<std::string> win32dialogs::OpenFile(const TFileDialog& dialog) {
    return showfiledialog(dialog, false);
}

std::optional<std::string> win32dialogs::SaveFile(const TFileDialog& dialog) {
    return showfiledialog(dialog, true);
}

std::wstring win32dialogs::boxtitle() const {
    if (!owner) return L"KANOKPAD";
    std::wstring title(std::size_t(GetWindowTextLengthW(owner)) + 1, L'\0');
    title.resize(std::size_t(GetWindowTextW(owner, title.data(), int(title.size()))));
    return title;
}

TAnswer win32dialogs::Confirm(const std::string& text) {
    questionhook = SetWindowsHookExW(WH_CBT, questionwatch, nullptr, GetCurrentThreadId());
    const int answer = MessageBoxW(owner, displaytext(text).c_str(), boxtitle().c_str(),
                                   MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON1);
    if (questionhook) { // the box never came up
        UnhookWindowsHookEx(questionhook);
        questionhook = nullptr;
    }
    return answer == IDYES ? TAnswer::Yes : answer == IDNO ? TAnswer::No : TAnswer::None;
}

void win32dialogs::ShowMessage(const std::string& text) {
    MessageBoxW(owner, displaytext(text).c_str(), boxtitle().c_str(), MB_OK | MB_ICONINFORMATION);
}

// The error also goes to the standard error stream, for whoever started the program from a
// console or watches it from a script.
void win32dialogs::ShowError(const std::string& text) {
    std::fprintf(stderr, "kanokpad: %s\n", narrow(displaytext(text)).c_str());
    std::fflush(stderr);
    MessageBoxW(owner, displaytext(text).c_str(), boxtitle().c_str(), MB_OK | MB_ICONERROR);
}

} // namespace kanokpad::win32
