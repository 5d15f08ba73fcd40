// A file's identity, size and time from the Windows file API: the volume's serial number and
// the file's index stand for the device and the inode.
#include "text/filestamp.h"
#include "text/win32/winfiles.h"
#include "text/win32/wintext.h"

namespace kanokpad {

std::optional<TFileStamp> statfile(const std::string& path) {
    // Followed through links, as stat does; a folder opens only with backup semantics, so it
    // fails here as one should.
    HANDLE h = CreateFileW(win32::widen(path).c_str(), FILE_READ_ATTRIBUTES,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return std::nullopt;
    BY_HANDLE_FILE_INFORMATION info;
    const bool read = GetFileInformationByHandle(h, &info) && GetFileType(h) == FILE_TYPE_DISK;
    CloseHandle(h);
    if (!read || (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) return std::nullopt;
    TFileStamp s;
    s.device = info.dwVolumeSerialNumber;
    s.inode = (std::uint64_t(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    s.size = std::int64_t((std::uint64_t(info.nFileSizeHigh) << 32) | info.nFileSizeLow);
    s.mtime = win32::unixnanoseconds(info.ftLastWriteTime);
    return s;
}

} // namespace kanokpad
