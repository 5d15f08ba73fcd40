// The second and later files of the command line, each in a program of its own (Windows).
#include "app/commandline.h"
#include "text/win32/wintext.h"
#include <windows.h>

namespace kanokpad {

namespace {
// One argument as the C runtime splits a command line: quoted, its backslashes before a quote
// doubled.
std::wstring quoted(const std::wstring& arg) {
    std::wstring out = L"\"";
    std::size_t slashes = 0;
    for (wchar_t c : arg) {
        if (c == L'\\') {
            ++slashes;
            continue;
        }
        out.append(c == L'"' ? slashes * 2 + 1 : slashes, L'\\');
        slashes = 0;
        out += c;
    }
    out.append(slashes * 2, L'\\');
    return out + L"\"";
}
} // namespace

void openelsewhere(const char*, const std::vector<std::string>& files) {
    std::wstring program(MAX_PATH, L'\0');
    program.resize(GetModuleFileNameW(nullptr, program.data(), DWORD(program.size())));
    for (std::size_t i = 1; i < files.size(); ++i) {
        std::wstring line = quoted(program) + L" -- " + quoted(win32::widen(files[i]));
        STARTUPINFOW start{};
        start.cb = sizeof start;
        PROCESS_INFORMATION made{};
        if (CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                           nullptr, &start, &made)) {
            CloseHandle(made.hThread);
            CloseHandle(made.hProcess);
        } else {
            const std::wstring text = L"Cannot open a window for " + win32::widen(files[i]);
            MessageBoxW(nullptr, text.c_str(), L"KANOKPAD", MB_OK | MB_ICONERROR);
        }
    }
}

} // namespace kanokpad
