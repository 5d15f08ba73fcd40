// Opening and reading a file through the POSIX calls.
#include "text/fileerror.h"
#include "text/readfile.h"
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kanokpad {

TOpenFile::TOpenFile(const std::string& path) : name(path) {
    // Opening a FIFO waits for a writer unless it does not block; the reads then block again,
    // so that a pipe with a writer is read to its end.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) throw EFileError("open", path, errno);
    handle = fd;
    struct stat st;
    if (::fstat(fd, &st) != 0 || ::fcntl(fd, F_SETFL, 0) != 0) {
        const int err = errno;
        ::close(fd);
        throw EFileError("read", path, err);
    }
    // Files of the kernel's own (as under /proc) show a size of 0 and are read to their end.
    if (S_ISREG(st.st_mode)) length = std::uint64_t(st.st_size);
    seekable = ::lseek(fd, 0, SEEK_CUR) != -1;
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
}

TOpenFile::~TOpenFile() {
    ::close(int(handle));
}

std::size_t TOpenFile::readat(std::uint64_t at, char* into, std::size_t n) {
    for (;;) {
        const ssize_t got =
            seekable ? ::pread(int(handle), into, n, off_t(at)) : ::read(int(handle), into, n);
        if (got >= 0) return std::size_t(got);
        if (errno != EINTR) throw EFileError("read", name, errno);
    }
}

} // namespace kanokpad
