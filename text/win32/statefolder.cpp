// The program's state folder on Windows: KANOKPAD in the user's local application data, which
// is the user's alone and does not roam with the profile.
#include "text/statefolder.h"
#include "text/fileerror.h"
#include "text/win32/statefolder.h"
#include "text/win32/winfiles.h"
#include "text/win32/wintext.h"
#include <shlobj.h>

namespace kanokpad {

namespace win32 {

// A folder made here inherits the access rights of the user's profile, which already keep
// other users out: unlike the POSIX mode, there is nothing to narrow.
std::string statefolderin(const std::wstring& base) {
    const std::wstring path = base + L"\\KANOKPAD";
    const std::string shown = narrow(path);
    if (!CreateDirectoryW(path.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS)
        throw EFileError("use", shown, errortext(GetLastError()), "folder");
    HANDLE entry = openentry(path);
    if (entry == INVALID_HANDLE_VALUE)
        throw EFileError("use", shown, errortext(GetLastError()), "folder");
    BY_HANDLE_FILE_INFORMATION info;
    const char* refused = nullptr;
    if (islink(entry, path) || !GetFileInformationByHandle(entry, &info) ||
        !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        refused = "It is not a folder.";
    else if (!ownedbyuser(entry))
        refused = "It belongs to another user.";
    CloseHandle(entry);
    if (refused) throw EFileError("use", shown, refused, "folder");
    return shown;
}

} // namespace win32

std::string statefolder() {
    PWSTR base = nullptr;
    const HRESULT got = SHGetKnownFolderPath(FOLDERID_LocalAppData, KF_FLAG_CREATE, nullptr, &base);
    const std::wstring folder = SUCCEEDED(got) ? std::wstring(base) : std::wstring();
    CoTaskMemFree(base);
    if (folder.empty())
        throw EFileError("use", "%LOCALAPPDATA%", win32::errortext(DWORD(got)), "folder");
    return win32::statefolderin(folder);
}

} // namespace kanokpad
