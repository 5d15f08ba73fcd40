// The temporary-file-and-rename way of saving, and the seam that lets tests break it.
#include "text/savefile.h"
#include "text/fileerror.h"
#include "text/statefolder.h"
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <utility>

namespace kanokpad {

using savefile_faults::injected;

namespace {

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
            if (n < 0) throw EFileError("write", path, errno);
            if (static_cast<std::size_t>(n) < target.size()) {
                target.resize(static_cast<std::size_t>(n));
                break;
            }
            target.resize(target.size() * 2); // the link changed under us
        }
        real = target.starts_with('/') ? target : dirof(real) + "/" + target;
    }
    throw EFileError("write", path, ELOOP);
}

mode_t newfilemode() {
    mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// A device node, a FIFO or a socket would be replaced by a regular file on rename (run as
// root, /dev/full once became a PDF), and a folder cannot be: only regular files are saved.
void refuseunlessregular(const std::string& real, const std::string& shown) {
    struct stat st;
    if (::stat(real.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
        throw EFileError("write", shown, "It is not a regular file.");
}

std::string basename(const std::string& path) {
    auto slash = path.rfind('/');
    // Kept within NAME_MAX with the prefixes and suffixes added.
    return (slash == std::string::npos ? path : path.substr(slash + 1)).substr(0, 200);
}

// Extended attributes, ACLs among them (they are the system.posix_acl_* attributes), from one
// open file to another; false when one of them cannot be given.
bool copyxattrs(int from, int to) {
    ssize_t size = ::flistxattr(from, nullptr, 0);
    if (size < 0) return errno == ENOTSUP; // a file system without them has none to lose
    std::string names(std::size_t(size), '\0');
    size = ::flistxattr(from, names.data(), names.size());
    if (size < 0) return false;
    names.resize(std::size_t(size));
    for (std::size_t at = 0; at < names.size(); at = names.find('\0', at) + 1) {
        const char* name = names.c_str() + at;
        ssize_t n = ::fgetxattr(from, name, nullptr, 0);
        if (n < 0) return false;
        std::string value(std::size_t(n), '\0');
        n = ::fgetxattr(from, name, value.data(), value.size());
        if (n < 0 || ::fsetxattr(to, name, value.data(), std::size_t(n), 0) != 0) return false;
    }
    return true;
}

// Owner and group first, since chown clears the set-id bits, then the permission bits, then
// the attributes. False when any of them cannot be given to the new file: a user may write
// someone else's file, but not give a file away to its owner.
bool copymetadata(const std::string& real, const struct stat& st, int fd) {
    if ((st.st_uid != ::geteuid() || st.st_gid != ::getegid()) &&
        ::fchown(fd, st.st_uid, st.st_gid) != 0)
        return false;
    if (::fchmod(fd, st.st_mode & 07777) != 0) return false;
    int old = ::open(real.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (old < 0) return false;
    const bool copied = copyxattrs(old, fd);
    ::close(old);
    return copied;
}

bool writeall(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(std::size_t(n));
    }
    return true;
}

// Copies what from holds, from its start, to the start of to, and cuts to there.
bool copybytes(int from, int to) {
    if (::lseek(from, 0, SEEK_SET) != 0 || ::lseek(to, 0, SEEK_SET) != 0) return false;
    std::string buf(256 * 1024, '\0');
    off_t total = 0;
    for (;;) {
        ssize_t n = ::read(from, buf.data(), buf.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) break;
        if (!writeall(to, std::string_view(buf.data(), std::size_t(n)))) return false;
        total += n;
    }
    return ::ftruncate(to, total) == 0 && ::fsync(to) == 0;
}

} // namespace

savestream::savestream(const std::string& path) : shown(path), real(followlinks(path)) {
    refuseunlessregular(real, shown);
    // Renaming over a file needs only the folder's permission; without this, a file the user
    // may not write would be replaced, and taken over, all the same.
    struct stat st;
    const bool exists = ::stat(real.c_str(), &st) == 0;
    if (exists && ::access(real.c_str(), W_OK) != 0) throw EFileError("write", path, errno);
    // A rename would split a hard link: the other names would keep the old text.
    if (exists && st.st_nlink > 1) {
        begininplace();
        return;
    }
    temp = dirof(real) + "/." + basename(real) + ".XXXXXX";
    fd = ::mkstemp(temp.data());
    if (fd < 0) {
        // A folder that takes no new files still lets its writable files be written.
        if (exists && errno == EACCES) {
            temp.clear();
            begininplace();
            return;
        }
        throw EFileError("create", shown, errno);
    }
    if (exists ? copymetadata(real, st, fd) : ::fchmod(fd, newfilemode()) == 0) return;
    int err = errno;
    ::close(fd);
    fd = -1;
    ::unlink(temp.c_str());
    temp.clear();
    if (!exists) throw EFileError("write", shown, err);
    begininplace();
}

// The old bytes go to a backup first, beside the file or, when its folder takes no new files,
// in the state folder; the file is then written over where it is.
void savestream::begininplace() {
    inplace = true;
    int old = ::open(real.c_str(), O_RDONLY | O_CLOEXEC);
    if (old < 0) throw EFileError("write", shown, errno);
    backup = dirof(real) + "/." + basename(real) + ".XXXXXX~";
    int copy = ::mkstemps(backup.data(), 1);
    if (copy < 0) {
        try {
            backup = statefolder() + "/backup-" + basename(real) + ".XXXXXX";
            copy = ::mkstemp(backup.data());
        } catch (const EFileError&) {
            errno = EACCES;
        }
    }
    int err = errno;
    const bool copied = copy >= 0 && copybytes(old, copy);
    if (copy >= 0 && !copied) err = errno;
    ::close(old);
    if (copy >= 0) ::close(copy);
    if (copied) fd = ::open(real.c_str(), O_WRONLY | O_CLOEXEC);
    if (!copied || fd < 0) {
        if (copied) err = errno;
        if (copy >= 0) ::unlink(backup.c_str());
        throw EFileError("write", shown, err);
    }
}

// The backup's bytes back into the file; the backup is kept when that fails too.
void savestream::restore() {
    int copy = ::open(backup.c_str(), O_RDONLY | O_CLOEXEC);
    if (copy < 0) return;
    int target = fd >= 0 ? fd : ::open(real.c_str(), O_WRONLY | O_CLOEXEC);
    const bool restored = target >= 0 && copybytes(copy, target);
    ::close(copy);
    if (target >= 0 && target != fd) ::close(target);
    if (restored) ::unlink(backup.c_str());
}

savestream::savestream(int fd, std::string shown) : shown(std::move(shown)), fd(fd), owned(false) {}

savestream::~savestream() {
    if (!owned) return;
    if (inplace && !committed) restore();
    if (fd >= 0) ::close(fd);
    if (!inplace && !committed) ::unlink(temp.c_str());
}

void savestream::write(std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = injected("write", count) ? -1 : ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            throw EFileError("write", shown, errno);
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
        count += n;
    }
}

void savestream::commit() {
    if (!owned) {
        // A pipe or a terminal cannot be synced, and need not be.
        if (::fsync(fd) != 0 && errno != EINVAL && errno != EROFS)
            throw EFileError("write", shown, errno);
        return;
    }
    if (inplace) {
        if (::ftruncate(fd, count) != 0 || injected("fsync", count) || ::fsync(fd) != 0)
            throw EFileError("write", shown, errno);
        committed = true; // done: the destructor keeps the new bytes
        ::unlink(backup.c_str());
        return;
    }
    if (injected("fsync", count) || ::fsync(fd) != 0) throw EFileError("write", shown, errno);
    int closing = fd;
    fd = -1;
    if (injected("close", count)) {
        int err = errno;
        ::close(closing);
        throw EFileError("write", shown, err);
    }
    if (::close(closing) != 0) throw EFileError("write", shown, errno);
    if (injected("rename", count) || ::rename(temp.c_str(), real.c_str()) != 0)
        throw EFileError("write", shown, errno);
    committed = true;
    // Makes the rename itself durable; the data is safe either way, so errors are moot.
    int dir = ::open(dirof(real).c_str(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

} // namespace kanokpad
