// The text surface: backing store, paint, and the scroll bars kept in step with the model.
#include "platform/win32/surface.h"
#include "platform/win32/windowobject.h"
#include <algorithm>
#include <iterator>
#include <windowsx.h>

namespace kanokpad::win32 {

namespace {

constexpr const wchar_t* ClassName = L"KanokpadSurface";

// The pointer of a drag that copies: the arrow with a plus in a box below it, as Windows shows
// one; the system has no such cursor of its own to load. '#' is black, '.' white.
HCURSOR dragcursor() {
    // Made at the first use and kept for the rest of the run, so nobody destroys it.
    static const HCURSOR made = [] {
        static const char* const art[] = {
            "#",
            "##",
            "#.#",
            "#..#",
            "#...#",
            "#....#",
            "#.....#",
            "#......#",
            "#.......#",
            "#........#",
            "#.....#####",
            "#..#..#",
            "#.# #..#",
            "##  #..#",
            "#    #..#",
            "      #..#",
            "       ##",
            "",
            "       #########",
            "       #.......#",
            "       #...#...#",
            "       #...#...#",
            "       #.#####.#",
            "       #...#...#",
            "       #...#...#",
            "       #.......#",
            "       #########",
        };
        // A row is 32 bits, or 4 bytes. AND 1 with XOR 0 leaves the screen as it is, AND 0 with
        // XOR 0 gives black, and AND 0 with XOR 1 gives white. The fills make the whole cursor
        // transparent to begin with.
        BYTE andmask[32 * 4], xormask[32 * 4];
        std::fill(std::begin(andmask), std::end(andmask), BYTE(0xFF));
        std::fill(std::begin(xormask), std::end(xormask), BYTE(0));
        for (int y = 0; y < int(std::size(art)); ++y)
            for (int x = 0; art[y][x]; ++x) {
                if (art[y][x] == ' ') continue;
                // The leftmost pixel is the highest bit: x = 9 is 0x40 in the row's second byte.
                const BYTE bit = BYTE(0x80 >> (x % 8));
                andmask[y * 4 + x / 8] &= BYTE(~bit);
                if (art[y][x] == '.') xormask[y * 4 + x / 8] |= bit;
            }
        // The hot spot is 0, 0, the arrow's tip at the top left of the art.
        return CreateCursor(GetModuleHandleW(nullptr), 0, 0, 32, 32, andmask, xormask);
    }();
    return made;
}

HCURSOR cursorof(TCursor c) {
    switch (c) {
    case crIBeam:
        return LoadCursorW(nullptr, IDC_IBEAM);
    case crDrag:
        return dragcursor();
    default:
        return LoadCursorW(nullptr, IDC_ARROW);
    }
}

// The backing pixels that a rectangle of screen pixels touches.
RECT backingrect(const RECT& r, int scale) {
    // Left and top round down, right and bottom up, so pixels touched in part are included: at
    // scale 2, 3 to 5 becomes 1 to 3.
    return {r.left / scale, r.top / scale, (r.right + scale - 1) / scale,
            (r.bottom + scale - 1) / scale};
}

} // namespace

int pixelscalefor(HWND hwnd) {
    const UINT dpi = GetDpiForWindow(hwnd);
    // The nearest whole multiple of 96 dpi, and at least 1: 120 dpi gives 168 / 96 = 1, and 144
    // gives 192 / 96 = 2. A dpi of 0, from a failed call, counts as 96.
    return std::max(1, int(((dpi ? dpi : 96) + 48) / 96));
}

int backingpixels(int screen, int scale) {
    // Rounds down for negative positions too, where plain division rounds towards zero. At scale
    // 2, -1 gives -1 and not 0, so a drag just outside the window does not seem to be inside it.
    return screen >= 0 ? screen / scale : -((-screen + scale - 1) / scale);
}

TPoint backingpoint(LPARAM lparam, int scale) {
    // The GET_ macros keep the sign, which LOWORD would lose; a captured mouse reports negative
    // positions left of or above the window.
    return {backingpixels(GET_X_LPARAM(lparam), scale), backingpixels(GET_Y_LPARAM(lparam), scale)};
}

// Draws the whole bitmap from the device context's origin, each pixel as a square of scale by
// scale. What is really touched is up to the clipping.
void showbitmap(HDC dc, const TBitmap& bitmap, int scale) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = bitmap.Width();
    info.bmiHeader.biHeight = -bitmap.Height(); // top-down, as the bitmap is
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    SetStretchBltMode(dc, COLORONCOLOR);
    StretchDIBits(dc, 0, 0, bitmap.Width() * scale, bitmap.Height() * scale, 0, 0, bitmap.Width(),
                  bitmap.Height(), bitmap.bits(), &info, DIB_RGB_COLORS, SRCCOPY);
}

