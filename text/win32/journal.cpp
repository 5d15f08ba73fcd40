// The recovery journal's files on Windows: a lock taken with LockFileEx, writes flushed with
// FlushFileBuffers, names that are never followed through a link.
#include "text/journal.h"
#include "text/fileerror.h"
#include "text/win32/winfiles.h"
#include "text/win32/wintext.h"
#include <algorithm>
#include <climits>
#include <random>
#include <vector>

namespace kanokpad {

namespace {

// The lock stands on one byte far past the end of any journal: Windows locks keep others from
// the bytes they cover, and a journal must stay readable (by the program itself when it
// recovers, by a backup tool) while it is live.
constexpr ULONGLONG kLockAt = 1ull << 62;

[[noreturn]] void fail(const char* doing, const std::wstring& path) {
    throw EFileError(doing, win32::narrow(path), win32::errortext(GetLastError()));
}

HANDLE handleof(std::intptr_t h) {
    return reinterpret_cast<HANDLE>(h);
}

// Shared for reading, writing and deleting, so that a later start may look at it and this
// program may rename it while others do; never through a link planted under its name. The
// handle itself has no right to delete, which would keep out every reader that does not share
// it (as the C library's do).
HANDLE openjournal(const std::wstring& path, DWORD access, DWORD disposition) {
    return CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                       nullptr, disposition, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT,
                       nullptr);
}

bool trylock(HANDLE h) {
    OVERLAPPED at{};
    at.Offset = DWORD(kLockAt);
    at.OffsetHigh = DWORD(kLockAt >> 32);
    return LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at);
}

// Names are told apart by case only where the system does not fold it: lower case and digits.
std::wstring randomsuffix() {
    static const wchar_t letters[] = L"abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device random;
    std::wstring out;
    for (int i = 0; i < 6; ++i) out.push_back(letters[random() % 36]);
    return out;
}

std::wstring suffixof(const std::wstring& path) {
    return path.substr(path.size() - 6);
}

void writeall(HANDLE h, std::string_view bytes, const std::wstring& path) {
    while (!bytes.empty()) {
        DWORD written = 0;
        const DWORD piece = DWORD(std::min<std::size_t>(bytes.size(), INT_MAX / 2));
        if (!WriteFile(h, bytes.data(), piece, &written, nullptr)) fail("write", path);
        bytes.remove_prefix(written);
    }
}

// Renames the file, which is open, to the path, through a handle of its own that may. posix
// replaces a file of that name even while it is open (Windows 10 on NTFS); otherwise the path
// must be free.
bool renameto(const std::wstring& from, const std::wstring& path, bool posix) {
    std::vector<unsigned char> buffer(sizeof(FILE_RENAME_INFO) + path.size() * sizeof(wchar_t));
    auto* info = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
    if (posix) info->Flags = FILE_RENAME_FLAG_REPLACE_IF_EXISTS | FILE_RENAME_FLAG_POSIX_SEMANTICS;
    info->FileNameLength = DWORD(path.size() * sizeof(wchar_t));
    std::copy(path.begin(), path.end(), info->FileName);
    HANDLE h = openjournal(from, DELETE, OPEN_EXISTING);
    if (h == INVALID_HANDLE_VALUE) return false;
    // FileRenameInfoEx, which the headers name only for Windows 10 targets.
    const auto kind = posix ? FILE_INFO_BY_HANDLE_CLASS(22) : FileRenameInfo;
    const bool renamed = SetFileInformationByHandle(h, kind, info, DWORD(buffer.size()));
    const DWORD err = GetLastError();
    CloseHandle(h);
    SetLastError(err);
    return renamed;
}

// Deletes the file, which is open, and closes it: its name is gone once the handle is.
void deleteandclose(const std::wstring& path, HANDLE h) {
    DeleteFileW(path.c_str());
    CloseHandle(h);
}

// The temporary file under a name of its own, made anew (never an existing file or a link),
// open and locked.
HANDLE maketemp(const std::wstring& folder, std::wstring& path) {
    for (int tries = 0;; ++tries) {
        path = folder + L"\\.journal-" + randomsuffix();
        HANDLE h = openjournal(path, GENERIC_READ | GENERIC_WRITE, CREATE_NEW);
        if (h != INVALID_HANDLE_VALUE) {
            trylock(h); // new: no one else holds it
            return h;
        }
        if (GetLastError() != ERROR_FILE_EXISTS || tries == 100) fail("write", path);
    }
}

// Puts the finished temporary file in the old journal's place. Where the system cannot replace
// a file that is open (its own lock keeps the old one open until the new one is in place), the
// new journal takes a name of its own and the old one is deleted right after: a crash between
// the two leaves both, each a state the document was in.
std::wstring putinplace(const std::wstring& folder, const std::wstring& old,
                        const std::wstring& tempname) {
    if (!old.empty() && renameto(tempname, old, true)) return old;
    std::wstring suffix = suffixof(tempname);
    for (int tries = 0;; ++tries) {
        const std::wstring name = folder + L"\\journal-" + suffix;
        if (renameto(tempname, name, false)) return name;
        const DWORD err = GetLastError();
        if ((err != ERROR_ALREADY_EXISTS && err != ERROR_FILE_EXISTS) || tries == 100)
            fail("write", name);
        suffix = randomsuffix();
    }
}

