// The main window on Windows: its menu entries over the frame window's menu, the user's input
// handed to the window's logic, and the window's first place and its place between runs.
#include "app/win32/win32mainwindow.h"
#include "app/Deviroru.h"
#include "app/errortext.h"
#include "platform/win32/timer.h"
#include "text/win32/wintext.h"

namespace kanokpad {

std::unique_ptr<formhost> makeformhost(Divizevav& form, const menubar& bar) {
    return std::make_unique<win32mainwindow>(form, bar);
}

// ===== the menu entries =====

// An entry of the frame window's menu by its command. A drop-down's entries can be replaced
// (Open Recent): those added get commands of their own, which the window hands on here.
class win32mainwindow::entry : public TMenu {
  public:
    entry(win32mainwindow& owner, int command, bool onbar)
        : owner(owner), command(command), onbar(onbar) {}
    void SetCaption(const std::string& caption) override {
        owner.window.SetMenuCaption(command, caption);
    }
    // The bar shows a change of its own entries once it is drawn again.
    void SetEnabled(bool on) override {
        owner.window.Enable(command, on);
        if (onbar) DrawMenuBar(owner.window.window());
    }
    void SetChecked(bool on) override { owner.window.Check(command, on); }
    TMenuItem& Add(const std::string& caption) override {
        const int id = owner.nextcommand++;
        items.push_back(std::make_unique<entry>(owner, id, false));
        shown.push_back(item(caption, id));
        owner.added[id] = items.back().get();
        owner.window.SetItems(command, shown);
        return *items.back();
    }
    void Clear() override {
        for (const auto& e : items) owner.added.erase(e->command);
        items.clear();
        shown.clear();
        owner.window.SetItems(command, shown);
    }

  private:
    win32mainwindow& owner;
    const int command;
    const bool onbar;
    std::vector<std::unique_ptr<entry>> items;
    std::vector<menuentry> shown; // their captions, as the window's menu has them
};

TMenuItem& win32mainwindow::MenuItem(int command) {
    return *entries.at(command);
}
TMenu& win32mainwindow::Menu(int command) {
    return *entries.at(command);
}

void win32mainwindow::addentries(const std::vector<menuentry>& items, bool onbar) {
    for (const menuentry& e : items) {
        if (e.command) entries[e.command] = std::make_unique<entry>(*this, e.command, onbar);
        if (onbar) barmenus.push_back(e.command);
        addentries(e.items, false);
    }
}

// ===== start-up and input =====

win32mainwindow::win32mainwindow(Divizevav& form, const menubar& bar) : form(form), window(bar) {
    addentries(bar, true);
    bindinput();
    placecentred();
}

win32mainwindow::~win32mainwindow() = default;

void win32mainwindow::guarded(const std::function<void()>& handler) {
    try {
        handler();
    } catch (...) {
        const std::string text = currenterror();
        try {
            form.dialogs->ShowError(text);
        } catch (...) {
            // Not even the box could be shown (no memory left for it): the command just ends.
        }
    }
}

void win32mainwindow::command(int id) {
    TMenuItem* chosen = nullptr;
    if (const auto found = entries.find(id); found != entries.end())
        chosen = found->second.get();
    else if (const auto more = added.find(id); more != added.end())
        chosen = more->second;
    // The handler may replace the entry (a recent file opened refills its list).
    if (chosen && chosen->OnClick) guarded(std::function<void()>(chosen->OnClick));
}

void win32mainwindow::bindinput() {
    window.onpaint = [this] { form.FormPaint(); };
    window.onresize = [this] { form.formresize(); };
    window.onkeydown = [this](TKey key, TShiftState shift) {
        guarded([&] { form.FormKeyDown(key, shift); });
    };
    window.onkeyup = [this](TKey key, TShiftState shift) {
        guarded([&] { form.FormKeyUp(key, shift); });
    };
    window.onkeypress = [this](char byte) { guarded([&] { form.FormKeyPress(byte); }); };
    window.onmousedown = [this](TMouseButton button, TShiftState shift, int x, int y) {
        guarded([&] { form.FormMouseDown(button, shift, x, y); });
    };
    window.onmousemove = [this](TShiftState shift, int x, int y) {
        guarded([&] { form.FormMouseMove(shift, x, y); });
    };
    window.onmouseup = [this](TMouseButton button, TShiftState shift, int x, int y) {
        guarded([&] { form.FormMouseUp(button, shift, x, y); });
    };
    window.oncommand = [this](int id) { command(id); };
    window.onmenu = [this](int index) {
        if (index >= 0 && std::size_t(index) < barmenus.size()) command(barmenus[index]);
    };
    window.onsubmenu = [this](int id) { command(id); };
    // Of several files, the first counts, as on the command line.
    window.ondropfiles = [this](const std::vector<std::string>& files) {
        guarded([&] { form.filedropped(files.front()); });
    };
    window.onclosequery = [this] {
        bool closing = false;
        guarded([&] { closing = form.FormClose(); });
        if (closing) saveplacement(); // the next run starts where this one ends
        return closing;
    };
    // Handed on once the activation is over, and only while no dialog of the program holds
    // the window, so that what it asks never comes in the middle of another question.
    window.onactivate = [this] {
        window.Post([this] {
            if (IsWindowEnabled(window.window()) && GetActiveWindow() == window.window())
                guarded([&] { form.FormActivate(); });
        });
    };
}

namespace {
// The print dialog of the window, owned by the logic as one of its own.
class windowprintdialog : public TPrintDialog {
  public:
    explicit windowprintdialog(TPrintDialog& dialog) : dialog(dialog) {}
    bool Execute() override { return dialog.Execute(); }
    TPrintRange PrintRange() const override { return dialog.PrintRange(); }