surface::surface(HWND parent, bool bars) : bars(bars), needpaint(CreateRectRgn(0, 0, 0, 0)) {
    // The class is registered once, when the first surface is made, and shared by all of them.
    static const ATOM registered = [] {
        WNDCLASSEXW c{};
        c.cbSize = sizeof c;
        c.style = CS_DBLCLKS;
        c.lpfnWndProc = &surface::windowproc;
        c.hInstance = GetModuleHandleW(nullptr);
        c.hCursor = LoadCursorW(nullptr, IDC_IBEAM);
        c.lpszClassName = ClassName;
        return RegisterClassExW(&c);
    }();
    (void)registered;
    // Without a parent it is a window of its own, and it is not shown until someone shows it.
    const DWORD style = (parent ? WS_CHILD | WS_VISIBLE : WS_OVERLAPPEDWINDOW) |
                        (bars ? WS_HSCROLL | WS_VSCROLL : 0) | WS_CLIPCHILDREN;
    backing.Canvas().OnDraw = [this](const TRect& r) {
        // Drawn outside the paint handler: those pixels are shown at the next paint.
        RECT screen{r.Left * scale, r.Top * scale, r.Right * scale, r.Bottom * scale};
        // During a paint nothing is invalidated, as paint shows the store itself once the drawing
        // is done.
        if (hwnd && !painting) InvalidateRect(hwnd, &screen, FALSE);
    };
    // OnScroll moves the pixels and OnChange brings the window's bar in line. All the handlers are
    // set before the window is created, since creation can already send messages that reach them.
    horz.OnScroll = [this](int delta) { scrolled(delta, false); };
    vert.OnScroll = [this](int delta) { scrolled(delta, true); };
    horz.OnChange = [this] { followbar(horz, SB_HORZ); };
    vert.OnChange = [this] { followbar(vert, SB_VERT); };
    // Passes this as the creation parameter, which windowproc needs to tie the window to its
    // object.
    CreateWindowExW(0, ClassName, L"", style, CW_USEDEFAULT, CW_USEDEFAULT, 640, 480, parent,
                    nullptr, GetModuleHandleW(nullptr), this);
}

surface::~surface() {
    // The window goes first, while the members that its last messages may use still exist.
    if (hwnd) DestroyWindow(hwnd);
    DeleteObject(needpaint);
}

LRESULT CALLBACK surface::windowproc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    surface* self = windowobject(hwnd, message, lparam, &surface::hwnd);
    // Messages that come while no object is tied to the window get the default treatment.
    return self ? self->handle(message, wparam, lparam)
                : DefWindowProcW(hwnd, message, wparam, lparam);
}

// Messages that return here are settled. Those that break go on to oninput if they are keyboard or
// mouse messages, and to the default procedure if oninput does not take them.
LRESULT surface::handle(UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case WM_SIZE:
        layout();
        return 0;
    case WM_DPICHANGED: // on a window of its own
    case WM_DPICHANGED_AFTERPARENT:
        layout();
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case WM_ERASEBKGND:
        return 1; // the backing store covers every pixel
    case WM_PAINT:
        paint();
        return 0;
    case WM_HSCROLL:
        barmoved(horz, SB_HORZ, LOWORD(wparam));
        return 0;
    case WM_VSCROLL:
        barmoved(vert, SB_VERT, LOWORD(wparam));
        return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK:
        SetFocus(hwnd);
        // Keeps a drag's messages coming when the mouse leaves the window.
        SetCapture(hwnd);
        break;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
        // wparam tells which buttons are still down, so the capture ends only with the last one
        // released.
        if (!(wparam & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON))) ReleaseCapture();
        break;
    case WM_SETCURSOR:
        // Over the scroll bars or a border the system picks the pointer.
        if (LOWORD(lparam) != HTCLIENT) break;
        ::SetCursor(cursorof(cursor));
        return TRUE;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        if (onfocus) onfocus(message == WM_SETFOCUS);
        return 0;
    case WM_GETDLGCODE:
        return DLGC_WANTALLKEYS | DLGC_WANTCHARS; // Tab and Enter are the engine's
    default:
        break;
    }
    const bool input = (message >= WM_KEYFIRST && message <= WM_KEYLAST) ||
                       (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST);
    if (input && oninput && oninput(message, wparam, lparam)) return 0;
    return DefWindowProcW(hwnd, message, wparam, lparam);
}

void surface::SetCursor(TCursor c) {
    cursor = c;
    POINT at;
    // Changes the pointer at once when it is ours to set. Otherwise the next WM_SETCURSOR over the
    // window uses the stored value.
    if (GetCapture() == hwnd || (GetCursorPos(&at) && WindowFromPoint(at) == hwnd))
        ::SetCursor(cursorof(cursor));
}

TPoint surface::clientpoint(LPARAM lparam) const {
    return backingpoint(lparam, scale);
}

void surface::Invalidate() {
    // needpaint is in backing pixels, unlike the window's own update region, which is in screen
    // pixels. Both have to be marked: the window's alone would only show the old store again.
    SetRectRgn(needpaint, 0, 0, backing.Width(), backing.Height());
    if (hwnd) InvalidateRect(hwnd, nullptr, FALSE);
}

