// UTF-8 Thai files: which texts are taken for UTF-8, the conversion through the code page both
// ways, and the engine opening and saving them.
#include "enginefixture.h"
#include "tempfiles.h"
#include "text/encoding.h"
#include "text/fileerror.h"
#include "text/savefile.h"
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

namespace kanokpad::testing {
namespace {

// Real Thai prose, as it is typed: words, spaces, marks stacked two deep, digits, punctuation.
const char* const thaiprose[] = {
    "สวัสดีครับ",
    "ภาษาไทยเป็นภาษาราชการของประเทศไทย",
    "ผู้ใหญ่บ้านเก็บน้ำไว้ใช้ในหน้าแล้ง",
    "เป็นมนุษย์สุดประเสริฐเลิศคุณค่า กว่าบรรดาฝูงสัตว์เดรัจฉาน",
    "วันที่ ๑๒ มกราคม ๒๕๖๗ ราคา 350 บาท (รวมภาษี)",
    "เธอ",
    "ก",
    "ๆ",
};

TEST(encoding, WhichTextsAreTakenForUtf8) {
    struct row {
        const char* what;
        std::string bytes;
        TEncoding encoding;
        std::int64_t lost;
    };
    // tis620 is the answer for bytes that are not valid UTF-8 and also for valid text with no Thai
    // in it, such as the third row. lost counts characters, not bytes: é and the four-byte
    // character make 2. It stays 0 whenever the text is not taken for UTF-8. The explicit lengths
    // keep the bytes after the NUL: 3 + 1 + 1 = 5 and 2 + 1 + 3 = 6.
    const row rows[] = {
        {"empty", "", TEncoding::tis620, 0},
        {"ASCII reads the same either way", "plain text\r\nline two\n", TEncoding::tis620, 0},
        {"UTF-8 without Thai", "caf\xC3\xA9 na\xC3\xAFve", TEncoding::tis620, 0},
        {"Thai", "สวัสดี\nworld", TEncoding::utf8, 0},
        {"Thai after a byte order mark", "\xEF\xBB\xBFสวัสดี", TEncoding::utf8bom, 0},
        {"the code page's signs", "ก € … ‘ ’ “ ” • – —\xC2\xA0฿", TEncoding::utf8, 0},
        {"a Latin letter and a four-byte character are lost", "ก é \xF0\x9F\x98\x80",
         TEncoding::utf8, 2},
        {"the Thai block's unassigned places are lost", "ก\xE0\xB8\xBB\xE0\xB9\x9C",
         TEncoding::utf8, 2},
        {"a byte order mark inside the text is lost", "ก\xEF\xBB\xBF", TEncoding::utf8, 1},
        {"a stray byte", "สวัสดี\xFF", TEncoding::tis620, 0},
        {"a lone continuation byte", "สวัสดี\x80", TEncoding::tis620, 0},
        {"a sequence cut at the end", "สวัสดี\xE0\xB8", TEncoding::tis620, 0},
        {"a sequence cut by ASCII", "ส\xE0\xB8x", TEncoding::tis620, 0},
        {"an overlong form", "ก\xC0\xAF", TEncoding::tis620, 0},
        {"an overlong three-byte form", "ก\xE0\x80\xAF", TEncoding::tis620, 0},
        {"a surrogate", "ก\xED\xA0\x80", TEncoding::tis620, 0},
        {"above U+10FFFF", "ก\xF4\x90\x80\x80", TEncoding::tis620, 0},
        {"bytes after the first NUL do not count", std::string("ก\0\xFF", 5), TEncoding::utf8, 0},
        {"Thai after the first NUL does not count", std::string("ab\0ก", 6), TEncoding::tis620, 0},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        TTextKind k = examinetext(r.bytes);
        EXPECT_EQ(k.encoding, r.encoding);
        EXPECT_EQ(k.lost, r.lost);
    }
}

TEST(encoding, RealTis620TextIsNeverTakenForUtf8) {
    std::string all;
    for (const char* line : thaiprose) {
        // The prose is written in UTF-8 here, so it is converted first. Each line is examined
        // alone, down to a single byte, and then all of them together, since a longer text offers
        // more chances for a run of bytes to look like UTF-8.
        std::string tis = utf8totis620(line);
        SCOPED_TRACE(line);
        EXPECT_EQ(examinetext(tis).encoding, TEncoding::tis620);
        all += tis + "\r\n";
    }
    EXPECT_EQ(examinetext(all).encoding, TEncoding::tis620);
    // Thai well into the file, past the first buffer read.
    tempdir dir;
    writefile(dir.path / "late.txt", std::string(300 * 1024, 'a') + "\r\n" + all);
    const TTextFile late((dir.path / "late.txt").string());
    EXPECT_EQ(late.kind.encoding, TEncoding::tis620);
    EXPECT_EQ(late.text, ""); // bytes are loaded from the file itself
}

TEST(encoding, TheCodePageBothWays) {
    EXPECT_EQ(utf8totis620("กขฮ ฯะัาำิ ฺ ฿เๆ็่๋์ํ๎๏๐๙๚๛"),
              "\xA1\xA2\xCE \xCF\xD0\xD1\xD2\xD3\xD4 \xDA \xDF\xE0\xE6\xE7\xE8\xEB\xEC\xED"
              "\xEE\xEF\xF0\xF9\xFA\xFB");
    EXPECT_EQ(utf8totis620("€…‘’“”•–—\xC2\xA0"), "\x80\x85\x91\x92\x93\x94\x95\x96\x97\xA0");
    // A byte order mark at the start is dropped and does not become a question mark.
    EXPECT_EQ(utf8totis620("\xEF\xBB\xBFok"), "ok");
    // A character the code page lacks becomes one question mark, whatever its length: two bytes
    // for é and four for the last one.
    EXPECT_EQ(utf8totis620("ก é \xF0\x9F\x98\x80."), "\xA1 ? ?.");
    // Every byte that has a character comes back from its UTF-8 form; the others are shown as
    // the replacement character.
    for (int b = 1; b < 256; ++b) {
        std::string one(1, char(b)), utf8;
        appendutf8(utf8, one);
        if (cp874char(static_cast<unsigned char>(b)) != 0)
            EXPECT_EQ(utf8totis620(utf8), one) << b;
        else
            EXPECT_EQ(utf8, "\xEF\xBF\xBD") << b;
    }
    int holes = 0;
    // The loop above accepts a byte either with or without a character, so this count fixes how
    // many have none: 128 - 9 - 1 - 87 = 31.
    for (int b = 0x80; b < 256; ++b) holes += cp874char(static_cast<unsigned char>(b)) == 0;
    EXPECT_EQ(holes, 128 - 9 - 1 - 87); // of 0x80-0xFF: nine signs, NBSP, 87 Thai
}

TEST(encoding, AFileConvertsAlikeWhereverItsBuffersEnd) {
    tempdir dir;
    // Three-byte characters after 1 and 2 bytes of ASCII, so that each way of cutting one at
    // the end of a buffer occurs.
    std::string text;
    // Two rows take 9 + 8 = 17 bytes, so the characters do not keep the same place relative to
    // buffers of an even size. 600 KB makes the text span several reads.
    for (int i = 0; text.size() < 600 * 1024; ++i)
        text += (i % 2 ? "a" : "ab") + std::string("กข\n");
    // Also after more ASCII than one buffer holds, which reads the same either way.
    for (const std::string& bytes : {text, std::string(300 * 1024, 'a') + text}) {
        writefile(dir.path / "u.txt", bytes);
        const TTextFile file((dir.path / "u.txt").string());
        EXPECT_EQ(file.kind.encoding, TEncoding::utf8);
        // The conversion of the whole string in one piece is the reference; a character damaged
        // where two buffers meet would make the file's text differ from it.
        EXPECT_EQ(file.text, utf8totis620(bytes));
    }
    EXPECT_THROW(TTextFile((dir.path / "missing.txt").string()), EFileError);
}

// ---- the engine ----

using utf8document = enginetest;

TEST_F(utf8document, AnUnchangedFileSavesAsItWas) {
    tempdir dir;
    struct row {
        const char* what;
        std::string file, saved;
        TEncoding encoding;
    };
    // file and saved differ only in the second row, where the last line has no break and gets the
    // CR LF that the file uses first.
    const row rows[] = {
        {"UTF-8, LF", "สวัสดีครับ\nภาษาไทย € “x”\n", "สวัสดีครับ\nภาษาไทย € “x”\n", TEncoding::utf8},
        {"UTF-8, CR LF, no final break", "ผู้ใหญ่\r\nบ้าน", "ผู้ใหญ่\r\nบ้าน\r\n", TEncoding::utf8},
        {"UTF-8 after a byte order mark", "\xEF\xBB\xBFเก็บ\r", "\xEF\xBB\xBFเก็บ\r",
         TEncoding::utf8bom},
        {"TIS-620", utf8totis620("สวัสดีครับ\r\nเธอ\r\n"), utf8totis620("สวัสดีครับ\r\nเธอ\r\n"),
         TEncoding::tis620},
        {"ASCII", "plain\n", "plain\n", TEncoding::tis620},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        writefile(dir.path / "in.txt", r.file);
        memo.loadfromfile((dir.path / "in.txt").string());
        // The encoding found by the load is kept in the document and decides the form of the save,
        // including whether a byte order mark is written again.
        EXPECT_EQ(memo.encoding, r.encoding);
        EXPECT_FALSE(memo.modified);
        memo.savetofile((dir.path / "out.txt").string());
        EXPECT_EQ(readfile(dir.path / "out.txt"), r.saved);
    }
}

TEST_F(utf8document, TheDocumentHoldsTis620AndEditsSaveAsUtf8) {
    tempdir dir;
    writefile(dir.path / "in.txt", "กา\nxé\n");
    memo.loadfromfile((dir.path / "in.txt").string());
    ASSERT_EQ(memo.lines.Count(), 2);
    EXPECT_EQ(memo.lines[0], "\xA1\xD2");
    // é has no place in the code page, so the document holds a real question mark, and the save
    // below writes that and not the é.
    EXPECT_EQ(memo.lines[1], "x?");
    // The key is a code page byte, put in as it is before the first character; it becomes three
    // bytes of UTF-8 only in the save.
    memo.keypress('\xA2'); // typed at the caret: kho khai
    memo.savetofile((dir.path / "out.txt").string());
    EXPECT_EQ(readfile(dir.path / "out.txt"), "ขกา\nx?\n");
}

TEST_F(utf8document, NewAndAnotherOpenForgetTheEncoding) {
    tempdir dir;
    writefile(dir.path / "u.txt", "ก\n");
    writefile(dir.path / "t.txt", "\xA1\n");
    memo.loadfromfile((dir.path / "u.txt").string());
    memo.newtext();
    EXPECT_EQ(memo.encoding, TEncoding::tis620);
    memo.loadfromfile((dir.path / "u.txt").string());
    memo.loadfromfile((dir.path / "t.txt").string());
    EXPECT_EQ(memo.encoding, TEncoding::tis620);
    // Opens the UTF-8 file again first, so that the failed load has an encoding to forget. The
    // document is then one empty line, as tis620.
    memo.loadfromfile((dir.path / "u.txt").string());
    EXPECT_THROW(memo.loadfromfile((dir.path / "missing.txt").string()), EFileError);
    EXPECT_EQ(memo.encoding, TEncoding::tis620);
    EXPECT_EQ(memo.lines.Count(), 1);
    EXPECT_EQ(memo.lines[0], "");
}

TEST_F(utf8document, AFailedSaveLeavesTheOldFile) {
    tempdir dir;
    const fs::path file = dir.path / "u.txt";
    writefile(file, "ก\n");
    memo.loadfromfile(file.string());
    memo.lines.Add("\xA2"); // kho khai
    // The hook is asked at each step of a save and returns an error number, or 0 to let the step
    // go on. Failing just the rename stops the save at the point where the new file would take the
    // old one's place.
    savefile_faults::inject = [](std::string_view step, std::int64_t) {
        return step == "rename" ? ENOSPC : 0;
    };
    EXPECT_THROW(memo.savetofile(file.string()), EFileError);
    // The hook is shared state and would make later saves fail too. EXPECT_THROW does not leave
    // the test when it fails, so this line is still reached.
    savefile_faults::inject = nullptr;
    EXPECT_TRUE(memo.modified);
    EXPECT_EQ(readfile(file), "ก\n");
    // With the hook gone the same save succeeds. The added byte comes out as UTF-8, so the failure
    // cost neither the edit nor the encoding.
    memo.savetofile(file.string());
    EXPECT_EQ(readfile(file), "ก\nข\n");
}

} // namespace
} // namespace kanokpad::testing
