// File stamps: a change of the bytes is seen, a touch or a copy put in place is not, and a
// file that is gone is told apart.
#include "tempfiles.h"
#include "text/filestamp.h"
#include <chrono>
#include <functional>
#include <gtest/gtest.h>

namespace kanokpad::testing {
namespace {

// An older time, so that a rewrite within the same clock tick still shows a new one.
void backdate(const std::string& file) {
    fs::last_write_time(file, fs::file_time_type::clock::now() - std::chrono::hours(24));
}

void touch(const std::string& file) {
    fs::last_write_time(file, fs::file_time_type::clock::now());
}

TEST(filestamp, TellsAChangeOfTheBytesFromATouchOrACopy) {
    tempdir dir;
    const std::string file = (dir.path / "f.txt").string();
    struct row {
        const char* what;
        std::function<void()> act;
        TDiskChange expected;
    };
    const row rows[] = {
        {"untouched", [] {}, TDiskChange::same},
        {"a new time", [&] { touch(file); }, TDiskChange::same},
        {"the same bytes put in place by rename",
         [&] {
             writefile(dir.path / "copy", "abc\r\n");
             fs::rename(dir.path / "copy", file);
         },
         TDiskChange::same},
        {"other bytes of the same size", [&] { writefile(file, "abd\r\n"); }, TDiskChange::changed},
        {"more bytes", [&] { writefile(file, "abc\r\nx"); }, TDiskChange::changed},
        {"deleted", [&] { fs::remove(file); }, TDiskChange::deleted},
        {"a folder in its place",
         [&] {
             fs::remove(file);
             fs::create_directory(file);
         },
         TDiskChange::deleted},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        fs::remove_all(file);
        writefile(file, "abc\r\n");
        backdate(file);
        std::optional<TFileStamp> stamp = stampfile(file);
        ASSERT_TRUE(stamp);
        r.act();
        EXPECT_EQ(diskchange(*stamp, file), r.expected);
    }
    EXPECT_FALSE(stampfile((dir.path / "missing").string()));

    // Too large to be read again for a hash: a new time alone counts as a change.
    const std::string big = (dir.path / "big.txt").string();
    writefile(big, std::string(33 * 1024 * 1024, 'x'));
    backdate(big);
    std::optional<TFileStamp> stamp = stampfile(big);
    ASSERT_TRUE(stamp);
    EXPECT_FALSE(stamp->hashed);
    EXPECT_EQ(diskchange(*stamp, big), TDiskChange::same);
    touch(big);
    EXPECT_EQ(diskchange(*stamp, big), TDiskChange::changed);
}

} // namespace
} // namespace kanokpad::testing
