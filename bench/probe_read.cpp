// Reads the file named on the command line into one buffer of its size and prints how many
// bytes came: the least a program that holds a file's text must do to load it, timed as a
// whole process beside the editor's own load. The buffer asks for huge pages, as the
// editor's heap does while it loads a large text.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FILE\n", argv[0]);
        return 2;
    }
    const int fd = ::open(argv[1], O_RDONLY);
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0) {
        std::fprintf(stderr, "%s: %s\n", argv[1], std::strerror(errno));
        return 1;
    }
    const auto size = static_cast<std::size_t>(st.st_size);
    void* mem =
        size ? ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0)
             : nullptr;
    if (mem == MAP_FAILED) {
        std::fprintf(stderr, "%s\n", std::strerror(errno));
        return 1;
    }
    if (size) ::madvise(mem, size, MADV_HUGEPAGE);
    auto* buf = static_cast<char*>(mem);
    std::size_t got = 0;
    while (got < size) {
        const ssize_t n = ::read(fd, buf + got, size - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            std::fprintf(stderr, "%s: %s\n", argv[1], std::strerror(errno));
            return 1;
        }
        if (n == 0) break;
        got += std::size_t(n);
    }
    // Every page of the buffer is written by the read; one byte of each is read back, so
    // that nothing of the work can be left out.
    unsigned sum = 0;
    for (std::size_t at = 0; at < got; at += 4096) sum += static_cast<unsigned char>(buf[at]);
    std::printf("%zu %u\n", got, sum);
    return 0;
}
