// What a file was when it was loaded or saved, so that a change made by another program since
// can be told from one that never happened.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace kanokpad {

struct TFileStamp {
    std::uint64_t device = 0, inode = 0;
    std::int64_t size = 0;
    std::int64_t mtime = 0; // nanoseconds
    std::uint64_t hash = 0; // of all the bytes, when hashed
    bool hashed = false;    // files past 32 MB are not read again to be hashed

    bool operator==(const TFileStamp&) const = default;
};

// The file's stamp now; none when it cannot be read (not there, not a regular file).
std::optional<TFileStamp> stampfile(const std::string& path);
// The same without the hash, from the system's own record of the file: what tells whether it
// must be read again.
std::optional<TFileStamp> statfile(const std::string& path);

enum class TDiskChange { same, changed, deleted };

// Whether the file's bytes differ from those it had: a new time, inode or size alone (a touch,
// a copy put in place by rename) is no change when the bytes hash the same. A file with the
// same size, time and inode is taken as unchanged without reading it; one too large to have
// been hashed has changed when any of them did.
TDiskChange diskchange(const TFileStamp& was, const std::string& path);

} // namespace kanokpad
