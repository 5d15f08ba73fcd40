// Reading a file one buffer at a time.
#include "text/readfile.h"
#include "text/fileerror.h"
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace kanokpad {

namespace {

// Large enough that the calls cost nothing next to the work on the bytes.
constexpr std::size_t kReadChunk = 256 * 1024;
// The kernel copies into a buffer that starts on a page three times as fast as into malloc's
// usual 16-byte offset (18 ms against 57 for 100 MB here): the copy was a quarter of opening.
constexpr std::size_t kChunkAlign = 4096;

class fdcloser {
  public:
    explicit fdcloser(int fd) : fd(fd) {}
    ~fdcloser() { ::close(fd); }
    fdcloser(const fdcloser&) = delete;
    fdcloser& operator=(const fdcloser&) = delete;

  private:
    int fd;
};

} // namespace

void readfile(const std::string& path, const std::function<bool(std::string_view bytes)>& take) {
    // Opening a FIFO waits for a writer unless it does not block; the reads then block again,
    // so that a pipe with a writer is read to its end.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) throw EFileError("open", path, errno);
    fdcloser closer(fd);
    struct stat st;
    if (::fstat(fd, &st) != 0 || ::fcntl(fd, F_SETFL, 0) != 0)
        throw EFileError("read", path, errno);
    // Files of the kernel's own (as under /proc) show a size of 0 and are read to their end.
    const bool sized = S_ISREG(st.st_mode) && st.st_size > 0;
    auto left = static_cast<std::uint64_t>(st.st_size);
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
    std::unique_ptr<char, decltype(&std::free)> chunk(
        static_cast<char*>(std::aligned_alloc(kChunkAlign, kReadChunk)), &std::free);
    if (!chunk) throw std::bad_alloc();
    while (!sized || left > 0) {
        const std::size_t want =
            sized ? std::size_t(std::min<std::uint64_t>(left, kReadChunk)) : kReadChunk;
        ssize_t got = ::read(fd, chunk.get(), want);
        if (got < 0) {
            if (errno == EINTR) continue;
            throw EFileError("read", path, errno);
        }
        left -= std::min<std::uint64_t>(left, std::uint64_t(got));
        if (got == 0 || !take(std::string_view(chunk.get(), std::size_t(got)))) return;
    }
}

} // namespace kanokpad
