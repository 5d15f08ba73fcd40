// The failure of a file that leaves the engine. Editing never fails.
#pragma once
#include <stdexcept>
#include <string>
#include <string_view>

namespace kanokpad {

// A file could not be opened, read, created or written. what() names the file and says why:
// Cannot read file "NAME". REASON
class EFileError : public std::runtime_error {
  public:
    // doing is the verb ("open", "read", "create", "write"); kind is "file" or "folder".
    EFileError(std::string_view doing, std::string_view path, std::string_view reason,
               std::string_view kind = "file");
    // The reason being the system's text for errno value err.
    EFileError(std::string_view doing, std::string_view path, int err);
};

} // namespace kanokpad
