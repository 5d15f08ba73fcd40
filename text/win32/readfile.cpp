// Opening and reading a file through the Windows file API.
#include "text/readfile.h"
#include "text/fileerror.h"
#include "text/win32/wintext.h"
#include <windows.h>

namespace kanokpad {

TOpenFile::TOpenFile(const std::string& path) : name(path) {
    // Others may go on writing, renaming or deleting the file meanwhile, as on Linux.
    HANDLE h = CreateFileW(win32::widen(path).c_str(), GENERIC_READ,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (h == INVALID_HANDLE_VALUE) throw EFileError("open", path, win32::errortext(GetLastError()));
    handle = reinterpret_cast<std::intptr_t>(h);
    // A disk file is read as long as it was when it was opened; a pipe to its end.
    seekable = GetFileType(h) == FILE_TYPE_DISK;
    LARGE_INTEGER size{};
    if (seekable && !GetFileSizeEx(h, &size)) {
        const DWORD err = GetLastError();
        CloseHandle(h);
        throw EFileError("read", path, win32::errortext(err));
    }
    length = std::uint64_t(size.QuadPart);
}

TOpenFile::~TOpenFile() {
    CloseHandle(reinterpret_cast<HANDLE>(handle));
}

std::size_t TOpenFile::readat(std::uint64_t at, char* into, std::size_t n) {
    HANDLE h = reinterpret_cast<HANDLE>(handle);
    OVERLAPPED from{};
    from.Offset = DWORD(at);
    from.OffsetHigh = DWORD(at >> 32);
    DWORD got = 0;
    if (ReadFile(h, into, DWORD(n), &got, seekable ? &from : nullptr)) return got;
    const DWORD err = GetLastError();
    // The end of a disk file, or a pipe whose writer closed its end.
    if (err == ERROR_HANDLE_EOF || err == ERROR_BROKEN_PIPE) return 0;
    throw EFileError("read", name, win32::errortext(err));
}

} // namespace kanokpad
