// File names on POSIX systems: bytes, separated by '/'. Symbolic links stay as named.
#include "platform/paths.h"
#include <filesystem>
#include <system_error>

namespace kanokpad {

std::string fullpath(const std::string& name) {
    std::error_code error;
    const std::filesystem::path full = std::filesystem::absolute(name, error);
    return error ? name : full.string();
}

std::string leafname(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}

} // namespace kanokpad
