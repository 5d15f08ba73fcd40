// savefile: the new contents arrive whole or not at all, permissions and links survive, and
// every failure leaves the old file and no temporary file behind.
#include "tempfiles.h"
#include "text/fileerror.h"
#include "text/savefile.h"
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace kanokpad {
namespace {

class SaveFile : public ::testing::Test {
  protected:
    void SetUp() override {
        char name[] = "/tmp/kanokpad-savefile-XXXXXX";
        ASSERT_NE(::mkdtemp(name), nullptr);
        dir = name;
        oldmask = ::umask(022);
    }
    void TearDown() override {
        savefile_faults::inject = nullptr;
        ::umask(oldmask);
        std::system(("chmod -R u+w '" + dir + "'; rm -rf '" + dir + "'").c_str());
    }

    std::string file(const std::string& name) const { return dir + "/" + name; }

    static std::set<std::string> entries(const std::string& path) {
        std::set<std::string> names;
        if (DIR* d = ::opendir(path.c_str())) {
            while (dirent* e = ::readdir(d))
                if (std::strcmp(e->d_name, ".") && std::strcmp(e->d_name, ".."))
                    names.insert(e->d_name);
            ::closedir(d);
        }
        return names;
    }
    static mode_t mode(const std::string& path) {
        struct stat st;
        return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
    }

    std::string dir;
    mode_t oldmask = 0;
};

TEST_F(SaveFile, NewFileGetsContentsAndTheUmaskMode) {
    savefile(file("new.txt"), "hello\r\n");
    EXPECT_EQ(testing::readfile(file("new.txt")), "hello\r\n");
    EXPECT_EQ(mode(file("new.txt")), 0644u);
    EXPECT_EQ(entries(dir), std::set<std::string>{"new.txt"});
}

TEST_F(SaveFile, ReplacingKeepsThePermissionBits) {
    for (mode_t m : {0600u, 0640u, 0755u, 0604u}) {
        testing::writefile(file("f.txt"), "old");
        ASSERT_EQ(::chmod(file("f.txt").c_str(), m), 0);
        savefile(file("f.txt"), [](const TSaveWrite& w) {
            w("new ");
            w("contents");
        });
        EXPECT_EQ(testing::readfile(file("f.txt")), "new contents");
        EXPECT_EQ(mode(file("f.txt")), m) << std::oct << m;
    }
    EXPECT_EQ(entries(dir), std::set<std::string>{"f.txt"});
}

TEST_F(SaveFile, ReplacesTheFileALinkLeadsToAndKeepsTheLink) {
    ASSERT_EQ(::mkdir(file("real").c_str(), 0755), 0);
    testing::writefile(file("real/target.txt"), "old");
    ASSERT_EQ(::chmod(file("real/target.txt").c_str(), 0600), 0);
    // Relative, and through a second link, as links usually are.
    ASSERT_EQ(::symlink("real/target.txt", file("link1").c_str()), 0);
    ASSERT_EQ(::symlink("link1", file("link2").c_str()), 0);

    savefile(file("link2"), "new");

    struct stat st;
    ASSERT_EQ(::lstat(file("link2").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    ASSERT_EQ(::lstat(file("link1").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(testing::readfile(file("real/target.txt")), "new");
    EXPECT_EQ(mode(file("real/target.txt")), 0600u);
    EXPECT_EQ(entries(dir), (std::set<std::string>{"link1", "link2", "real"}));
    EXPECT_EQ(entries(file("real")), std::set<std::string>{"target.txt"});

    // A link to a file not there yet creates that file.
    ASSERT_EQ(::symlink("real/later.txt", file("dangling").c_str()), 0);
    savefile(file("dangling"), "made");
    EXPECT_EQ(testing::readfile(file("real/later.txt")), "made");
    ASSERT_EQ(::lstat(file("dangling").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
}

// The failure is injected at each step in turn; the write step fails once some bytes are
// already in the temporary file.
TEST_F(SaveFile, AFailureAtAnyStepLeavesTheOldFileAndNoTemporary) {
    struct row {
        const char* step;
        int err;
    };
    for (row r :
         {row{"write", ENOSPC}, row{"fsync", EIO}, row{"close", EIO}, row{"rename", EACCES}}) {
        SCOPED_TRACE(r.step);
        testing::writefile(file("doc.txt"), "precious");
        ASSERT_EQ(::chmod(file("doc.txt").c_str(), 0640), 0);
        savefile_faults::inject = [r](std::string_view step, std::int64_t written) {
            return step == r.step && (step != "write" || written >= 4) ? r.err : 0;
        };
        try {
            savefile(file("doc.txt"), [](const TSaveWrite& w) {
                w("half");
                w(std::string(100000, 'x'));
            });
            ADD_FAILURE() << "no error";
        } catch (const EFileError& e) {
            EXPECT_EQ(std::string(e.what()),
                      "Cannot write file \"" + file("doc.txt") + "\". " + std::strerror(r.err));
        }
        EXPECT_EQ(testing::readfile(file("doc.txt")), "precious");
        EXPECT_EQ(mode(file("doc.txt")), 0640u);
        EXPECT_EQ(entries(dir), std::set<std::string>{"doc.txt"});
    }
}

TEST_F(SaveFile, AnErrorFromTheProducerPassesThroughTheSameCleanup) {
    testing::writefile(file("doc.txt"), "precious");
    EXPECT_THROW(savefile(file("doc.txt"),
                          [](const TSaveWrite& w) {
                              w("partial");
                              throw std::runtime_error("producer gave up");
                          }),
                 std::runtime_error);
    EXPECT_EQ(testing::readfile(file("doc.txt")), "precious");
    EXPECT_EQ(entries(dir), std::set<std::string>{"doc.txt"});
}

TEST_F(SaveFile, AFolderThatIsNotThereOrTakesNoFilesFails) {
    const std::string missing = file("no/such/dir/x.txt");
    try {
        savefile(missing, "x");
        ADD_FAILURE() << "no error";
    } catch (const EFileError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Cannot create file \"" + missing + "\". No such file or directory");
    }
    // Even root cannot create files in /proc.
    EXPECT_THROW(savefile("/proc/kanokpad-test.txt", "x"), EFileError);
}

// A writable file in a folder that takes no new files is written in place, its backup kept in
// the state folder meanwhile; a file the user may not write is refused.
TEST_F(SaveFile, AReadOnlyFolderKeepsItsFilesWritableButAReadOnlyFileFails) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    ::setenv("XDG_STATE_HOME", file("state").c_str(), 1);
    ASSERT_EQ(::mkdir(file("ro").c_str(), 0755), 0);
    testing::writefile(file("ro/doc.txt"), "precious");
    ASSERT_EQ(::chmod(file("ro").c_str(), 0555), 0);
    savefile(file("ro/doc.txt"), "new");
    EXPECT_EQ(testing::readfile(file("ro/doc.txt")), "new");
    EXPECT_EQ(entries(file("ro")), std::set<std::string>{"doc.txt"});
    EXPECT_TRUE(entries(file("state/kanokpad")).empty());
    try {
        savefile(file("ro/new.txt"), "x");
        ADD_FAILURE() << "no error";
    } catch (const EFileError& e) {
        EXPECT_NE(std::string(e.what()).find(std::strerror(EACCES)), std::string::npos);
    }

    // A file the user may not write is not replaced either, though its folder allows it.
    ASSERT_EQ(::chmod(file("ro").c_str(), 0755), 0);
    ASSERT_EQ(::chmod(file("ro/doc.txt").c_str(), 0444), 0);
    EXPECT_THROW(savefile(file("ro/doc.txt"), "x"), EFileError);
    EXPECT_EQ(testing::readfile(file("ro/doc.txt")), "new");
    ::unsetenv("XDG_STATE_HOME");
}

// A rename would leave the other names with the old text: the file is written where it is.
TEST_F(SaveFile, HardLinksAreWrittenInPlaceAndAFailureRestoresTheOldBytes) {
    testing::writefile(file("a.txt"), "precious old text");
    ASSERT_EQ(::link(file("a.txt").c_str(), file("b.txt").c_str()), 0);
    struct stat before, after;
    ASSERT_EQ(::stat(file("a.txt").c_str(), &before), 0);
    for (const char* step : {"write", "fsync"}) {
        SCOPED_TRACE(step);
        savefile_faults::inject = [step](std::string_view s, std::int64_t written) {
            return s == step && (s != "write" || written >= 4) ? EIO : 0;
        };
        EXPECT_THROW(savefile(file("a.txt"),
                              [](const TSaveWrite& w) {
                                  w("half");
                                  w("and the rest");
                              }),
                     EFileError);
        EXPECT_EQ(testing::readfile(file("b.txt")), "precious old text");
        EXPECT_EQ(entries(dir), (std::set<std::string>{"a.txt", "b.txt"}));
    }
    savefile_faults::inject = nullptr;
    savefile(file("a.txt"), "new");
    EXPECT_EQ(testing::readfile(file("b.txt")), "new");
    ASSERT_EQ(::stat(file("a.txt").c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_nlink, 2u);
    EXPECT_EQ(entries(dir), (std::set<std::string>{"a.txt", "b.txt"}));
}

TEST_F(SaveFile, ExtendedAttributesGoWithTheNewFile) {
    testing::writefile(file("f.txt"), "old");
    if (::setxattr(file("f.txt").c_str(), "user.kanokpad", "tag", 3, 0) != 0)
        GTEST_SKIP() << "no user attributes here: " << std::strerror(errno);
    savefile(file("f.txt"), "new");
    char value[8] = {};
    EXPECT_EQ(::getxattr(file("f.txt").c_str(), "user.kanokpad", value, sizeof value), 3);
    EXPECT_STREQ(value, "tag");
    EXPECT_EQ(entries(dir), std::set<std::string>{"f.txt"});
}

// Runs f as the user nobody in a child process; its result is the child's.
bool asnobody(const std::function<bool()>& f) {
    pid_t child = ::fork();
    if (child == 0) {
        bool ok = false;
        if (::setgid(65534) == 0 && ::setuid(65534) == 0) {
            try {
                ok = f();
            } catch (const std::exception& e) {
                std::fprintf(stderr, "as nobody: %s\n", e.what());
            }
        }
        ::_exit(ok ? 0 : 1);
    }
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

uid_t ownerof(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 ? st.st_uid : uid_t(-1);
}

// Root gives the new file to the old one's owner; a user who may write someone else's file
// cannot, so it is written in place and stays its owner's, whether or not the folder takes a
// backup.
TEST_F(SaveFile, AnotherUsersFileKeepsItsOwner) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to make files of two users";
    testing::writefile(file("theirs.txt"), "old");
    ASSERT_EQ(::chown(file("theirs.txt").c_str(), 65534, 65534), 0);
    ASSERT_EQ(::chmod(file("theirs.txt").c_str(), 0640), 0);
    savefile(file("theirs.txt"), "by root");
    EXPECT_EQ(ownerof(file("theirs.txt")), 65534u);
    EXPECT_EQ(mode(file("theirs.txt")), 0640u);

    ASSERT_EQ(::chmod(dir.c_str(), 0777), 0);
    ASSERT_EQ(::mkdir(file("closed").c_str(), 0755), 0);
    ASSERT_EQ(::mkdir(file("state").c_str(), 0755), 0);
    ASSERT_EQ(::chmod(file("state").c_str(), 0777), 0);
    for (const std::string& name : {file("root.txt"), file("closed/root.txt")}) {
        SCOPED_TRACE(name);
        testing::writefile(name, "old");
        ASSERT_EQ(::chmod(name.c_str(), 0666), 0);
        EXPECT_TRUE(asnobody([&] {
            ::setenv("XDG_STATE_HOME", file("state").c_str(), 1);
            savefile(name, "by nobody");
            return true;
        }));
        EXPECT_EQ(testing::readfile(name), "by nobody");
        EXPECT_EQ(ownerof(name), 0u);
    }
    EXPECT_EQ(entries(dir), (std::set<std::string>{"closed", "root.txt", "state", "theirs.txt"}));
    EXPECT_EQ(entries(file("closed")), std::set<std::string>{"root.txt"});
    EXPECT_TRUE(entries(file("state/kanokpad")).empty());
}

// A rename would put a regular file in place of any of these, so each is refused untouched,
// and a link that leads to one is refused the same way.
TEST_F(SaveFile, OnlyARegularFileIsReplaced) {
    ASSERT_EQ(::mkfifo(file("fifo").c_str(), 0644), 0);
    ASSERT_EQ(::mkdir(file("folder").c_str(), 0755), 0);
    ASSERT_EQ(::symlink("fifo", file("tofifo").c_str()), 0);
    for (const std::string& name :
         {file("fifo"), file("folder"), file("tofifo"), std::string("/dev/null")}) {
        SCOPED_TRACE(name);
        try {
            savefile(name, "x");
            ADD_FAILURE() << "no error";
        } catch (const EFileError& e) {
            EXPECT_EQ(std::string(e.what()),
                      "Cannot write file \"" + name + "\". It is not a regular file.");
        }
    }
    struct stat st;
    ASSERT_EQ(::lstat(file("fifo").c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    ASSERT_EQ(::lstat("/dev/null", &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));
    EXPECT_EQ(entries(dir), (std::set<std::string>{"fifo", "folder", "tofifo"}));
}

// The standard output has no old contents: bytes go straight through, and a pipe that cannot
// be synced is no error.
TEST_F(SaveFile, AStreamOnAnOpenDescriptorWritesThrough) {
    int pipefd[2];
    ASSERT_EQ(::pipe(pipefd), 0);
    {
        savestream out(pipefd[1], "standard output");
        out.write("%PDF");
        out.commit();
    }
    ::close(pipefd[1]);
    char buf[16];
    EXPECT_EQ(::read(pipefd[0], buf, sizeof buf), 4);
    ::close(pipefd[0]);
    EXPECT_EQ(std::string(buf, 4), "%PDF");
}

} // namespace
} // namespace kanokpad
