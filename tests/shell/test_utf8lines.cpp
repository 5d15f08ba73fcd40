// Text from another program converted piece by piece as it arrives: wherever the pieces split
// it, the bytes are those of converting the whole text at once.
#include "platform/qt/tis620.h"
#include "platform/qt/utf8lines.h"
#include <gtest/gtest.h>
#include <vector>

namespace kanokpad {
namespace {

std::string inpieces(std::string_view text, const std::vector<std::size_t>& cuts) {
    utf8lines lines;
    std::string out;
    std::size_t from = 0;
    for (std::size_t cut : cuts) {
        lines.add(text.substr(from, cut - from), out);
        from = cut;
    }
    lines.add(text.substr(from), out);
    lines.finish(out);
    return out;
}

TEST(utf8lines, PiecesSplitAnywhereGiveTheWholeTextsBytes) {
    const std::string texts[] = {
        "กิ่ง ไม้\nabc\r\n",        // three bytes a Thai character; LF and CR LF
        "\na\r\nb\rc\n\r\r\n\n", // breaks wherever a cut can fall between a CR and its LF
        "é ü 中 😀 ฿๛€",          // two, three and four bytes; characters the code page lacks
        // A byte order mark is left out at the start only.
        "\xEF\xBB\xBF"
        "ก\xEF\xBB\xBF",
        // Malformed: cut short before a letter or at the end, overlong, a surrogate, past
        // U+10FFFF, stray continuation bytes, bytes that never begin a character.
        "\xE0\xB8"
        "a\xE0\x80\x80\xED\xA0\x80\xF4\x90\x80\x80\x80\xC0\xAF\xFF\xF0\x9F"
        "ก\xE0\xB8",
        "\xF0\x9F\x98",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        const std::string whole = tis620lines(QString::fromUtf8(text));
        EXPECT_EQ(inpieces(text, {}), whole);
        std::vector<std::size_t> bytes;
        for (std::size_t i = 1; i < text.size(); ++i) bytes.push_back(i);
        EXPECT_EQ(inpieces(text, bytes), whole) << "a byte at a time";
        for (std::size_t i = 0; i <= text.size(); ++i)
            for (std::size_t j = i; j <= text.size(); ++j)
                ASSERT_EQ(inpieces(text, {i, j}), whole) << "cut at " << i << " and " << j;
    }
}

} // namespace
} // namespace kanokpad