  private:
    TPrintDialog& dialog;
};
} // namespace

std::unique_ptr<TPrintDialog> win32mainwindow::MakePrintDialog() {
    return std::make_unique<windowprintdialog>(window.PrintDialog());
}

std::unique_ptr<TTimer> win32mainwindow::MakeTimer() {
    return std::make_unique<win32::win32timer>();
}

// ===== the window's place =====

void win32mainwindow::placecentred() {
    const HWND hwnd = window.window();
    const UINT dpi = GetDpiForWindow(hwnd) ? GetDpiForWindow(hwnd) : 96;
    const int w = MulDiv(474, int(dpi), 96), h = MulDiv(296, int(dpi), 96);
    MONITORINFO screen{};
    screen.cbSize = sizeof screen;
    GetMonitorInfoW(MonitorFromWindow(hwnd, MONITOR_DEFAULTTOPRIMARY), &screen);
    const RECT& work = screen.rcWork;
    SetWindowPos(hwnd, nullptr, (work.left + work.right - w) / 2, (work.top + work.bottom - h) / 2,
                 w, h, SWP_NOZORDER | SWP_NOACTIVATE);
}

namespace {
const std::wstring placekey = std::wstring(win32::programkey) + L"\\Settings";
}

// A window left minimised comes back in its normal size; one left maximised comes back so.
void win32mainwindow::RestorePlacement() {
    std::optional<WINDOWPLACEMENT> place = win32::readplacement(placekey);
    if (!place) return;
    maximized = place->showCmd == SW_SHOWMAXIMIZED;
    place->showCmd = SW_HIDE;
    place->flags = 0;
    SetWindowPlacement(window.window(), &*place);
}

void win32mainwindow::saveplacement() {
    WINDOWPLACEMENT place{};
    place.length = sizeof place;
    if (GetWindowPlacement(window.window(), &place)) win32::writeplacement(placekey, place);
}

void win32mainwindow::Show() {
    window.Show(maximized ? SW_SHOWMAXIMIZED : showmode);
}

void win32mainwindow::Close() {
    SendMessageW(window.window(), WM_CLOSE, 0, 0);
}

void win32mainwindow::Activate() {
    SetActiveWindow(window.window());
    SetFocus(window.view().window());
}

// In the text surface's pixels, which the palette places itself in: screen pixels over the
// surface's scale.
TRect win32mainwindow::BoundsRect() const {
    RECT r{};
    GetWindowRect(window.window(), &r);
    const int s = window.view().pixelscale();
    return {win32::backingpixels(r.left, s), win32::backingpixels(r.top, s),
            win32::backingpixels(r.right, s), win32::backingpixels(r.bottom, s)};
}

// ===== the program's files =====

// Beside the program.
std::string thaidicfolder() {
    std::wstring path(MAX_PATH, L'\0');
    DWORD n;
    while ((n = GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()))) == path.size())
        path.resize(path.size() * 2);
    path.resize(n);
    const std::size_t cut = path.find_last_of(L"\\/");
    const std::wstring folder = cut == std::wstring::npos ? L"." : path.substr(0, cut);
    const DWORD attributes = GetFileAttributesW((folder + L"\\thai.dic").c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) return {};
    return win32::narrow(folder);
}

} // namespace kanokpad
