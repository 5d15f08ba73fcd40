// The clipboard's held text: its UTF-8 form is what other programs must get, and the bytes it
// rebuilds from that form are exactly those copied, whatever they hold.
#include "platform/cliptext.h"
#include "text/encoding.h"
#include <gtest/gtest.h>
#include <random>
#include <string>

namespace kanokpad {
namespace {

struct converted {
    explicit converted(const std::string& bytes)
        : text(bytes.size(), [&](char* out) {
              bytes.copy(out, bytes.size());
              return bytes.size();
          }) {
        utf8.resize(text.utf8size());
        text.convert(utf8.data());
    }
    std::string rebuilt() const {
        std::string out(text.size(), '?');
        text.rebuild(utf8, out.data());
        return out;
    }
    cliptext text;
    std::string utf8;
};

TEST(cliptext, UnicodeHasLineFeedsAndReplacementsAndTheBytesComeBack) {
    struct row {
        std::string bytes, utf8;
    };
    const row rows[] = {
        {"", ""},
        {"\xA1\xD4\xE8 a\r\n\x80\x85\xFC", "กิ่ a\n€…\uFFFD"},
        {"a\nb\rc\r\r\nd\n\n", "a\nb\rc\r\nd\n\n"},
        {"\r\n\xFF\xFF\n\xDB", "\n\uFFFD\uFFFD\n\uFFFD"},
        {"\xA0\xDF\xFB", "\u00A0฿๛"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.utf8);
        converted c(r.bytes);
        EXPECT_FALSE(c.text.held());
        EXPECT_EQ(c.utf8, r.utf8);
        EXPECT_EQ(c.rebuilt(), r.bytes);
    }
}

// Long texts cross the stretches in which the bytes are converted and their pages returned;
// breaks and bytes without a character fall on the stretches' edges too.
TEST(cliptext, AnyLargeTextComesBackExactly) {
    std::mt19937 rng(7);
    for (std::size_t size : {std::size_t(1) << 20, (std::size_t(3) << 20) + 5}) {
        std::string bytes(size, ' ');
        for (char& b : bytes) {
            const unsigned r = rng() % 16;
            b = r == 0   ? '\r'
                : r == 1 ? '\n'
                : r == 2 ? char(rng() % 256)
                         : char(0xA1 + rng() % 50);
        }
        // A CR LF split between two stretches, a lone LF first in one, and a CR last of all.
        if (size > (2 << 20)) {
            bytes[(1 << 20) - 1] = '\r';
            bytes[1 << 20] = '\n';
            bytes[(2 << 20) - 1] = 'a';
            bytes[2 << 20] = '\n';
        }
        bytes[size - 1] = '\r';
        std::string withcr, expected;
        appendutf8(withcr, bytes);
        for (std::size_t i = 0; i < withcr.size(); ++i)
            if (withcr[i] != '\r' || i + 1 == withcr.size() || withcr[i + 1] != '\n')
                expected.push_back(withcr[i]);
        converted c(bytes);
        // Compared whole, as a report of the differences between megabytes would be huge.
        EXPECT_TRUE(c.utf8 == expected);
        EXPECT_TRUE(c.rebuilt() == bytes);
    }
}

// A program may take the start of the form while the rest is still being written: each prefix
// waited for is already final, and a text that goes mid-conversion waits for it to end.
TEST(cliptext, APrefixWaitedForIsFinalBeforeTheRestIsWritten) {
    const std::string line = "\xA1\xD4\xE8\xA7 abc\r\n";
    std::string lineutf8;
    appendutf8(lineutf8, line.substr(0, line.size() - 2));
    lineutf8 += '\n';
    std::string bytes, expected;
    while (bytes.size() < (5 << 20)) {
        bytes += line;
        expected += lineutf8;
    }
    for (std::size_t prefix : {std::size_t(0), std::size_t(1), std::size_t(3) << 20}) {
        SCOPED_TRACE(prefix);
        std::string utf8;
        {
            cliptext text(bytes.size(), [&](char* out) { return bytes.copy(out, bytes.size()); });
            utf8.assign(text.utf8size(), '\0');
            text.beginconvert(utf8.data());
            EXPECT_FALSE(text.held());
            text.awaitconverted(prefix);
            EXPECT_EQ(utf8.compare(0, prefix, expected, 0, prefix), 0);
        }
        EXPECT_TRUE(utf8 == expected);
    }
}

TEST(cliptext, HoldsWhatTheWriterWroteUntilConverted) {
    cliptext text(10, [](char* out) {
        std::string("abc").copy(out, 3);
        return std::size_t(3);
    });
    ASSERT_TRUE(text.held());
    EXPECT_EQ(text.bytes(), "abc");
    EXPECT_EQ(text.utf8size(), 3u);
}

} // namespace
} // namespace kanokpad
