// The file dialogs and message boxes, answered from another thread as a user would: what they
// show (the title, the filters, the text), and what each answer returns.
#include "platform/win32/dialogs.h"

#include "modal.h"
#include "text/win32/wintext.h"
#include <algorithm>
#include <commdlg.h>
#include <dlgs.h>
#include <filesystem>
#include <gtest/gtest.h>

namespace kanokpad::win32 {
namespace {

TEST(WindowsDialogs, FilterPairsBecomeTheDialogsList) {
    using namespace std::string_literals;
    // Each row pairs a filter string with the exact block it has to become: every string ends in a
    // null and one more null ends the list. The s suffix matters, as a plain wide literal would be
    // cut at its first null and compare as "Textfiles" alone. An empty filter still gives one
    // null, so its length is 1, not 0.
    struct row {
        std::string filter;
        std::wstring list;
    };
    const row rows[] = {
        {"Textfiles|*.txt|All files|*.*", L"Textfiles\0*.txt\0All files\0*.*\0\0"s},
        {"Thai|*.txt;*.dic", L"Thai\0*.txt;*.dic\0\0"s},
        {"Text|*.txt|Lost", L"Text\0*.txt\0\0"s}, // a description without patterns goes
        {"", L"\0"s},
    };
    for (const row& r : rows) EXPECT_EQ(dialogfilter(r.filter), r.list) << r.filter;
}

// The owner is never shown; it lends the boxes its caption, which the watcher looks for. The
// watcher also asks for the dialog class, so it cannot mistake this STATIC window for the box of
// the same title.
class WindowsBoxes : public ::testing::Test {
  protected:
    void SetUp() override {
        owner = CreateWindowExW(0, L"STATIC", L"notes.txt-KANOKPAD", WS_OVERLAPPEDWINDOW, 0, 0, 300,
                                200, nullptr, nullptr, nullptr, nullptr);
    }
    void TearDown() override { DestroyWindow(owner); }
    HWND owner = nullptr;
};

TEST_F(WindowsBoxes, QuestionsAnswerYesWithEnterNoWithEscAndNothingWithTheCloseBox) {
    win32dialogs dialogs(owner);
    struct row {
        const char* how;
        std::function<void(HWND)> act;
        TAnswer answer;
    };
    // Esc and the close box have to stay distinct: the first is a No, the second no answer at all.
    const row rows[] = {
        {"Enter", [](HWND b) { PostMessageW(b, WM_KEYDOWN, VK_RETURN, 0); }, TAnswer::Yes},
        {"Yes", [](HWND b) { press(b, IDYES); }, TAnswer::Yes},
        {"No", [](HWND b) { press(b, IDNO); }, TAnswer::No},
        {"Esc", [](HWND b) { PostMessageW(b, WM_KEYDOWN, VK_ESCAPE, 0); }, TAnswer::No},
        {"close box", [](HWND b) { PostMessageW(b, WM_SYSCOMMAND, SC_CLOSE, 0); }, TAnswer::None},
    };
    for (const row& r : rows) {
        std::vector<std::wstring> texts;
        TAnswer answer;
        {
            // Made before Confirm, which blocks this thread until the box is answered. The end of
            // the block joins the watcher, so texts is complete before it is searched below. If no
            // box came up, the join would last up to 20 s and texts would stay empty.
            modalanswer watch(L"notes.txt-KANOKPAD", [&](HWND box) {
                texts = controltexts(box);
                r.act(box);
            });
            answer = dialogs.Confirm("Save changes to \"\xE0\xB8\x81.txt\"?");
        }
        EXPECT_EQ(answer, r.answer) << r.how;
        EXPECT_NE(std::find(texts.begin(), texts.end(), L"Save changes to \"\u0E01.txt\"?"),
                  texts.end())
            << r.how;
    }
}

TEST_F(WindowsBoxes, MessagesCarryTheWindowsTitleAndTis620Names) {
    win32dialogs dialogs(owner);
    std::vector<std::wstring> texts;
    {
        modalanswer watch(L"notes.txt-KANOKPAD", [&](HWND box) {
            texts = controltexts(box);
            press(box, IDOK);
        });
        // A1 cannot begin a UTF-8 character. As TIS-620, A1 and D2 become U+0E01 and U+0E32, each
        // the byte plus 0xD60.
        dialogs.ShowError("Cannot open file \"\xA1\xD2.txt\"."); // not UTF-8: TIS-620
        EXPECT_TRUE(watch.answered());
    }
    EXPECT_NE(std::find(texts.begin(), texts.end(), L"Cannot open file \"\u0E01\u0E32.txt\"."),
              texts.end());
    // With no owner to take a caption from, the box is titled KANOKPAD.
    win32dialogs untitled(nullptr);
    modalanswer watch(L"KANOKPAD", [](HWND box) { press(box, IDOK); });
    untitled.ShowMessage("Done.");
    EXPECT_TRUE(watch.answered());
}

// A typed name, as the file dialogs take it: with the settings' title, filters and folder.
class WindowsFileDialogs : public WindowsBoxes {
  protected:
    void SetUp() override {
        WindowsBoxes::SetUp();
        folder = std::filesystem::temp_directory_path() / "kanokpad-dialogs";
        std::filesystem::create_directories(folder);
        settings.Title = "Open \xE0\xB8\x81";
        settings.Filter = "Textfiles|*.txt|All files|*.*";
        // Counted from 1, so this is "All files"; the dialog's list counts from 0 and reports it
        // as 1.
        settings.FilterIndex = 2;
        settings.InitialDir = narrow(folder.wstring());
    }
    void TearDown() override {
        std::filesystem::remove_all(folder);
        WindowsBoxes::TearDown();
    }
    // Types name into the dialog and accepts it; notes the filters it offers.
    std::function<void(HWND)> typename_(std::wstring name) {
        // The name is copied, as the watcher's thread calls this after typename_ has returned.
        return [this, name](HWND dialog) {
            filters = int(SendDlgItemMessageW(dialog, cmb1, CB_GETCOUNT, 0, 0));
            filter = int(SendDlgItemMessageW(dialog, cmb1, CB_GETCURSEL, 0, 0));
            // The name box is edt1 in some dialogs and cmb13 in others, so both are set. These
            // sends finish before OK is posted, so the name is in place when it is accepted.
            SendMessageW(dialog, CDM_SETCONTROLTEXT, edt1, LPARAM(name.c_str()));
            SendMessageW(dialog, CDM_SETCONTROLTEXT, cmb13, LPARAM(name.c_str()));
            press(dialog, IDOK);
        };
    }
    std::filesystem::path folder;
    TFileDialog settings;
    // -1 is no valid choice, so a dialog that never came up cannot pass for one with its first
    // filter chosen.
    int filters = 0, filter = -1;
};

TEST_F(WindowsFileDialogs, OpenTakesANewNameInTheFolderItWasGiven) {
    win32dialogs dialogs(owner);
    std::optional<std::string> chosen;
    {
        modalanswer watch(L"Open \u0E01", typename_(L"new.txt"));
        chosen = dialogs.OpenFile(settings);
    }
    ASSERT_TRUE(chosen);
    EXPECT_EQ(std::filesystem::path(widen(*chosen)), folder / "new.txt");
    EXPECT_EQ(filters, 2);
    EXPECT_EQ(filter, 1);
    // Cancelled: nothing.
    settings.InitialDir.clear();
    // The earlier watcher, which waits for the same title, has been joined by now and cannot
    // answer this dialog.
    modalanswer watch(L"Open \u0E01", [](HWND dialog) { press(dialog, IDCANCEL); });
    EXPECT_FALSE(dialogs.OpenFile(settings));
}

// Under a filter of one extension the dialog adds that one instead, as Windows does.
TEST_F(WindowsFileDialogs, SaveAddsTheDefaultExtension) {
    win32dialogs dialogs(owner);
    settings.Title = "Save";
    // The fixture's filter 2 is *.*, which names no extension of its own, so "words" becomes
    // "words.dic". With filter 1 it would get .txt.
    settings.DefaultExt = "dic";
    std::optional<std::string> chosen;
    {
        modalanswer watch(L"Save", typename_(L"words"));
        chosen = dialogs.SaveFile(settings);
    }
    ASSERT_TRUE(chosen);
    EXPECT_EQ(std::filesystem::path(widen(*chosen)), folder / "words.dic");
}

} // namespace
} // namespace kanokpad::win32
