// File stamps: a change of the bytes is seen, a touch or a copy put in place is not, and a
// file that is gone is told apart.
#include "tempfiles.h"
#include "text/filestamp.h"
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace kanokpad::testing {
namespace {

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
        {"a new time", [&] { ::utimensat(AT_FDCWD, file.c_str(), nullptr, 0); }, TDiskChange::same},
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
        // An older time, so that a rewrite within the same clock tick still shows a new one.
        const timespec old[2] = {{1000, 0}, {1000, 0}};
        ::utimensat(AT_FDCWD, file.c_str(), old, 0);
        std::optional<TFileStamp> stamp = stampfile(file);
        ASSERT_TRUE(stamp);
        r.act();
        EXPECT_EQ(diskchange(*stamp, file), r.expected);
    }
    EXPECT_FALSE(stampfile((dir.path / "missing").string()));

    // Too large to be read again for a hash: a new time alone counts as a change.
    const std::string big = (dir.path / "big.txt").string();
    writefile(big, std::string(33 * 1024 * 1024, 'x'));
    const timespec old[2] = {{1000, 0}, {1000, 0}};
    ::utimensat(AT_FDCWD, big.c_str(), old, 0);
    std::optional<TFileStamp> stamp = stampfile(big);
    ASSERT_TRUE(stamp);
    EXPECT_FALSE(stamp->hashed);
    EXPECT_EQ(diskchange(*stamp, big), TDiskChange::same);
    ::utimensat(AT_FDCWD, big.c_str(), nullptr, 0);
    EXPECT_EQ(diskchange(*stamp, big), TDiskChange::changed);
}

} // namespace
} // namespace kanokpad::testing
