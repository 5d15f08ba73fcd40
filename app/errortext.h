// The text that the error box shows for a failure of a command.
#pragma once
#include <string>

namespace kanokpad {

// Inside a catch block: the text the error box shows for the exception being handled. File
// and printer errors carry their own text; running out of memory is "Out of memory".
std::string currenterror();

} // namespace kanokpad