std::int64_t filesize(HANDLE h) {
    LARGE_INTEGER size{};
    return GetFileSizeEx(h, &size) ? size.QuadPart : 0;
}

} // namespace

journalfile::journalfile(std::string folder) : folder(std::move(folder)) {}

journalfile::~journalfile() {
    if (exists()) CloseHandle(handleof(handle));
}

void journalfile::rebase(std::string_view base) {
    const std::wstring wfolder = win32::widen(folder);
    std::wstring tempname;
    HANDLE out = maketemp(wfolder, tempname);
    std::wstring final;
    try {
        writeall(out, base, tempname);
        if (!FlushFileBuffers(out)) fail("write", tempname);
        final = putinplace(wfolder, win32::widen(name), tempname);
    } catch (...) {
        deleteandclose(tempname, out);
        throw;
    }
    // NTFS logs the rename itself: there is no folder to flush as on POSIX.
    if (exists()) {
        if (final != win32::widen(name))
            deleteandclose(win32::widen(name), handleof(handle));
        else
            CloseHandle(handleof(handle));
    }
    handle = reinterpret_cast<std::intptr_t>(out);
    name = win32::narrow(final);
    bytes = filesize(out);
}

void journalfile::append(std::string_view records) {
    const std::wstring path = win32::widen(name);
    if (!exists()) {
        SetLastError(ERROR_INVALID_HANDLE);
        fail("write", path);
    }
    writeall(handleof(handle), records, path);
    if (!FlushFileBuffers(handleof(handle))) fail("write", path);
    bytes += std::int64_t(records.size());
}

void journalfile::remove() {
    if (!exists()) return;
    deleteandclose(win32::widen(name), handleof(handle));
    handle = -1;
    bytes = 0;
    name.clear();
}

orphanjournal::~orphanjournal() {
    if (handle != -1) CloseHandle(handleof(handle));
}

orphanjournal::orphanjournal(orphanjournal&& other) noexcept
    : name(std::move(other.name)), handle(other.handle) {
    other.handle = -1;
}

bool orphanjournal::read(TJournalInfo& info, TStringList& text) const {
    HANDLE h = handleof(handle);
    std::string bytes;
    bytes.reserve(std::size_t(filesize(h)));
    std::vector<char> buffer(256 * 1024);
    for (std::uint64_t at = 0;;) {
        OVERLAPPED from{};
        from.Offset = DWORD(at);
        from.OffsetHigh = DWORD(at >> 32);
        DWORD got = 0;
        if (!ReadFile(h, buffer.data(), DWORD(buffer.size()), &got, &from)) {
            if (GetLastError() == ERROR_HANDLE_EOF) break;
            throw EFileError("read", name, win32::errortext(GetLastError()));
        }
        if (got == 0) break;
        bytes.append(buffer.data(), got);
        at += got;
    }
    return readjournal(bytes, info, text);
}

void orphanjournal::remove() {
    deleteandclose(win32::widen(name), handleof(handle));
    handle = -1;
}

namespace {

// A journal of this user's that no program holds, locked now by this one; none otherwise.
HANDLE takeorphan(const std::wstring& path, FILETIME& written) {
    HANDLE h = openjournal(path, GENERIC_READ, OPEN_EXISTING);
    if (h == INVALID_HANDLE_VALUE) return h;
    BY_HANDLE_FILE_INFORMATION info;
    if (win32::islink(h, path) || !GetFileInformationByHandle(h, &info) ||
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || !win32::ownedbyuser(h) ||
        !trylock(h)) {
        CloseHandle(h);
        return INVALID_HANDLE_VALUE;
    }
    written = info.ftLastWriteTime;
    return h;
}

} // namespace

std::vector<orphanjournal> orphanjournals(const std::string& folder) {
    std::vector<TFoundJournal> found;
    const std::wstring wfolder = win32::widen(folder);
    WIN32_FIND_DATAW entry;
    HANDLE search = FindFirstFileW((wfolder + L"\\journal-*").c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE) return {};
    do {
        const std::wstring path = wfolder + L"\\" + entry.cFileName;
        FILETIME written;
        HANDLE h = takeorphan(path, written);
        if (h != INVALID_HANDLE_VALUE)
            found.push_back({win32::unixnanoseconds(written), win32::narrow(path),
                             reinterpret_cast<std::intptr_t>(h)});
    } while (FindNextFileW(search, &entry));
    FindClose(search);
    return oldestfirst(std::move(found));
}

} // namespace kanokpad
