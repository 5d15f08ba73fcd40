// The state folder and the recovery journal on Windows: links and entries of other owners
// planted in their place are refused, a live journal stays readable under its lock, and Thai
// folder names work throughout.
#include "../tempfiles.h"
#include "text/fileerror.h"
#include "text/filestamp.h"
#include "text/journal.h"
#include "text/statefolder.h"
#include "text/win32/statefolder.h"
#include <aclapi.h>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <shlobj.h>
#include <windows.h>

namespace kanokpad {
namespace {

namespace fs = std::filesystem;
using testing::tempdir;

// Whether a name is there, without following it when it is a link.
bool present(const fs::path& path) {
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// What a test plants that Wine cannot make itself (a reparse point, a file of another user)
// is made on its host, where Wine's files are: Wine shows the host's symbolic links as reparse
// points and the host's files of other users as Anonymous's. Wine cannot wait for a host
// program, so the caller waits for what it does.
std::wstring hostpath(const fs::path& path) {
    using unixname = char*(CDECL*)(LPCWSTR);
    auto tounix = reinterpret_cast<unixname>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"kernel32"), "wine_get_unix_file_name")));
    char* name = tounix ? tounix(path.c_str()) : nullptr;
    const std::wstring out = name ? L"\"" + fs::path(name).wstring() + L"\"" : L"";
    HeapFree(GetProcessHeap(), 0, name);
    return out;
}

void onhost(std::wstring command) {
    STARTUPINFOW start{};
    start.cb = sizeof start;
    PROCESS_INFORMATION process{};
    if (CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                       &start, &process)) {
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
}

bool eventually(const std::function<bool()>& done) {
    for (int i = 0; i < 200 && !done(); ++i) Sleep(50);
    return done();
}

bool underwine() {
    return GetProcAddress(GetModuleHandleW(L"ntdll"), "wine_get_version") != nullptr;
}

// A symbolic link, as a user with the right to make one (or in developer mode) plants it.
bool plantlink(const fs::path& link, const fs::path& target) {
    if (underwine()) {
        onhost(L"/bin/ln -s " + hostpath(target) + L" " + hostpath(link));
        return eventually([&] { return present(link); });
    }
    const DWORD flags = (fs::is_directory(target) ? SYMBOLIC_LINK_FLAG_DIRECTORY : 0) |
                        SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE;
    return CreateSymbolicLinkW(link.c_str(), target.c_str(), flags);
}

// The link itself, which removing the folder would follow. (Wine's RemoveDirectoryW would
// remove the folder it leads to.)
void removelink(const fs::path& link) {
    if (underwine()) {
        onhost(L"/bin/rm -f " + hostpath(link));
        eventually([&] { return !present(link); });
    } else if (!RemoveDirectoryW(link.c_str())) {
        DeleteFileW(link.c_str());
    }
}

bool mine(const fs::path& path) {
    PSID owner = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (GetNamedSecurityInfoW(path.c_str(), SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &owner,
                              nullptr, nullptr, nullptr, &descriptor) != ERROR_SUCCESS)
        return false;
    HANDLE token = nullptr;
    BYTE user[SECURITY_MAX_SID_SIZE + sizeof(TOKEN_USER)];
    DWORD size = 0;
    const bool same = OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token) &&
                      GetTokenInformation(token, TokenUser, user, sizeof user, &size) &&
                      EqualSid(owner, reinterpret_cast<TOKEN_USER*>(user)->User.Sid);
    CloseHandle(token);
    LocalFree(descriptor);
    return same;
}

// Gives the entry to another owner, as if someone else had made it; false where this user may
// not do that.
bool giveaway(const fs::path& path) {
    BYTE sid[SECURITY_MAX_SID_SIZE];
    DWORD size = sizeof sid;
    std::wstring name = path.wstring();
    if (CreateWellKnownSid(WinWorldSid, nullptr, sid, &size))
        SetNamedSecurityInfoW(name.data(), SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, sid, nullptr,
                              nullptr, nullptr);
    if (!mine(path) || !underwine()) return !mine(path);
    onhost(L"/bin/chown 65534 " + hostpath(path));
    return eventually([&] { return !mine(path); });
}

std::string refusal(const fs::path& base) {
    try {
        win32::statefolderin(base.wstring());
    } catch (const EFileError& e) {
        return e.what();
    }
    return "";
}

TEST(WindowsStateFolder, IsMadeInTheUsersLocalAppData) {
    PWSTR local = nullptr;
    ASSERT_EQ(SHGetKnownFolderPath(FOLDERID_LocalAppData, 0, nullptr, &local), S_OK);
    const fs::path expected = fs::path(local) / "KANOKPAD";
    CoTaskMemFree(local);
    EXPECT_EQ(fs::path(statefolder()), expected);
    EXPECT_TRUE(fs::is_directory(expected));
}

