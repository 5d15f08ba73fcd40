// Saving through a temporary file beside the old one on Windows: the bytes are flushed to the
// disk, then the system's own replace swaps the new file in, keeping the old one's attributes
// and access rights.
#include "text/savefile.h"
#include "text/fileerror.h"
#include "text/win32/wintext.h"
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <io.h>
#include <random>
#include <share.h>
#include <sys/stat.h>
#include <windows.h>

namespace kanokpad {

using savefile_faults::injected;

namespace {

[[noreturn]] void failsystem(const char* what, const std::string& path, DWORD err) {
    throw EFileError(what, path, win32::errortext(err));
}

std::wstring dirof(const std::wstring& path) {
    auto slash = path.find_last_of(L"/\\");
    if (slash == std::wstring::npos) return L".";
    return path.substr(0, slash + 1);
}

// The file a path leads to through any symbolic links, or the path itself when there is no
// file there yet.
std::wstring followlinks(const std::wstring& path) {
    HANDLE h = CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                           nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE) return path;
    std::wstring real(MAX_PATH, L'\0');
    DWORD n = GetFinalPathNameByHandleW(h, real.data(), DWORD(real.size()), 0);
    if (n >= real.size()) {
        real.resize(n);
        n = GetFinalPathNameByHandleW(h, real.data(), DWORD(real.size()), 0);
    }
    CloseHandle(h);
    if (n == 0 || n >= real.size()) return path;
    real.resize(n);
    return real;
}

bool exists(const std::wstring& path, DWORD& attributes) {
    attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES;
}

} // namespace

savestream::savestream(const std::string& path) : shown(path) {
    const std::wstring target = followlinks(win32::widen(path));
    real = win32::narrow(target);
    // Replacing would succeed over a read-only file and so defeat its protection.
    DWORD attributes = 0;
    if (exists(target, attributes) && (attributes & FILE_ATTRIBUTE_READONLY))
        failsystem("write", path, ERROR_ACCESS_DENIED);
    auto slash = target.find_last_of(L"/\\");
    std::wstring base = slash == std::wstring::npos ? target : target.substr(slash + 1);
    std::random_device random;
    for (int tries = 0; fd < 0; ++tries) {
        std::wstring name = dirof(target) + L"~" + base.substr(0, 200) + L"." +
                            std::to_wstring(random() % 1000000) + L".tmp";
        int err =
            _wsopen_s(&fd, name.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                      _SH_DENYRW, _S_IREAD | _S_IWRITE);
        if (err == 0) {
            temp = win32::narrow(name);
        } else if (err != EEXIST || tries == 100) {
            fd = -1;
            throw EFileError("create", shown, err);
        }
    }
}

// A descriptor we were given, such as the standard output: written to, never closed.
savestream::savestream(int fd, std::string shown) : shown(std::move(shown)), fd(fd), owned(false) {}

savestream::~savestream() {
    if (!owned) return;
    if (fd >= 0) _close(fd);
    if (!committed) DeleteFileW(win32::widen(temp).c_str());
}

void savestream::write(std::string_view bytes) {
    while (!bytes.empty()) {
        const unsigned piece = unsigned(std::min<std::size_t>(bytes.size(), INT_MAX / 2));
        int n = injected("write", count) ? -1 : _write(fd, bytes.data(), piece);
        if (n < 0) throw EFileError("write", shown, errno);
        bytes.remove_prefix(static_cast<std::size_t>(n));
        count += n;
    }
}

void savestream::commit() {
    if (!owned) return; // a pipe or a console has nothing to flush to disk
    if (injected("fsync", count) || _commit(fd) != 0) throw EFileError("write", shown, errno);
    int closing = fd;
    fd = -1;
    if (injected("close", count)) {
        int err = errno;
        _close(closing);
        throw EFileError("write", shown, err);
    }
    if (_close(closing) != 0) throw EFileError("write", shown, errno);
    if (injected("rename", count)) throw EFileError("write", shown, errno);
    const std::wstring from = win32::widen(temp), to = win32::widen(real);
    DWORD attributes = 0;
    const bool replaced = exists(to, attributes)
                              ? ReplaceFileW(to.c_str(), from.c_str(), nullptr,
                                             REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)
                              : MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_WRITE_THROUGH);
    if (!replaced) failsystem("write", shown, GetLastError());
    committed = true;
}

} // namespace kanokpad
