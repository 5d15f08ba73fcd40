// Ownership, links and times of files through the Windows security and file APIs.
#include "text/win32/winfiles.h"
#include <aclapi.h>
#include <memory>
#include <vector>

namespace kanokpad::win32 {

namespace {

// A token's information of the given class, in a buffer of its size; empty when it fails.
std::vector<unsigned char> tokeninfo(TOKEN_INFORMATION_CLASS what) {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return {};
    DWORD size = 0;
    GetTokenInformation(token, what, nullptr, 0, &size);
    std::vector<unsigned char> out(size);
    if (size == 0 || !GetTokenInformation(token, what, out.data(), size, &size)) out.clear();
    CloseHandle(token);
    return out;
}

// The path of the open file through every link, as the system names it; empty when it fails.
std::wstring finalpath(HANDLE h) {
    std::wstring out(MAX_PATH, L'\0');
    DWORD n = GetFinalPathNameByHandleW(h, out.data(), DWORD(out.size()), 0);
    if (n >= out.size()) {
        out.resize(n);
        n = GetFinalPathNameByHandleW(h, out.data(), DWORD(out.size()), 0);
    }
    out.resize(n < out.size() ? n : 0);
    return out;
}

// Whether the entry is elsewhere than its name in its folder (the folder itself may lie
// behind a link, as a profile moved to another disk does).
bool elsewhere(HANDLE entry, const std::wstring& path) {
    const std::size_t slash = path.find_last_of(L"\\/");
    if (slash == std::wstring::npos) return false;
    HANDLE parent = CreateFileW(path.substr(0, slash).c_str(), FILE_READ_ATTRIBUTES,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (parent == INVALID_HANDLE_VALUE) return true;
    std::wstring expected = finalpath(parent);
    CloseHandle(parent);
    if (!expected.empty() && expected.back() != L'\\') expected += L'\\';
    expected += path.substr(slash + 1);
    const std::wstring real = finalpath(entry);
    return real.empty() || CompareStringOrdinal(real.c_str(), int(real.size()), expected.c_str(),
                                                int(expected.size()), TRUE) != CSTR_EQUAL;
}

} // namespace

HANDLE openentry(const std::wstring& path) {
    return CreateFileW(path.c_str(), READ_CONTROL | FILE_READ_ATTRIBUTES,
                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                       OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT,
                       nullptr);
}

bool islink(HANDLE entry, const std::wstring& path) {
    BY_HANDLE_FILE_INFORMATION info;
    if (!GetFileInformationByHandle(entry, &info)) return true;
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) ||
           (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT)) ||
           elsewhere(entry, path);
}

bool ownedbyuser(HANDLE entry) {
    PSID owner = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (GetSecurityInfo(entry, SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr, nullptr,
                        nullptr, &descriptor) != ERROR_SUCCESS)
        return false;
    std::unique_ptr<void, decltype(&LocalFree)> hold(descriptor, LocalFree);
    if (!owner || !IsValidSid(owner)) return false;
    if (IsWellKnownSid(owner, WinBuiltinAdministratorsSid) ||
        IsWellKnownSid(owner, WinLocalSystemSid))
        return true;
    const std::vector<unsigned char> user = tokeninfo(TokenUser), maker = tokeninfo(TokenOwner);
    return (!user.empty() &&
            EqualSid(owner, reinterpret_cast<const TOKEN_USER*>(user.data())->User.Sid)) ||
           (!maker.empty() &&
            EqualSid(owner, reinterpret_cast<const TOKEN_OWNER*>(maker.data())->Owner));
}

std::int64_t unixnanoseconds(const FILETIME& time) {
    constexpr std::int64_t kFrom1601 = 116444736000000000; // 100 ns steps to 1970
    const std::int64_t steps =
        std::int64_t((std::uint64_t(time.dwHighDateTime) << 32) | time.dwLowDateTime);
    return (steps - kFrom1601) * 100;
}

} // namespace kanokpad::win32
