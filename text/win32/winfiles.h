// What the Windows side asks of a file or folder before it trusts it: whose it is, whether it
// leads elsewhere, and its times in the program's own units.
#pragma once
#include <cstdint>
#include <string>
#include <windows.h>

namespace kanokpad::win32 {

// An open handle with no other access than to read its attributes and owner; the last part of
// the path is not followed when it is a link or junction. INVALID_HANDLE_VALUE when it fails.
HANDLE openentry(const std::wstring& path);

// Whether the entry is a reparse point (a symbolic link, a junction, a mount point) rather
// than the file or folder itself, or leads elsewhere than its own name. The handle from
// openentry tells on Windows; Wine follows its host's symbolic links even there, and shows
// them as reparse points only in a folder's attributes.
bool islink(HANDLE entry, const std::wstring& path);

// Whether the owner is this user, or the owner that this process gives what it makes (the
// administrators, when it runs elevated), or the system itself: no one else may have planted it.
bool ownedbyuser(HANDLE entry);

// A file time (100 ns steps since 1601) as nanoseconds since 1970.
std::int64_t unixnanoseconds(const FILETIME& time);

} // namespace kanokpad::win32
