// The one wording of a file's failure.
#include "text/fileerror.h"
#include <cstring>

namespace kanokpad {

namespace {

// Builds the text that what() returns: the errno constructor gets the system's words for its
// number and delegates to the other, which hands the finished message to std::runtime_error.
std::string message(std::string_view doing, std::string_view path, std::string_view reason,
                    std::string_view kind) {
    std::string text = "Cannot ";
    text.append(doing).append(" ").append(kind).append(" \"").append(path).append("\". ");
    return text.append(reason);
}

} // namespace

EFileError::EFileError(std::string_view doing, std::string_view path, std::string_view reason,
                       std::string_view kind)
    : std::runtime_error(message(doing, path, reason, kind)) {}

// kind keeps its default here, so an errno failure speaks of a file.
EFileError::EFileError(std::string_view doing, std::string_view path, int err)
    : EFileError(doing, path, std::strerror(err)) {}

} // namespace kanokpad
