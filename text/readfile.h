// Reading a file from its start, one buffer at a time, so that a large file is never held
// twice in memory.
#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace kanokpad {

// Hands the file's bytes to take in order, in pieces of up to 256 KB, until the file ends or
// take returns false. Raises EFileError with the system's error text and the file name.
// A file is read as long as it was when it was opened, so one that keeps growing meanwhile
// still ends; a FIFO that no one writes to reads as empty rather than waiting for a writer.
void readfile(const std::string& path, const std::function<bool(std::string_view bytes)>& take);

} // namespace kanokpad
