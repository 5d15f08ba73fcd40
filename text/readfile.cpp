// Reading an opened file from its start, as often as asked.
#include "text/readfile.h"
#include <algorithm>
#include <memory>
#include <new>

namespace kanokpad {

namespace {

// Large enough that the calls cost nothing next to the work on the bytes.
constexpr std::size_t kReadChunk = 256 * 1024;
// The kernel copies into a buffer that starts on a page three times as fast as into malloc's
// usual 16-byte offset (18 ms against 57 for 100 MB here): the copy was a quarter of opening.
constexpr std::size_t kChunkAlign = 4096;

struct pagedelete {
    void operator()(char* p) const { ::operator delete[](p, std::align_val_t(kChunkAlign)); }
};

} // namespace

void TOpenFile::read(const std::function<bool(std::string_view bytes)>& take) {
    std::uint64_t at = 0;
    for (; at < replay.size(); at += kReadChunk)
        if (!take(std::string_view(replay).substr(at, kReadChunk))) return;
    std::unique_ptr<char[], pagedelete> chunk(
        static_cast<char*>(::operator new[](kReadChunk, std::align_val_t(kChunkAlign))));
    const bool sized = length > 0;
    while (!sized || at < length) {
        const std::size_t want =
            sized ? std::size_t(std::min<std::uint64_t>(length - at, kReadChunk)) : kReadChunk;
        const std::size_t got = readat(at, chunk.get(), want);
        if (!seekable) replay.append(chunk.get(), got);
        at += got;
        if (got == 0 || !take(std::string_view(chunk.get(), got))) return;
    }
}

void readfile(const std::string& path, const std::function<bool(std::string_view bytes)>& take) {
    TOpenFile(path).read(take);
}

} // namespace kanokpad
