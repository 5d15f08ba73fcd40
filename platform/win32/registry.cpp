// The registry's values for the recent files and the window's placement. Failures to store
// them are not reported: the document is not at stake.
#include "platform/win32/registry.h"
#include "text/win32/wintext.h"
#include <algorithm>
#include <shlobj.h>

namespace kanokpad::win32 {

namespace {

// The key, opened for writing and made when it is not there, or for reading; null when it
// cannot be.
HKEY openkey(const std::wstring& key, bool writing) {
    HKEY opened = nullptr;
    const LSTATUS status =
        writing ? RegCreateKeyExW(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr,
                                  &opened, nullptr)
                : RegOpenKeyExW(HKEY_CURRENT_USER, key.c_str(), 0, KEY_READ, &opened);
    // The caller closes a key that is not null with RegCloseKey.
    return status == ERROR_SUCCESS ? opened : nullptr;
}

// Values count from 1 and indexes from 0: index 0 is File1.
std::wstring filevalue(std::size_t i) {
    return L"File" + std::to_wstring(i + 1);
}

// Asks for the type and size first, then for the text. A value that is missing or not a plain
// string gives none.
std::optional<std::wstring> readtext(HKEY key, const std::wstring& name) {
    DWORD type = 0, size = 0;
    if (RegQueryValueExW(key, name.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
        type != REG_SZ)
        return {};
    // One unit more than the value's size, because the registry may hold a string without its
    // terminating null. A value of 10 bytes gets 6 units, and the last stays null.
    std::wstring text(size / sizeof(wchar_t) + 1, L'\0');
    size = DWORD(text.size() * sizeof(wchar_t));
    if (RegQueryValueExW(key, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(text.data()),
                         &size) != ERROR_SUCCESS)
        return {};
    // Cuts at the first null, whether it was stored or is the spare one.
    text.resize(wcsnlen(text.c_str(), text.size()));
    return text;
}

// Windows' file names differ in case alone only in their letters' case.
bool samefile(const std::string& a, const std::string& b) {
    // An ordinal comparison does not depend on the user's language. The -1 lengths mean strings
    // that end with a null.
    return CompareStringOrdinal(widen(a).c_str(), -1, widen(b).c_str(), -1, TRUE) == CSTR_EQUAL;
}

} // namespace

registryrecentfiles::registryrecentfiles(std::wstring key) : key(std::move(key)) {}

std::vector<std::string> registryrecentfiles::list() const {
    std::vector<std::string> names;
    const HKEY k = openkey(key, false);
    if (!k) return names;
    // Reads every slot, so a missing or empty value leaves no gap and does not hide those after
    // it.
    for (std::size_t i = 0; i < keep; ++i) {
        const std::optional<std::wstring> name = readtext(k, filevalue(i));
        if (!name || name->empty()) continue;
        const std::string utf8 = narrow(*name);
        // Of names that differ only in case, the first is kept, which is the newest.
        if (std::none_of(names.begin(), names.end(),
                         [&](const std::string& n) { return samefile(n, utf8); }))
            names.push_back(utf8);
    }
    RegCloseKey(k);
    return names;
}

// Reads the stored list, takes out the path if it is there, and puts it in front. Adding a file
// again therefore moves it up and takes over the new spelling.
void registryrecentfiles::add(const std::string& path) const {
    std::vector<std::string> names = list();
    std::erase_if(names, [&](const std::string& n) { return samefile(n, path); });
    names.insert(names.begin(), path);
    if (names.size() > keep) names.resize(keep);
    if (const HKEY k = openkey(key, true)) {
        // Goes through all the slots, not just the names: with three names, File1 to File3 are
        // written and the rest deleted, so no old entry is left behind them.
        for (std::size_t i = 0; i < keep; ++i) {
            if (i < names.size()) {
                const std::wstring name = widen(names[i]);
                // The size is in bytes and includes the terminating null, as REG_SZ asks.
                RegSetValueExW(k, filevalue(i).c_str(), 0, REG_SZ,
                               reinterpret_cast<const BYTE*>(name.c_str()),
                               DWORD((name.size() + 1) * sizeof(wchar_t)));
            } else {
                RegDeleteValueW(k, filevalue(i).c_str());
            }
        }
        RegCloseKey(k);
    }
    // Done even when the key could not be opened, as the two lists are independent.
    SHAddToRecentDocs(SHARD_PATHW, widen(path).c_str());
}

namespace {
const wchar_t* placementvalue = L"WindowPlacement";
}

std::optional<WINDOWPLACEMENT> readplacement(const std::wstring& key) {
    const HKEY k = openkey(key, false);
    if (!k) return {};
    WINDOWPLACEMENT placement{};
    DWORD type = 0, size = sizeof placement;
    const LSTATUS status = RegQueryValueExW(k, placementvalue, nullptr, &type,
                                            reinterpret_cast<BYTE*>(&placement), &size);
    RegCloseKey(k);
    // Only a value of exactly this structure's size is accepted. A longer one already fails the
    // query, a shorter one fails the size test, and the length field must agree as well.
    if (status != ERROR_SUCCESS || type != REG_BINARY || size != sizeof placement ||
        placement.length != sizeof placement)
        return {};
    return placement;
}

// The structure is stored as it is, so the caller must have set its length field; readplacement
// refuses it otherwise.
void writeplacement(const std::wstring& key, const WINDOWPLACEMENT& placement) {
    if (const HKEY k = openkey(key, true)) {
        RegSetValueExW(k, placementvalue, 0, REG_BINARY, reinterpret_cast<const BYTE*>(&placement),
                       sizeof placement);
        RegCloseKey(k);
    }
}

} // namespace kanokpad::win32