TEST(WindowsStateFolder, RefusesALinkAFileOrAFolderOfAnotherOwnerInItsPlace) {
    tempdir dir;
    const fs::path elsewhere = dir.path / "elsewhere";
    fs::create_directories(elsewhere);
    struct row {
        const char* what;
        std::function<bool(const fs::path& place)> plant; // false: cannot be made here
        const char* reason;
    };
    const row rows[] = {
        {"a link", [&](const fs::path& p) { return plantlink(p, elsewhere); }, "not a folder"},
        {"a file",
         [](const fs::path& p) {
             testing::writefile(p, "x");
             return true;
         },
         "not a folder"},
        {"another owner's folder",
         [](const fs::path& p) { return fs::create_directory(p) && giveaway(p); }, "another user"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        const fs::path base = dir.path / r.what;
        fs::create_directories(base);
        if (!r.plant(base / "KANOKPAD")) {
            std::printf("[ SKIPPED  ] %s cannot be planted on this system\n", r.what);
            continue;
        }
        EXPECT_NE(refusal(base).find(r.reason), std::string::npos) << refusal(base);
    }
    removelink(dir.path / "a link" / "KANOKPAD");
    EXPECT_TRUE(fs::is_empty(elsewhere));
    const fs::path own = dir.path / "own";
    fs::create_directories(own);
    EXPECT_EQ(win32::statefolderin(own.wstring()), (own / "KANOKPAD").string());
    EXPECT_EQ(refusal(own), "") << "a second time";
}

TEST(WindowsJournal, ALiveJournalStaysReadableAndOnlyAPlainJournalOfTheUserIsAnOrphan) {
    tempdir dir;
    TStringList doc;
    doc.SetText("\xA1\xD2\xC3");
    const std::string base = journalbase({"a.txt", TEncoding::tis620, "\r\n"}, doc);
    std::string path;
    {
        journalfile file(dir.path.string());
        file.rebase(base);
        path = file.path();
        // A backup tool, or a look at it, is not kept out by the lock.
        EXPECT_EQ(testing::readfile(path), base);
        EXPECT_TRUE(orphanjournals(dir.path.string()).empty());
    }
    const bool linked = plantlink(dir.path / "journal-link", path);
    {
        journalfile theirs(dir.path.string());
        theirs.rebase(base);
        const std::string other = theirs.path();
        theirs.remove();
        testing::writefile(other, base);
        if (!giveaway(other)) {
            std::printf("[ SKIPPED  ] another owner's journal cannot be planted on this system\n");
            fs::remove(other);
        }
    }
    std::vector<orphanjournal> found = orphanjournals(dir.path.string());
    ASSERT_EQ(found.size(), 1u) << (linked ? "with a link" : "no link could be planted");
    EXPECT_EQ(found[0].path(), path);
    removelink(dir.path / "journal-link");
}

TEST(WindowsJournal, WorksUnderAThaiFolderName) {
    tempdir dir;
    // ไทย, as the UTF-8 that the program's names are.
    const fs::path thai = dir.path / fs::u8path("\xE0\xB9\x84\xE0\xB8\x97\xE0\xB8\xA2");
    fs::create_directories(thai);
    const std::string folder = win32::statefolderin(thai.wstring());
    EXPECT_EQ(folder, (dir.path.string() + "\\\xE0\xB9\x84\xE0\xB8\x97\xE0\xB8\xA2\\KANOKPAD"));
    TStringList doc;
    doc.SetText("\xA1\xD2\xC3");
    const TJournalInfo info{"\xE0\xB9\x84.txt", TEncoding::utf8, "\n"};
    std::string path;
    {
        journalfile file(folder);
        file.rebase(journalbase(info, doc));
        file.rebase(journalbase(info, doc)); // in place of the first
        path = file.path();
    }
    std::vector<orphanjournal> found = orphanjournals(folder);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].path(), path);
    TStringList text;
    TJournalInfo got;
    ASSERT_TRUE(found[0].read(got, text));
    EXPECT_EQ(text.Text(), doc.Text());
    EXPECT_EQ(got, info);

    const std::string doc8 = folder + "\\\xE0\xB8\x81.txt";
    testing::writefile(fs::u8path(doc8), "abc");
    std::optional<TFileStamp> stamp = stampfile(doc8);
    ASSERT_TRUE(stamp);
    EXPECT_EQ(stamp->size, 3);
    EXPECT_EQ(diskchange(*stamp, doc8), TDiskChange::same);
    found[0].remove();
    EXPECT_FALSE(fs::exists(fs::u8path(path)));
}

} // namespace
} // namespace kanokpad
