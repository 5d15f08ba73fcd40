// The clipboard as another program finds it and fills it: Unicode text alone.
#pragma once
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <windows.h>

namespace kanokpad::win32 {

// What another program finds as text, or puts there.
inline std::wstring unicodetext() {
    if (!OpenClipboard(nullptr)) return L"(cannot open)";
    std::wstring out;
    if (HANDLE h = GetClipboardData(CF_UNICODETEXT)) {
        out = static_cast<const wchar_t*>(GlobalLock(h));
        GlobalUnlock(h);
    }
    CloseClipboard();
    return out;
}

inline void setunicodetext(const std::wstring& text) {
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
    std::memcpy(GlobalLock(h), text.c_str(), (text.size() + 1) * sizeof(wchar_t));
    GlobalUnlock(h);
    SetClipboardData(CF_UNICODETEXT, h);
    CloseClipboard();
}

} // namespace kanokpad::win32
