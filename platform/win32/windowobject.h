// The object behind a window, for the window procedures of classes whose windows are made
// with the object as their creation parameter.
#pragma once
#include <windows.h>

namespace kanokpad::win32 {

// Bound when the window is made, with its handle put in the object's member; let go as the
// window goes, the member then null. Null before and after: the system's default applies.
template <class T> T* windowobject(HWND hwnd, UINT message, LPARAM lparam, HWND T::*handle) {
    if (message == WM_NCCREATE) {
        auto* self = static_cast<T*>(reinterpret_cast<CREATESTRUCTW*>(lparam)->lpCreateParams);
        self->*handle = hwnd;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, LONG_PTR(self));
        return self;
    }
    auto* self = reinterpret_cast<T*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (message == WM_NCDESTROY && self) {
        self->*handle = nullptr;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        return nullptr;
    }
    return self;
}

} // namespace kanokpad::win32
