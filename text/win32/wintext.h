// Text at the edge of the Windows API: the program's strings are UTF-8 (file names) or
// TIS-620 bytes, the API's are UTF-16.
#pragma once
#include <string>
#include <string_view>

namespace kanokpad::win32 {

std::wstring widen(std::string_view utf8);
std::string narrow(std::wstring_view utf16);

// The system's text for an error code from GetLastError, without its closing line break.
std::string errortext(unsigned long code);

} // namespace kanokpad::win32
