// A file of the tests' own, removed again when it goes out of scope. It lies in $TMPDIR, or
// else in /dev/shm where there is one: on a tmpfs, saving costs no disk flush.
#pragma once
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <unistd.h>

namespace kanokpad::testing {

class scratchfile {
  public:
    scratchfile() {
        const char* dir = std::getenv("TMPDIR");
        std::string folder = dir && *dir                       ? dir
                             : ::access("/dev/shm", W_OK) == 0 ? "/dev/shm"
                                                               : "/tmp";
        std::string name = folder + "/kanokpad-scratch.XXXXXX";
        int fd = ::mkstemp(name.data());
        if (fd >= 0) ::close(fd);
        path = name;
    }
    ~scratchfile() { std::remove(path.c_str()); }
    scratchfile(const scratchfile&) = delete;
    scratchfile& operator=(const scratchfile&) = delete;

    void write(std::string_view bytes) const {
        std::ofstream(path, std::ios::binary | std::ios::trunc)
            .write(bytes.data(), std::streamsize(bytes.size()));
    }
    std::string read() const {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    std::string path;
};

} // namespace kanokpad::testing
