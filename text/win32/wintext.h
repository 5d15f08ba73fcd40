// Text at the edge of the Windows API: the program's strings are UTF-8 (file names) or
// TIS-620 bytes, the API's are UTF-16.
#pragma once
#include <string>
#include <string_view>

namespace kanokpad::win32 {

std::wstring widen(std::string_view utf8);
std::string narrow(std::wstring_view utf16);
// TIS-620 bytes as Unicode; a byte that has no character becomes U+FFFD.
std::wstring tis620text(std::string_view bytes);
// Text for the user to read from bytes that are UTF-8, or TIS-620 where they are not (a file
// name that came from a TIS-620 document).
std::wstring displaytext(std::string_view bytes);

// The system's text for an error code from GetLastError, without its closing line break.
std::string errortext(unsigned long code);

} // namespace kanokpad::win32
