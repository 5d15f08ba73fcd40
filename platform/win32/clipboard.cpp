// The Windows clipboard: Unicode text for everyone, and the bytes themselves for ourselves.
#include "platform/win32/clipboard.h"
#include "text/encoding.h"
#include "text/win32/wintext.h"
#include <cstring>
#include <stdexcept>
#include <windows.h>

namespace kanokpad::win32 {

namespace {

// Opened for the lifetime of the object. Another program may hold the clipboard for a moment
// (clipboard managers read each new copy): a few tries before giving up.
class openclipboard {
  public:
    explicit openclipboard(HWND owner) {
        for (int tries = 0; !OpenClipboard(owner); ++tries) {
            if (tries == 20)
                throw std::runtime_error("Cannot open clipboard. " + errortext(GetLastError()));
            Sleep(10);
        }
    }
    ~openclipboard() { CloseClipboard(); }
    openclipboard(const openclipboard&) = delete;
    openclipboard& operator=(const openclipboard&) = delete;
};

// A movable global block holding the bytes, as SetClipboardData takes it.
HGLOBAL globalcopy(const void* bytes, std::size_t size) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size ? size : 1);
    if (!block) throw std::bad_alloc();
    std::memcpy(GlobalLock(block), bytes, size);
    GlobalUnlock(block);
    return block;
}

void put(UINT format, HGLOBAL block) {
    if (!SetClipboardData(format, block)) {
        GlobalFree(block);
        throw std::runtime_error("Cannot copy to the clipboard. " + errortext(GetLastError()));
    }
}

// The clipboard's data in a format, or nothing when it has none.
std::string get(UINT format) {
    HANDLE block = GetClipboardData(format);
    if (!block) return {};
    const auto* p = static_cast<const char*>(GlobalLock(block));
    std::string out(p ? p : "", p ? GlobalSize(block) : 0);
    GlobalUnlock(block);
    return out;
}

} // namespace

win32clipboard::win32clipboard(void* owner)
    : owner(owner), rawformat(RegisterClipboardFormatW(L"KANOKPAD TIS-620 text")) {}

bool win32clipboard::HasText() const {
    return IsClipboardFormatAvailable(rawformat) || IsClipboardFormatAvailable(CF_UNICODETEXT);
}

std::string win32clipboard::AsText() const {
    return *read(false);
}

std::optional<std::string> win32clipboard::ExactText() const {
    return read(true);
}

std::optional<std::string> win32clipboard::read(bool exact) const {
    openclipboard open(static_cast<HWND>(owner));
    if (IsClipboardFormatAvailable(rawformat)) {
        // The bytes after their count: the block may be larger than what was put.
        std::string raw = get(rawformat);
        if (raw.size() >= sizeof(std::uint64_t)) {
            std::uint64_t size = 0;
            std::memcpy(&size, raw.data(), sizeof size);
            if (size <= raw.size() - sizeof size) return raw.substr(sizeof size, size);
        }
    }
    const std::string units = get(CF_UNICODETEXT);
    std::wstring_view text(reinterpret_cast<const wchar_t*>(units.data()),
                           units.size() / sizeof(wchar_t));
    text = text.substr(0, text.find(L'\0'));
    std::string out;
    out.reserve(text.size());
    for (wchar_t c : text) {
        if (c >= 0xDC00 && c <= 0xDFFF) continue; // the second half of a character beyond
        int b = cp874byte(c >= 0xD800 && c <= 0xDBFF ? char32_t(0xFFFD) : char32_t(c));
        if (b < 0 && exact) return std::nullopt;
        out.push_back(b >= 0 ? char(b) : '?');
    }
    return crlflines(out);
}

void win32clipboard::SetAsText(std::string_view text) {
    const std::wstring unicode = tis620text(text);
    std::string raw(sizeof(std::uint64_t), '\0');
    const std::uint64_t size = text.size();
    std::memcpy(raw.data(), &size, sizeof size);
    raw += text;

    openclipboard open(static_cast<HWND>(owner));
    if (!EmptyClipboard())
        throw std::runtime_error("Cannot copy to the clipboard. " + errortext(GetLastError()));
    put(CF_UNICODETEXT, globalcopy(unicode.c_str(), (unicode.size() + 1) * sizeof(wchar_t)));
    put(rawformat, globalcopy(raw.data(), raw.size()));
}

} // namespace kanokpad::win32
