// The recovery journal: its files give back the document as it was, a journal cut or damaged
// anywhere gives back a state the document was in (or nothing), and the lock tells a live
// program's journal from an orphan.
#include "journalcheck.h"
#include "lines.h"
#include "tempfiles.h"
#include "text/journal.h"
#include <gtest/gtest.h>
#include <set>

using namespace std::string_view_literals;

namespace kanokpad::testing {
namespace {

struct journaled {
    TStringList doc;
    std::string records;             // the edits, as they are appended
    std::vector<std::string> states; // the text form after the base and after each edit

    journaled() {
        doc.SetText("\xA1\xD2\xC3 one\r\ntwo\r\n\r\nthree");
        doc.OnEdit = [this](const TTextEdit& e) { journaledit(records, e); };
        states.push_back(doc.Text());
    }
    void edit(std::int64_t at, std::size_t removed, std::string_view inserted) {
        const std::string gone = doc.Text().substr(std::size_t(at), removed);
        doc.Replace(at, gone, inserted);
        states.push_back(doc.Text());
    }
    void edits() {
        edit(0, 0, "x");
        edit(5, 3, "");
        edit(3, 0, "\r\nsplit\r\n");
        edit(0, std::size_t(doc.TextLength()) - 2, "\xE0\xA1");
        edit(2, 0, "end");
    }
};

const TJournalInfo info{"/home/user/\xA1.txt", TEncoding::utf8, "\n"};

std::string readall(const std::string& path) {
    return readfile(path);
}

TEST(journal, AnOrphanGivesBackTheTextAndTheNameWhileALiveOneIsPassedOver) {
    tempdir dir;
    journaled j;
    std::string path;
    {
        journalfile file(dir.path.string());
        file.rebase(journalbase(info, j.doc));
        path = file.path();
        j.edits();
        file.append(j.records);
        EXPECT_TRUE(orphanjournals(dir.path.string()).empty()) << "locked while it is open";
    }
    std::vector<orphanjournal> found = orphanjournals(dir.path.string());
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].path(), path);
    EXPECT_TRUE(orphanjournals(dir.path.string()).empty()) << "locked while it is looked at";
    TStringList text;
    TJournalInfo got;
    ASSERT_TRUE(found[0].read(got, text));
    EXPECT_EQ(text.Text(), j.doc.Text());
    EXPECT_EQ(got, info);
    found[0].remove();
    EXPECT_FALSE(fs::exists(path));
}

// A journal is the same bytes whichever system wrote it, so that one left on either is
// recovered on the other: little-endian numbers, CR LF in the base, zlib's CRC-32.
TEST(journal, TheBytesAreTheSameOnEverySystem) {
    TStringList doc;
    doc.SetText("\xA1\xD2\r\nb");
    std::string bytes = journalbase({"a.txt", TEncoding::tis620, "\r\n"}, doc);
    journaledit(bytes, TTextEdit{4, "b", "\xE0"});
    const std::string_view expected[] = {
        "KANOKPAD journal 1\n"sv,
        // type, length, payload (encoding, line break, name), CRC
        "N\x09\0\0\0"sv,
        "\0\x02\r\n"sv,
        "a.txt"sv,
        "\x22\x94\xAC\x59"sv,
        // the base's length, then its bytes
        "R\x08\0\0\0"sv,
        "\x07\0\0\0\0\0\0\0"sv,
        "\x5F\xBB\x6B\x6A"sv,
        "B\x07\0\0\0"sv,
        "\xA1\xD2\r\nb\r\n"sv,
        "\xB5\x33\x99\xB9"sv,
        // an edit: the offset, the number of bytes removed, those, and the inserted ones
        "E\x0E\0\0\0"sv,
        "\x04\0\0\0\0\0\0\0"sv,
        "\x01\0\0\0"sv,
        "b\xE0"sv,
        "\x97\x0D\x96\x95"sv,
    };
    std::string whole;
    for (std::string_view part : expected) whole += part;
    EXPECT_EQ(bytes, whole);
}

// Every cut, and every damaged byte, leaves a whole base and some first edits, or nothing.
TEST(journal, ACutOrDamagedJournalGivesAStateTheDocumentWasIn) {
    tempdir dir;
    journaled j;
    journalfile file(dir.path.string());
    file.rebase(journalbase(info, j.doc));
    j.edits();
    file.append(j.records);
    const std::string bytes = readall(file.path());
    std::size_t last = 0;
    bool based = false;
    for (std::size_t cut = 0; cut <= bytes.size(); ++cut) {
        TStringList text;
        TJournalInfo got;
        if (!readjournal(std::string_view(bytes).substr(0, cut), got, text)) {
            EXPECT_FALSE(based) << "cut at " << cut;
            continue;
        }
        based = true;
        auto state = std::find(j.states.begin(), j.states.end(), text.Text());
        ASSERT_NE(state, j.states.end()) << "cut at " << cut;
        const std::size_t n = std::size_t(state - j.states.begin());
        EXPECT_GE(n, last) << "cut at " << cut;
        last = n;
    }
    EXPECT_EQ(last, j.states.size() - 1);
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        std::string damaged = bytes;
        damaged[at] = char(damaged[at] ^ 0x5A);
        TStringList text;
        TJournalInfo got;
        if (readjournal(damaged, got, text)) {
            EXPECT_NE(std::find(j.states.begin(), j.states.end(), text.Text()), j.states.end())
                << "damaged at " << at;
        }
        EXPECT_EQ(
            journalfault(reinterpret_cast<const std::uint8_t*>(damaged.data()), damaged.size()),
            "");
    }
}

// A rebase starts over from the present text and leaves no other file; remove leaves nothing.
TEST(journal, ARebaseReplacesTheJournalAndRemoveDeletesIt) {
    tempdir dir;
    journaled j;
    journalfile file(dir.path.string());
    file.rebase(journalbase(info, j.doc));
    j.edits();
    TJournalInfo renamed = info;
    renamed.name = "noname.txt";
    file.rebase(journalbase(renamed, j.doc));
    const std::string path = file.path();
    const std::string bytes = readall(path);
    EXPECT_EQ(file.size(), std::int64_t(bytes.size()));
    TStringList text;
    TJournalInfo got;
    ASSERT_TRUE(readjournal(bytes, got, text));
    EXPECT_EQ(text.Text(), j.doc.Text());
    EXPECT_EQ(got.name, "noname.txt");
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir.path)) names.insert(e.path().string());
    EXPECT_EQ(names, std::set<std::string>{path});
    file.remove();
    EXPECT_TRUE(fs::is_empty(dir.path));
}

} // namespace
} // namespace kanokpad::testing
