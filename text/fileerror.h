// The failures that leave the engine: files and the printer. Editing never fails.
#pragma once
#include <stdexcept>
#include <string>

namespace kanokpad {

// A file could not be opened, read, created or written; what() is the system's error text
// with the file name.
class EFileError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class EPrinterError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

} // namespace kanokpad
