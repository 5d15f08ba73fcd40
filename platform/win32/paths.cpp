// File names on Windows: UTF-8 here, UTF-16 for the system, separated by '\' or '/'.
#include "platform/paths.h"
#include "text/win32/wintext.h"
#include <windows.h>

namespace kanokpad {

std::string fullpath(const std::string& name) {
    if (name.empty()) return name;
    const std::wstring wide = win32::widen(name);
    std::wstring full(MAX_PATH, L'\0');
    DWORD n = GetFullPathNameW(wide.c_str(), DWORD(full.size()), full.data(), nullptr);
    // When the buffer is too small, the result is the size needed, counting the terminating null;
    // otherwise it is the length without it.
    if (n > full.size()) {
        full.resize(n);
        n = GetFullPathNameW(wide.c_str(), DWORD(full.size()), full.data(), nullptr);
    }
    // A failed call, or a path that outgrew the second buffer too, gives the name back unchanged.
    if (n == 0 || n > full.size()) return name;
    full.resize(n);
    return win32::narrow(full);
}

std::string leafname(const std::string& path) {
    // The colon counts as well: "C:notes.txt" gives "notes.txt". A path ending in a separator
    // gives an empty name.
    const std::size_t cut = path.find_last_of("\\/:");
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

} // namespace kanokpad
