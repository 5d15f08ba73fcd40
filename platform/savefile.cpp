// The temporary-file-and-rename way of saving, and the seam that lets tests break it.
#include "platform/savefile.h"
#include "platform/errors.h"
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace kanokpad {

namespace savefile_faults {
std::function<int(std::string_view step, std::int64_t written)> inject;
} // namespace savefile_faults

namespace {

[[noreturn]] void fail(const char* what, const std::string& path, int err) {
    throw EFileError(std::string("Cannot ") + what + " file \"" + path + "\". " +
                     std::strerror(err));
}

// Lets a test make the next system call fail; sets errno as that call would.
bool injected(std::string_view step, std::int64_t written) {
    if (!savefile_faults::inject) return false;
    int err = savefile_faults::inject(step, written);
    if (err == 0) return false;
    errno = err;
    return true;
}

std::string dirof(const std::string& path) {
    auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// Follows symbolic links by hand rather than with realpath, so that a link to a file that
// does not exist yet still leads to the place where it is to be created.
std::string followlinks(const std::string& path) {
    std::string real = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st;
        if (::lstat(real.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return real;
        std::string target(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 256), '\0');
        for (;;) {
            ssize_t n = ::readlink(real.c_str(), target.data(), target.size());
            if (n < 0) fail("write", path, errno);
            if (static_cast<std::size_t>(n) < target.size()) {
                target.resize(static_cast<std::size_t>(n));
                break;
            }
            target.resize(target.size() * 2); // the link changed under us
        }
        real = target.starts_with('/') ? target : dirof(real) + "/" + target;
    }
    fail("write", path, ELOOP);
}

mode_t newfilemode() {
    mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

mode_t filemode(const std::string& real, int fd) {
    struct stat st;
    if (::stat(real.c_str(), &st) != 0) return newfilemode();
    // Best effort only: someone else's file can be saved by a user allowed to write it, but
    // not given away to its owner. Before chmod, since chown clears set-id bits.
    if (st.st_uid != ::geteuid() || st.st_gid != ::getegid()) {
        int ignored = ::fchown(fd, st.st_uid, st.st_gid);
        (void)ignored;
    }
    return st.st_mode & 07777;
}

// A device node, a FIFO or a socket would be replaced by a regular file on rename (run as
// root, /dev/full once became a PDF), and a folder cannot be: only regular files are saved.
void refuseunlessregular(const std::string& real, const std::string& shown) {
    struct stat st;
    if (::stat(real.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
        throw EFileError("Cannot write file \"" + shown + "\". It is not a regular file.");
}

} // namespace

savestream::savestream(const std::string& path) : shown(path), real(followlinks(path)) {
    refuseunlessregular(real, shown);
    // Renaming over a file needs only the folder's permission; without this, a file the user
    // may not write would be replaced, and taken over, all the same.
    if (::access(real.c_str(), F_OK) == 0 && ::access(real.c_str(), W_OK) != 0)
        fail("write", path, errno);
    auto slash = real.rfind('/');
    std::string base = slash == std::string::npos ? real : real.substr(slash + 1);
    // Keeps the name within NAME_MAX with the suffix added.
    temp = dirof(real) + "/." + base.substr(0, 200) + ".XXXXXX";
    fd = ::mkstemp(temp.data());
    if (fd < 0) fail("create", shown, errno);
    if (::fchmod(fd, filemode(real, fd)) != 0) {
        int err = errno;
        ::close(fd);
        ::unlink(temp.c_str());
        fail("write", shown, err);
    }
}

savestream::savestream(int fd, std::string shown) : shown(std::move(shown)), fd(fd), owned(false) {}

savestream::~savestream() {
    if (!owned) return;
    if (fd >= 0) ::close(fd);
    if (!renamed) ::unlink(temp.c_str());
}

void savestream::write(std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = injected("write", count) ? -1 : ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            fail("write", shown, errno);
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
        count += n;
    }
}

void savestream::commit() {
    if (!owned) {
        // A pipe or a terminal cannot be synced, and need not be.
        if (::fsync(fd) != 0 && errno != EINVAL && errno != EROFS) fail("write", shown, errno);
        return;
    }
    if (injected("fsync", count) || ::fsync(fd) != 0) fail("write", shown, errno);
    int closing = fd;
    fd = -1;
    if (injected("close", count)) {
        int err = errno;
        ::close(closing);
        fail("write", shown, err);
    }
    if (::close(closing) != 0) fail("write", shown, errno);
    if (injected("rename", count) || ::rename(temp.c_str(), real.c_str()) != 0)
        fail("write", shown, errno);
    renamed = true;
    // Makes the rename itself durable; the data is safe either way, so errors are moot.
    int dir = ::open(dirof(real).c_str(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

void savefile(const std::string& path, const std::function<void(const TSaveWrite&)>& produce) {
    savestream file(path);
    produce([&file](std::string_view bytes) { file.write(bytes); });
    file.commit();
}

void savefile(const std::string& path, std::string_view contents) {
    savefile(path, [contents](const TSaveWrite& write) { write(contents); });
}

} // namespace kanokpad
