// File stamps: the file's identity from stat, and a hash of its bytes read in one pass.
#include "text/filestamp.h"
#include "text/readfile.h"
#include <functional>
#include <string_view>
#include <sys/stat.h>

namespace kanokpad {

namespace {

std::optional<TFileStamp> statstamp(const std::string& path) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    TFileStamp s;
    s.device = st.st_dev;
    s.inode = st.st_ino;
    s.size = st.st_size;
    s.mtime = std::int64_t(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
    return s;
}

// The pieces are hashed one by one and the results chained, so that the hash depends on the
// order of the bytes and their number, whatever the size of the reads.
bool hashbytes(const std::string& path, std::uint64_t& out) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    try {
        readfile(path, [&h](std::string_view bytes) {
            const std::uint64_t piece = std::hash<std::string_view>{}(bytes);
            h = (h ^ piece ^ bytes.size()) * 0x100000001b3ull;
            h ^= h >> 29;
            return true;
        });
    } catch (...) {
        return false;
    }
    out = h;
    return true;
}

} // namespace

// Reading a large document a second time at every Open and Save would cost more than a touch
// taken for a change.
constexpr std::int64_t kHashLimit = 32 * 1024 * 1024;

std::optional<TFileStamp> stampfile(const std::string& path) {
    std::optional<TFileStamp> s = statstamp(path);
    if (!s || s->size > kHashLimit) return s;
    if (!hashbytes(path, s->hash)) return std::nullopt;
    s->hashed = true;
    return s;
}

TDiskChange diskchange(const TFileStamp& was, const std::string& path) {
    std::optional<TFileStamp> now = statstamp(path);
    if (!now) return TDiskChange::deleted;
    if (now->device == was.device && now->inode == was.inode && now->size == was.size &&
        now->mtime == was.mtime)
        return TDiskChange::same;
    if (now->size != was.size || !was.hashed) return TDiskChange::changed;
    std::uint64_t hash = 0;
    if (!hashbytes(path, hash)) return TDiskChange::deleted;
    return hash == was.hash ? TDiskChange::same : TDiskChange::changed;
}

} // namespace kanokpad
