// The recovery journal's files on POSIX systems: private to the user, and a symbolic link
// named as a journal is never taken for one.
#include "tempfiles.h"
#include "text/journal.h"
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kanokpad::testing {
namespace {

TEST(journal, AJournalIsPrivateAndALinkToOneIsPassedOver) {
    tempdir dir;
    TStringList doc;
    doc.SetText("\xA1\xD2\xC3");
    std::string path;
    {
        journalfile file(dir.path.string());
        file.rebase(journalbase({"a.txt", TEncoding::tis620, "\r\n"}, doc));
        path = file.path();
        struct stat st;
        ASSERT_EQ(::stat(path.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u);
    }
    ASSERT_EQ(::symlink(path.c_str(), (dir.path / "journal-link").c_str()), 0);
    std::vector<orphanjournal> found = orphanjournals(dir.path.string());
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].path(), path);
}

} // namespace
} // namespace kanokpad::testing
