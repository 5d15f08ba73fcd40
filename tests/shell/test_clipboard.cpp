// The system clipboard: Unicode for other programs through the Thai Windows code page, the
// exact bytes between KANOKPAD windows, and text from other programs turned into bytes.
#include "platform/qt/clipboard.h"
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <gtest/gtest.h>

namespace kanokpad {
namespace {

QClipboard& system() {
    return *QGuiApplication::clipboard();
}

TEST(clipboard, CopyGivesOtherProgramsUnicodeWithLineFeeds) {
    qtclipboard board;
    // Thai letters with a vowel and a tone mark, a line break, the euro sign and an ellipsis.
    board.SetAsText("\xA1\xD4\xE8 a\r\n\x80\x85\xFC");
    EXPECT_EQ(system().text(), QString::fromUtf8("กิ่ a\n€…\uFFFD"));
}

TEST(clipboard, PasteWithinKanokpadKeepsEveryByte) {
    qtclipboard board;
    std::string bytes;
    for (int b = 1; b < 256; ++b) bytes += char(b);
    board.SetAsText(bytes + "\r\n\n");
    EXPECT_TRUE(board.HasText());
    EXPECT_EQ(board.AsText(), bytes + "\r\n\n");
    // Once another program has had the text in Unicode, the bytes are made again from that,
    // for this window and for another KANOKPAD alike.
    EXPECT_FALSE(system().mimeData()->data("text/plain").isEmpty());
    EXPECT_EQ(board.AsText(), bytes + "\r\n\n");
    const QByteArray raw = system().mimeData()->data("application/x-kanokpad-tis620");
    EXPECT_EQ(std::string(raw.constData(), std::size_t(raw.size())), bytes + "\r\n\n");
}

TEST(clipboard, TextFromOtherProgramsBecomesBytes) {
    qtclipboard board;
    struct row {
        const char* utf8;
        std::string bytes;
    };
    const row rows[] = {
        {"กิ่", "\xA1\xD4\xE8"},
        {"฿๛", "\xDF\xFB"},
        {"“a” – b…", "\x93"
                     "a\x94 \x96 b\x85"},
        {"no\u00A0break", "no\xA0"
                          "break"},
        // Characters the code page lacks: Latin letters with accents must not turn into Thai
        // marks, nor anything else into a byte it is not.
        {"é ü 中 😀", "? ? ? ?"},
        {"a\nb\r\nc\rd", "a\r\nb\r\nc\rd"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.utf8);
        system().setText(QString::fromUtf8(r.utf8));
        EXPECT_TRUE(board.HasText());
        EXPECT_EQ(board.AsText(), r.bytes);
    }
}

TEST(clipboard, NothingToPasteWithoutText) {
    qtclipboard board;
    auto* data = new QMimeData;
    data->setData("image/png", QByteArray("\x89PNG", 4));
    system().setMimeData(data);
    EXPECT_FALSE(board.HasText());
}

} // namespace
} // namespace kanokpad
