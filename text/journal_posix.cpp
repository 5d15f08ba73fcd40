// The recovery journal's files on POSIX systems: made private, locked with flock, synced.
#include "text/fileerror.h"
#include "text/journal.h"
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kanokpad {

namespace {

// Keeps journals as locked files. rebase writes a base to a temporary file and renames it into
// place, and append adds records through the descriptor that rebase left open. The flock on that
// descriptor lasts until it is closed, which is how orphanjournals, going through the folder,
// passes over journals still in use. It hands on the others with their locks held, to be read or
// removed.
void writeall(int fd, std::string_view bytes, const std::string& path) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw EFileError("write", path, errno);
        // write may take fewer bytes than it was given; the loop goes on with the rest.
        bytes.remove_prefix(std::size_t(n));
    }
}

} // namespace

journalfile::journalfile(std::string folder) : folder(std::move(folder)) {}

journalfile::~journalfile() {
    if (handle >= 0) ::close(int(handle));
}

void journalfile::rebase(std::string_view base) {
    std::string temp = folder + "/.journal-XXXXXX";
    int out = ::mkstemp(temp.data());
    if (out < 0) throw EFileError("write", temp, errno);
    try {
        ::flock(out, LOCK_EX | LOCK_NB); // new: no one else holds it
        writeall(out, base, temp);
        // The first rebase turns .journal-Ab12Cd into journal-Ab12Cd, and later ones keep that
        // name. The temporary name's leading dot keeps it out of orphanjournals' prefix test.
        const std::string final =
            name.empty() ? folder + "/journal-" + temp.substr(temp.size() - 6) : name;
        // The data is synced before the rename; otherwise a crash could leave the journal's name
        // on a file whose bytes never reached the disk.
        if (::fdatasync(out) != 0 || ::rename(temp.c_str(), final.c_str()) != 0)
            throw EFileError("write", temp, errno);
        name = final;
    } catch (...) {
        ::close(out);
        ::unlink(temp.c_str());
        throw;
    }
    // The old file is let go only now, so a rebase that fails leaves the former journal open and
    // locked.
    if (handle >= 0) ::close(int(handle));
    handle = out;
    // Gives the size and leaves the offset at the end, where append writes.
    bytes = ::lseek(out, 0, SEEK_END);
    // Syncing the folder makes the rename itself last through a crash.
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

void journalfile::append(std::string_view records) {
    writeall(int(handle), records, name);
    if (::fdatasync(int(handle)) != 0) throw EFileError("write", name, errno);
    bytes += std::int64_t(records.size());
}

void journalfile::remove() {
    if (handle < 0) return;
    ::unlink(name.c_str());
    ::close(int(handle));
    handle = -1;
    bytes = 0;
    // With no name, the next rebase makes a new one from its temporary file.
    name.clear();
}

orphanjournal::~orphanjournal() {
    if (handle >= 0) ::close(int(handle));
}

orphanjournal::orphanjournal(orphanjournal&& other) noexcept
    : name(std::move(other.name)), handle(other.handle) {
    // Otherwise the moved-from object's destructor would close the descriptor and drop the lock.
    other.handle = -1;
}

bool orphanjournal::read(TJournalInfo& info, TStringList& text) const {
    std::string bytes;
    const int fd = int(handle);
    struct stat st;
    if (::fstat(fd, &st) == 0) bytes.reserve(std::size_t(st.st_size));
    char buf[256 * 1024];
    // pread keeps its own offset, so the journal can be read again from the start.
    for (off_t at = 0;;) {
        ssize_t n = ::pread(fd, buf, sizeof buf, at);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw EFileError("read", name, errno);
        if (n == 0) break;
        bytes.append(buf, std::size_t(n));
        at += n;
    }
    return readjournal(bytes, info, text);
}

void orphanjournal::remove() {
    ::unlink(name.c_str());
    ::close(int(handle));
    handle = -1;
}

std::vector<orphanjournal> orphanjournals(const std::string& folder) {
    std::vector<TFoundJournal> found;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return {};
    while (dirent* e = ::readdir(dir)) {
        if (std::strncmp(e->d_name, "journal-", 8) != 0) continue;
        const std::string path = folder + "/" + e->d_name;
        // O_NONBLOCK keeps the open from waiting on a FIFO that bears a journal's name.
        int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0) continue;
        struct stat st;
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid() ||
            ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            ::close(fd);
            continue;
        }
        // The descriptor stays open, since closing it would release the lock just taken.
        found.push_back(
            {std::int64_t(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec, path, fd});
    }
    ::closedir(dir);
    return oldestfirst(std::move(found));
}

} // namespace kanokpad
