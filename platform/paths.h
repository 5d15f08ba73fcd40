// File names as the program holds them (the system's bytes: UTF-8 on Windows), taken apart
// and made whole the system's way.
#pragma once
#include <string>

namespace kanokpad {

// The full path of name, as an open dialog returns one; name itself when it has none.
std::string fullpath(const std::string& name);
// The last part of a path: the file's own name.
std::string leafname(const std::string& path);

} // namespace kanokpad
