// Reading and saving files on Windows: the replace keeps what it must, a failure at any step
// leaves the old file and no temporary one, and names are UTF-8.
#include "../tempfiles.h"
#include "text/fileerror.h"
#include "text/readfile.h"
#include "text/savefile.h"
#include <cerrno>
#include <gtest/gtest.h>
#include <windows.h>

namespace kanokpad {
namespace {

namespace fs = std::filesystem;
using testing::tempdir;

std::string readall(const std::string& path) {
    std::string all;
    readfile(path, [&all](std::string_view bytes) {
        all += bytes;
        return true;
    });
    return all;
}

// The folder's entries, to see that no temporary file is left.
std::vector<std::string> entries(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    return names;
}

TEST(WindowsFiles, SavesReplacesAndReadsBackUnderAThaiName) {
    tempdir dir;
    // กขค.txt, as the UTF-8 that the program's file names are.
    const std::string name = (dir.path / "").string() + "\xE0\xB8\x81\xE0\xB8\x82\xE0\xB8\x84.txt";
    savefile(name, "first\r\n");
    EXPECT_EQ(readall(name), "first\r\n");
    const std::string big(3 << 20, '\xA1'); // several read buffers
    savefile(name, big);
    EXPECT_EQ(readall(name), big);
    EXPECT_EQ(entries(dir.path).size(), 1u);
}

TEST(WindowsFiles, AFailureAtAnyStepLeavesTheOldFileAndNoTemporary) {
    tempdir dir;
    const std::string doc = (dir.path / "doc.txt").string();
    savefile(doc, "old");
    for (const char* step : {"write", "fsync", "close", "rename"}) {
        SCOPED_TRACE(step);
        savefile_faults::inject = [step](std::string_view at, std::int64_t) {
            return at == step ? ENOSPC : 0;
        };
        EXPECT_THROW(savefile(doc, "new bytes"), EFileError);
        savefile_faults::inject = nullptr;
        EXPECT_EQ(readall(doc), "old");
        EXPECT_EQ(entries(dir.path), std::vector<std::string>{"doc.txt"});
    }
}

TEST(WindowsFiles, AReadOnlyFileOrAMissingFolderFails) {
    tempdir dir;
    const std::string doc = (dir.path / "ro.txt").string();
    savefile(doc, "kept");
    ASSERT_TRUE(SetFileAttributesA(doc.c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_THROW(savefile(doc, "lost"), EFileError);
    EXPECT_EQ(readall(doc), "kept");
    SetFileAttributesA(doc.c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(entries(dir.path), std::vector<std::string>{"ro.txt"});

    const std::string missing = (dir.path / "no" / "x.txt").string();
    EXPECT_THROW(savefile(missing, "x"), EFileError);
    try {
        readall(missing);
        FAIL() << "no error";
    } catch (const EFileError& e) {
        // The system's own text follows the file name.
        const std::string prefix = "Cannot open file \"" + missing + "\". ";
        EXPECT_TRUE(std::string(e.what()).starts_with(prefix)) << e.what();
        EXPECT_GT(std::string(e.what()).size(), prefix.size());
    }
}

} // namespace
} // namespace kanokpad
