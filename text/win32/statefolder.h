// The state folder under a base folder of the caller's choice, for tests that must not touch
// the user's own.
#pragma once
#include <string>

namespace kanokpad::win32 {

// base\KANOKPAD, made when missing, with the checks of statefolder().
std::string statefolderin(const std::wstring& base);

} // namespace kanokpad::win32
