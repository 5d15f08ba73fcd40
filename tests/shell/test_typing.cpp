// Typing on the main window: keys with text, the Thai mode on F2, text from the desktop's own
// keyboard layout and from input methods, and what input methods are told about the caret.
#include "tests/shell/windowfixture.h"
#include <QInputMethodEvent>

namespace kanokpad {
namespace {

class typing : public windowtest {
  protected:
    // What the surface tells an input method; the surface itself keeps it to the toolkit.
    QVariant imquery(Qt::InputMethodQuery query) {
        return static_cast<QWidget*>(textsurface())->inputMethodQuery(query);
    }
    std::string line(int i = 0) { return window.memo->lines[i]; }
    // Key presses whose text is the character, as a desktop keyboard layout delivers them.
    void typeunicode(const char* utf8) {
        for (QChar ch : QString::fromUtf8(utf8)) {
            auto key = Qt::Key(ch.toUpper().unicode());
            QTest::sendKeyEvent(QTest::KeyAction::Press, textsurface(), key, QString(ch), {});
            QTest::sendKeyEvent(QTest::KeyAction::Release, textsurface(), key, QString(ch), {});
        }
    }
    void commit(const char* utf8, const char* preedit = "") {
        QInputMethodEvent event(QString::fromUtf8(preedit), {});
        event.setCommitString(QString::fromUtf8(utf8));
        QApplication::sendEvent(textsurface(), &event);
    }
};

// "ก็ได้ที่นี่" typed on the Thai layout, and its bytes.
constexpr const char* sentencekeys = "dHwfhmujouj";
constexpr const char* sentence = "\xA1\xE7\xE4\xB4\xE9\xB7\xD5\xE8\xB9\xD5\xE8";

TEST_F(typing, F2TypesThroughTheThaiLayoutUntilPressedAgain) {
    QTest::keyClicks(textsurface(), "d");
    QTest::keyClick(textsurface(), Qt::Key_F2);
    EXPECT_TRUE(window.memo->thaikbd);
    QTest::keyClicks(textsurface(), sentencekeys);
    QTest::keyClick(textsurface(), Qt::Key_F2);
    QTest::keyClicks(textsurface(), "d");
    EXPECT_FALSE(window.memo->thaikbd);
    EXPECT_EQ(line(), std::string("d") + sentence + "d");
}

TEST_F(typing, TheDesktopsThaiLayoutStoresWhatF2Stores) {
    typeunicode("ก็ได้ที่นี่");
    EXPECT_EQ(line(), sentence);
    // The marks compose the same way: a vowel typed after the tone goes before it.
    window.memo->setcursor(1, displaycol(0));
    typeunicode("กุ่");
    EXPECT_EQ(line(1), "\xA1\xD8\xE8");
}

// Punctuation and the Thai layout's keys off the letter rows are keys too: typed with the view
// scrolled away, they bring it back to the caret, as every key does.
TEST_F(typing, EveryKeyBringsTheViewBackToTheCaret) {
    struct row {
        const char* what;
        int key;
        const char* text;
        bool thaimode;
        const char* stored;
    };
    const row rows[] = {
        {"^ with F2 on", Qt::Key_AsciiCircum, "^", true, "\xA1\xD9"},
        {"a mark from the desktop's Thai layout", 0x0E38, "\u0E38", false, "\xA1\xD8"},
        {"CapsLock", Qt::Key_CapsLock, "", false, "\xA1"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        window.memo->lines.SetText(std::string(60, '\n'));
        window.memo->lines.Put(0, "\xA1");
        window.memo->thaikbd = r.thaimode;
        window.memo->setcursor(0, displaycol(1));
        window.memo->form->Surface().VertScrollBar().SetPosition(40 * window.memo->lineh);
        window.memo->paint();
        ASSERT_EQ(window.memo->topline, 40);
        QTest::sendKeyEvent(QTest::KeyAction::Press, textsurface(), Qt::Key(r.key),
                            QString::fromUtf8(r.text), {});
        EXPECT_EQ(window.memo->topline, 0);
        EXPECT_EQ(line(), r.stored);
    }
}

TEST_F(typing, ControlKeysAndCombinationsTypeNothing) {
    QTest::keyClicks(textsurface(), "ab");
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape, Qt::Key_Delete, Qt::Key_Up, Qt::Key_Down})
        QTest::keyClick(textsurface(), key);
    QTest::keyClick(textsurface(), Qt::Key_Tab);
    QTest::keyClick(textsurface(), Qt::Key_B, Qt::ControlModifier);
    QTest::keyClick(textsurface(), Qt::Key_Q, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(textsurface(), Qt::Key_B, Qt::AltModifier);
    QTest::keyClick(textsurface(), Qt::Key_2, Qt::ControlModifier);
    typeunicode("é€\u00DB\u00A0\u0E3B"); // no TIS-620 code
    ASSERT_EQ(window.memo->lines.Count(), 1);
    EXPECT_EQ(line(), "ab");
}

TEST_F(typing, InputMethodCommitsAreTypedAndThePreeditIsNot) {
    EXPECT_TRUE(textsurface()->testAttribute(Qt::WA_InputMethodEnabled));
    commit("", "ก");
    EXPECT_EQ(line(), "");
    commit("กุ่");
    commit("ุ่", "x");
    EXPECT_EQ(line(), "\xA1\xD8\xE8");
    EXPECT_EQ(window.memo->curcol.v, 1);
}

TEST_F(typing, InputMethodsFindTheCaretAndItsLine) {
    QTest::keyClicks(textsurface(), "ab");
    QTest::keyClick(textsurface(), Qt::Key_F2);
    QTest::keyClicks(textsurface(), "dj");
    QTest::keyClick(textsurface(), Qt::Key_Left);
    const tm& m = *window.memo;
    EXPECT_EQ(imquery(Qt::ImEnabled).toBool(), true);
    EXPECT_EQ(imquery(Qt::ImCursorRectangle).toRect(), QRect(2 * m.cellw, 0, m.cellw, m.lineh));
    EXPECT_EQ(imquery(Qt::ImSurroundingText).toString(), QString::fromUtf8("abก่"));
    EXPECT_EQ(imquery(Qt::ImCursorPosition).toInt(), 2);
    QTest::keyClick(textsurface(), Qt::Key_Down);
    QTest::keyClick(textsurface(), Qt::Key_End);
    EXPECT_EQ(imquery(Qt::ImCursorRectangle).toRect(), QRect(0, m.lineh, m.cellw, m.lineh));
    EXPECT_EQ(imquery(Qt::ImSurroundingText).toString(), QString());
}

// A space typed at a line's end is not stored, but the caret stands after it, and the next
// character comes after a space: the input method is told so.
TEST_F(typing, InputMethodsSeeThePaddingBeforeACaretPastTheEnd) {
    QTest::keyClicks(textsurface(), "ab ");
    ASSERT_EQ(line(), "ab");
    EXPECT_EQ(imquery(Qt::ImSurroundingText).toString(), QString("ab "));
    EXPECT_EQ(imquery(Qt::ImCursorPosition).toInt(), 3);
    window.memo->setcursor(0, displaycol(600));
    const QString text = imquery(Qt::ImSurroundingText).toString();
    EXPECT_EQ(text, QString(256, ' '));
    EXPECT_EQ(imquery(Qt::ImCursorPosition).toInt(), 256);
}

TEST_F(typing, InputMethodsSeeALongLineAroundTheCaretOnly) {
    window.memo->lines.Put(0, std::string(600, 'a') + "bc" + std::string(5000, 'd'));
    window.memo->setcursor(0, displaycol(601));
    const QString text = imquery(Qt::ImSurroundingText).toString();
    const int caret = imquery(Qt::ImCursorPosition).toInt();
    EXPECT_EQ(text.size(), 512);
    EXPECT_EQ(text.mid(caret - 1, 2), QStringLiteral("bc"));
}

} // namespace
} // namespace kanokpad