// The backing store covers every screen pixel of the client area.
void surface::layout() {
    // The scale comes first, as the store's size depends on it. After the resize everything needs
    // drawing, and onresize runs last, so that it sees the new size and pages.
    scale = pixelscalefor(hwnd);
    RECT client{};
    GetClientRect(hwnd, &client);
    const RECT r = backingrect(client, scale);
    backing.SetSize(r.right, r.bottom);
    backing.Canvas().fonts = fonts;
    SetRectRgn(needpaint, 0, 0, r.right, r.bottom);
    horz.SetPage(r.right);
    vert.SetPage(r.bottom);
    if (onresize) onresize();
}

void surface::paint() {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    const RECT asked = backingrect(ps.rcPaint, scale);
    // What must be drawn is the part asked for that is also out of date. An area that was merely
    // uncovered is shown from the store without calling onpaint.
    HRGN todo = CreateRectRgnIndirect(&asked);
    if (CombineRgn(todo, todo, needpaint, RGN_AND) != NULLREGION && onpaint) {
        RECT r;
        // The clip is a single rectangle, so everything in the bounding box is drawn, even parts
        // between two separate areas that were still good.
        GetRgnBox(todo, &r);
        HRGN done = CreateRectRgnIndirect(&r);
        // Taken off before onpaint runs, so that anything marked during the drawing stays marked
        // for the next paint.
        CombineRgn(needpaint, needpaint, done, RGN_DIFF);
        DeleteObject(done);
        TCanvas& canvas = backing.Canvas();
        canvas.setcliprect(TRect{r.left, r.top, r.right, r.bottom});
        painting = true; // what is drawn now is shown now
        onpaint();
        painting = false;
        canvas.resetclip();
    }
    DeleteObject(todo);
    // The whole store, clipped to the update region.
    showbitmap(dc, backing, scale);
    EndPaint(hwnd, &ps);
}

// Moves the pixels already shown and repaints only the band they uncover.
void surface::scrolled(int delta, bool vertical) {
    const int w = backing.Width(), h = backing.Height();
    backing.scroll(TRect{0, 0, w, h}, vertical ? 0 : -delta, vertical ? -delta : 0);
    // Areas still waiting to be drawn move along with the pixels they belong to.
    OffsetRgn(needpaint, vertical ? 0 : -delta, vertical ? -delta : 0);
    // Scrolling down by 10 in a store 200 high moves the pixels up and uncovers 190 to 200;
    // scrolling up uncovers 0 to 10. With a delta above 200 the band reaches outside the store,
    // which does no harm, as paint cuts it to the area asked for.
    RECT band = vertical ? (delta > 0 ? RECT{0, h - delta, w, h} : RECT{0, 0, w, -delta})
                         : (delta > 0 ? RECT{w - delta, 0, w, h} : RECT{0, 0, -delta, h});
    HRGN add = CreateRectRgnIndirect(&band);
    CombineRgn(needpaint, needpaint, add, RGN_OR);
    DeleteObject(add);
    // All the pixels have moved, so the whole window is shown again, though only the marked part
    // is drawn anew.
    if (hwnd) InvalidateRect(hwnd, nullptr, FALSE);
}

// The model's range, page and position on the window's bar, which stays shown (greyed when
// there is nothing to scroll), as the main window's bars always are.
void surface::followbar(const TControlScrollBar& bar, int which) {
    if (!hwnd || !bars) return;
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
    info.nMin = 0;
    // nMax is the last value and not the count. With a range of 100 and a page of 20 it is 99, and
    // Windows lets the thumb go to 99 - 20 + 1 = 80.
    info.nMax = std::max(0, bar.Range() - 1);
    info.nPage = UINT(std::max(0, bar.Page()));
    info.nPos = bar.Position();
    SetScrollInfo(hwnd, which, &info, TRUE);
}

// The user moved a bar: the model follows, and through it the pixels.
void surface::barmoved(TControlScrollBar& bar, int which, WORD request) {
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    // The position in the message itself has only 16 bits; nTrackPos has 32, so long documents can
    // be dragged right to their end.
    info.fMask = SIF_TRACKPOS;
    GetScrollInfo(hwnd, which, &info);
    // At least 1, so that a click moves the bar even while the model has no increment or page.
    const int step = std::max(1, bar.Increment()), page = std::max(1, bar.Page());
    switch (request) {
    case SB_LINEUP:
        bar.SetPosition(bar.Position() - step);
        break;
    case SB_LINEDOWN:
        bar.SetPosition(bar.Position() + step);
        break;
    case SB_PAGEUP:
        bar.SetPosition(bar.Position() - page);
        break;
    case SB_PAGEDOWN:
        bar.SetPosition(bar.Position() + page);
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        bar.SetPosition(info.nTrackPos);
        break;
    case SB_TOP:
        bar.SetPosition(0);
        break;
    case SB_BOTTOM:
        bar.SetPosition(bar.Max());
        break;
    // SB_ENDSCROLL ends up here; the position was already set by the requests before it.
    default:
        break;
    }
}

} // namespace kanokpad::win32
