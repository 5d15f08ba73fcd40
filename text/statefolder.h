// The folder where the program keeps what must outlive it: recovery journals and the backups
// of files saved in place.
#pragma once
#include <string>

namespace kanokpad {

// $XDG_STATE_HOME/kanokpad, or ~/.local/state/kanokpad without it; made (mode 0700) when it is
// missing. Raises EFileError when it cannot be made, or when what is there is a symbolic link
// or a folder of another user: files planted there must never be followed.
std::string statefolder();

} // namespace kanokpad
