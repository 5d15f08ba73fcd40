// Reading a file one buffer at a time, through the Windows file API.
#include "text/readfile.h"
#include "text/fileerror.h"
#include "text/win32/wintext.h"
#include <algorithm>
#include <cstdint>
#include <memory>
#include <windows.h>

namespace kanokpad {

namespace {

constexpr DWORD kReadChunk = 256 * 1024;

struct handlecloser {
    void operator()(HANDLE h) const { CloseHandle(h); }
};

} // namespace

void readfile(const std::string& path, const std::function<bool(std::string_view bytes)>& take) {
    // Others may go on writing, renaming or deleting the file meanwhile, as on Linux.
    HANDLE h = CreateFileW(win32::widen(path).c_str(), GENERIC_READ,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (h == INVALID_HANDLE_VALUE) throw EFileError("open", path, win32::errortext(GetLastError()));
    std::unique_ptr<void, handlecloser> closer(h);
    // A disk file is read as long as it was when it was opened; a pipe to its end.
    LARGE_INTEGER size{};
    const bool sized = GetFileType(h) == FILE_TYPE_DISK;
    if (sized && !GetFileSizeEx(h, &size))
        throw EFileError("read", path, win32::errortext(GetLastError()));
    auto left = static_cast<std::uint64_t>(size.QuadPart);
    auto chunk = std::make_unique_for_overwrite<char[]>(kReadChunk);
    while (!sized || left > 0) {
        const DWORD want = sized ? DWORD(std::min<std::uint64_t>(left, kReadChunk)) : kReadChunk;
        DWORD got = 0;
        if (!ReadFile(h, chunk.get(), want, &got, nullptr)) {
            const DWORD err = GetLastError();
            if (err == ERROR_BROKEN_PIPE) return; // the writer closed its end
            throw EFileError("read", path, win32::errortext(err));
        }
        left -= std::min<std::uint64_t>(left, got);
        if (got == 0 || !take(std::string_view(chunk.get(), got))) return;
    }
}

} // namespace kanokpad
