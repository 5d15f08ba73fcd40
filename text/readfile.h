// Reading a file from its start, one buffer at a time, so that a large file is never held
// twice in memory.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace kanokpad {

// A file opened once and read from its start as often as asked: every reading sees the file
// that was opened, even when another is put in its place (renamed over it) meanwhile.
class TOpenFile {
  public:
    // Raises EFileError with the system's error text and the file name.
    explicit TOpenFile(const std::string& path);
    ~TOpenFile();
    TOpenFile(const TOpenFile&) = delete;
    TOpenFile& operator=(const TOpenFile&) = delete;

    const std::string& path() const { return name; }
    // Its size when it was opened; 0 for one without a size (a pipe, the kernel's own files).
    std::uint64_t size() const { return length; }

    // Hands the bytes to take in order, in pieces of up to 256 KB, until the file ends or take
    // returns false. Raises EFileError. A file is read as long as it was when it was opened,
    // so one that keeps growing meanwhile still ends; a FIFO that no one writes to reads as
    // empty rather than waiting for a writer. A pipe, which gives its bytes only once, hands
    // first what earlier readings took from it.
    void read(const std::function<bool(std::string_view bytes)>& take);

  private:
    // Up to n bytes from offset at on (or the pipe's next ones); 0 at the end.
    std::size_t readat(std::uint64_t at, char* into, std::size_t n);

    std::string name;
    std::intptr_t handle = -1;
    bool seekable = false;
    std::uint64_t length = 0;
    std::string replay; // what a pipe has given so far
};

// The bytes of the file at path, as TOpenFile::read hands them.
void readfile(const std::string& path, const std::function<bool(std::string_view bytes)>& take);

} // namespace kanokpad
