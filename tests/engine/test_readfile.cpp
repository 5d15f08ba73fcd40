// Reading files of every kind without hanging: one that grows or shrinks while it is read, a
// FIFO that no one writes to, a pipe that is written to, and the kernel's own files.
#include "scratchfile.h"
#include "text/fileerror.h"
#include "text/readfile.h"
#include <chrono>
#include <fcntl.h>
#include <future>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kanokpad {
namespace {

using testing::scratchfile;

std::string readall(const std::string& path, const std::function<void()>& during = {}) {
    std::string out;
    readfile(path, [&](std::string_view bytes) {
        out.append(bytes);
        if (during) during();
        return true;
    });
    return out;
}

TEST(readfile, AFileIsReadAsLongAsItWasWhenOpened) {
    scratchfile file;
    const std::string start(300 * 1024, 'a');
    file.write(start);
    bool grown = false;
    EXPECT_EQ(readall(file.path,
                      [&] {
                          if (!grown)
                              std::ofstream(file.path, std::ios::app) << std::string(1 << 20, 'b');
                          grown = true;
                      }),
              start);
    // Cut back while it is read: the reading ends where the file now does.
    file.write(start);
    const std::string read = readall(file.path, [&] { ::truncate(file.path.c_str(), 1000); });
    EXPECT_EQ(read, std::string(256 * 1024, 'a'));
}

TEST(readfile, AFifoWithoutAWriterReadsAsEmpty) {
    scratchfile file;
    std::remove(file.path.c_str());
    ASSERT_EQ(::mkfifo(file.path.c_str(), 0600), 0);
    auto reading = std::async(std::launch::async, [&] { return readall(file.path); });
    if (reading.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
        ADD_FAILURE() << "reading a FIFO without a writer waits for one";
        ::close(::open(file.path.c_str(), O_WRONLY)); // lets the reading go, to end the test
    }
    EXPECT_EQ(reading.get(), "");
}

TEST(readfile, APipeIsReadToItsEnd) {
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    auto writing = std::async(std::launch::async, [&] {
        for (int i = 0; i < 3; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            ASSERT_EQ(::write(ends[1], "abc", 3), 3);
        }
        ::close(ends[1]);
    });
    EXPECT_EQ(readall("/proc/self/fd/" + std::to_string(ends[0])), "abcabcabc");
    writing.get();
    ::close(ends[0]);
}

TEST(readfile, TheKernelsOwnFilesAreReadToTheirEnd) {
    // /proc files show a size of 0 and yet hold text.
    EXPECT_NE(readall("/proc/self/status").find("Name:"), std::string::npos);
    EXPECT_THROW(readall("/proc/self/mem"), EFileError);
}

} // namespace
} // namespace kanokpad
