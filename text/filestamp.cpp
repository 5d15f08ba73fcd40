// File stamps: a hash of the file's bytes read in one pass, and what tells a change from the
// system's record of the file (statfile, one per system).
#include "text/filestamp.h"
#include "text/readfile.h"
#include <functional>
#include <string_view>

namespace kanokpad {

namespace {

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
    std::optional<TFileStamp> s = statfile(path);
    if (!s || s->size > kHashLimit) return s;
    if (!hashbytes(path, s->hash)) return std::nullopt;
    s->hashed = true;
    return s;
}

TDiskChange diskchange(const TFileStamp& was, const std::string& path) {
    std::optional<TFileStamp> now = statfile(path);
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
