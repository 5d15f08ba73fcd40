// Writing a file so that a failure never destroys the old one: the new bytes go to a
// temporary file beside it, which replaces it only once it is complete and on disk.
#pragma once
#include <cerrno>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace kanokpad {

// Hands bytes to the file being written, in order; may be called any number of times.
using TSaveWrite = std::function<void(std::string_view bytes)>;

// A file written bit by bit, over a longer time if need be (a print job): the temporary file
// is made at once, and replaces path on commit. Destroyed uncommitted, it is removed and path
// is left as it was. Every failure raises EFileError as savefile does.
class savestream {
  public:
    explicit savestream(const std::string& path);
    // Writes straight to a descriptor that stays open, such as the standard output, which has
    // no old contents to keep; shown names it in errors.
    savestream(int fd, std::string shown);
    ~savestream();
    savestream(const savestream&) = delete;
    savestream& operator=(const savestream&) = delete;

    void write(std::string_view bytes);
    std::int64_t written() const { return count; }
    void commit();

  private:
    std::string shown, real, temp;
    int fd = -1;
    bool committed = false;
    bool owned = true;    // fd is a file of ours, not a descriptor we were given
    bool inplace = false; // fd is the file itself; its old bytes are in backup
    std::string backup;
    void begininplace();
    void restore();
    std::int64_t count = 0;
};

// Calls produce with a TSaveWrite and makes what it wrote the new contents of path. The old
// file keeps its permission bits, owner, group, ACLs and extended attributes (a new one gets
// 0666 less the umask); when path is a symbolic link, the file it leads to is replaced and the
// link is kept. Only a regular file is written. A file with several hard links, or one whose
// owner, group or attributes a new file cannot be given, or whose folder takes no new files,
// is written in place instead, its old bytes kept in a backup until the new ones are on disk.
// Raises EFileError, with the system's error text, and then the old file is as it was and no
// temporary file or backup is left; an exception from produce is passed on after the same
// cleanup.
inline void savefile(const std::string& path,
                     const std::function<void(const TSaveWrite&)>& produce) {
    savestream file(path);
    produce([&file](std::string_view bytes) { file.write(bytes); });
    file.commit();
}

inline void savefile(const std::string& path, std::string_view contents) {
    savefile(path, [contents](const TSaveWrite& write) { write(contents); });
}

namespace savefile_faults {
// For tests: when set, called before each system call on the temporary file, with the step
// ("write", "fsync", "close", "rename") and the bytes written so far; a non-zero result is an
// errno value that the call then fails with, as a full disk or a broken device would.
inline std::function<int(std::string_view step, std::int64_t written)> inject;

// Called by the implementations before each step: true when a test makes it fail, with errno
// set as that call would set it.
inline bool injected(std::string_view step, std::int64_t written) {
    if (!inject) return false;
    int err = inject(step, written);
    if (err == 0) return false;
    errno = err;
    return true;
}
} // namespace savefile_faults

} // namespace kanokpad
