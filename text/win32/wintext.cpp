// UTF-8 and UTF-16 through the system's own conversions.
#include "text/win32/wintext.h"
#include "text/encoding.h"
#include <windows.h>

namespace kanokpad::win32 {

std::wstring widen(std::string_view utf8) {
    if (utf8.empty()) return {};
    const int n = static_cast<int>(utf8.size());
    // The first call, given no buffer, only returns the length needed; the second fills it.
    // Because n is passed explicitly, no terminating null is counted.
    std::wstring out(std::size_t(MultiByteToWideChar(CP_UTF8, 0, utf8.data(), n, nullptr, 0)),
                     L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), n, out.data(), int(out.size()));
    return out;
}

std::string narrow(std::wstring_view utf16) {
    if (utf16.empty()) return {};
    const int n = static_cast<int>(utf16.size());
    std::string out(
        std::size_t(WideCharToMultiByte(CP_UTF8, 0, utf16.data(), n, nullptr, 0, nullptr, nullptr)),
        '\0');
    // With flags 0 an unpaired surrogate does not fail but becomes U+FFFD, so such a name does not
    // convert back to itself.
    WideCharToMultiByte(CP_UTF8, 0, utf16.data(), n, out.data(), int(out.size()), nullptr, nullptr);
    return out;
}

std::wstring tis620text(std::string_view bytes) {
    std::wstring out;
    out.reserve(bytes.size());
    for (unsigned char b : bytes) {
        const char32_t c = cp874char(b);
        // A result of 0 means no character, except for byte 0, which stands for itself.
        out.push_back(c != 0 || b == 0 ? wchar_t(c) : wchar_t(0xFFFD));
    }
    return out;
}

std::wstring displaytext(std::string_view bytes) {
    const int n = static_cast<int>(bytes.size());
    // The strict flag makes one malformed sequence return 0, so the whole text is then read as
    // TIS-620: a lone A1 gives U+0E01. Empty input would also return 0, hence the test of n first.
    if (n == 0 || MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes.data(), n, nullptr, 0))
        return widen(bytes);
    return tis620text(bytes);
}

std::string errortext(unsigned long code) {
    wchar_t* text = nullptr;
    // The system allocates the buffer and stores its address in text, hence the cast. Inserts such
    // as %1 stay as they are, since no arguments are passed.
    const DWORD n = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                       FORMAT_MESSAGE_IGNORE_INSERTS,
                                   nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    if (n == 0) return "Error " + std::to_string(code) + ".";
    std::wstring_view message(text, n);
    while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r'))
        message.remove_suffix(1);
    // message points into the system's buffer, so it must be copied before LocalFree.
    std::string out = narrow(message);
    LocalFree(text);
    return out;
}

} // namespace kanokpad::win32
