// The print dialog and the printer's job, on a printer of Wine's PostScript driver (the pages
// themselves are read back by test_print.sh).
#include "platform/win32/printer.h"

#include "modal.h"
#include "testprinter.h"
#include <commdlg.h>
#include <dlgs.h>
#include <filesystem>
#include <gtest/gtest.h>

namespace kanokpad::win32 {
namespace {

class WindowsPrinter : public ::testing::Test {
  protected:
    // A skip in SetUp also skips the test body, so without the printer none of these tests runs.
    // The default is set because the first test never chooses a printer, yet expects this one once
    // the dialog is accepted.
    void SetUp() override {
        if (!addtestprinter()) GTEST_SKIP() << "no PPD for the test printer";
        SetDefaultPrinterW(TestPrinter);
    }
};

TEST_F(WindowsPrinter, TheDialogChoosesThePrinterAndOpensWithTheRangeChosenLast) {
    win32printer printer;
    win32printdialog dialog(printer, nullptr);
    EXPECT_EQ(dialog.PrintRange(), TPrintDialog::prAllPages);
    {
        // The answer has to be waiting before Execute is called, since Execute returns only after
        // the dialog has closed. The inner scope ends this watch before the next one looks for the
        // same title.
        modalanswer watch(L"Print", [](HWND d) {
            SendDlgItemMessageW(d, rad2, BM_CLICK, 0, 0); // Selection
            press(d, IDOK);
        });
        ASSERT_TRUE(dialog.Execute());
    }
    EXPECT_EQ(dialog.PrintRange(), TPrintDialog::prSelection);
    EXPECT_EQ(printer.printername(), TestPrinter);
    EXPECT_TRUE(printer.output.empty());
    EXPECT_GT(printer.PageWidth(), 0);
    // Starts as unchecked, so the check below also fails if the callback never ran. The button is
    // only read here, not clicked: its state must come from the range accepted before, and
    // cancelling must leave that range alone.
    LRESULT selection = BST_UNCHECKED;
    {
        modalanswer watch(L"Print", [&](HWND d) {
            selection = SendDlgItemMessageW(d, rad2, BM_GETCHECK, 0, 0);
            press(d, IDCANCEL);
        });
        EXPECT_FALSE(dialog.Execute());
    }
    EXPECT_EQ(selection, BST_CHECKED);
    EXPECT_EQ(dialog.PrintRange(), TPrintDialog::prSelection);
}

TEST_F(WindowsPrinter, PrintingToAFileAsksForItsName) {
    const std::filesystem::path out = std::filesystem::temp_directory_path() / "kanokpad-job.prn";
    // A file left by an earlier run would satisfy the exists check below without any printing.
    std::filesystem::remove(out);
    win32printer printer;
    win32printdialog dialog(printer, nullptr);
    {
        modalanswer print(L"Print", [](HWND d) {
            SendDlgItemMessageW(d, chx1, BM_CLICK, 0, 0); // Print to file
            press(d, IDOK);
        });
        // Declared before the watch that captures it by reference, so the text outlives the
        // callback that sends its address.
        const std::wstring name = out.wstring();
        modalanswer file(L"Print to File", [&](HWND d) {
            // The name field is an edit control or a combo box depending on the style of the file
            // dialog, so both ids are given the name.
            SendMessageW(d, CDM_SETCONTROLTEXT, edt1, LPARAM(name.c_str()));
            SendMessageW(d, CDM_SETCONTROLTEXT, cmb13, LPARAM(name.c_str()));
            press(d, IDOK);
        });
        ASSERT_TRUE(dialog.Execute());
    }
    EXPECT_EQ(std::filesystem::path(printer.output), out);
    // Nothing is drawn between the two calls: even an empty job must create the file.
    printer.BeginDoc();
    printer.EndDoc();
    EXPECT_TRUE(std::filesystem::exists(out));
    std::filesystem::remove(out);
    // Cancelled, the file's name cancels the print.
    modalanswer print(L"Print", [](HWND d) { press(d, IDOK); }); // the box stays checked
    // Both watches stay in force until the test ends, because one Execute passes through both
    // dialogs. Accepting the first is not enough: the cancelled second makes the whole call false.
    modalanswer file(L"Print to File", [](HWND d) { press(d, IDCANCEL); });
    EXPECT_FALSE(dialog.Execute());
}

TEST_F(WindowsPrinter, AJobIsOneAtATimeAndAnAbortedOneIsGone) {
    win32printer printer;
    printer.choose(TestPrinter, nullptr);
    const std::filesystem::path out = std::filesystem::temp_directory_path() / "kanokpad-job.ps";
    printer.output = out.wstring();
    printer.BeginDoc();
    EXPECT_TRUE(printer.Printing());
    EXPECT_EQ(printer.PageNumber(), 1);
    // The refused call must leave the open job as it was: the page number goes from 1 to 2 with
    // the NewPage that follows.
    EXPECT_THROW(printer.BeginDoc(), EPrinterError);
    printer.NewPage();
    EXPECT_EQ(printer.PageNumber(), 2);
    printer.Abort();
    EXPECT_FALSE(printer.Printing());
    // The next job prints as if none had been cut short.
    printer.BeginDoc();
    printer.EndDoc();
    EXPECT_TRUE(std::filesystem::exists(out));
    std::filesystem::remove(out);
}

TEST_F(WindowsPrinter, APrinterThatIsNotThereIsAPrinterError) {
    win32printer printer;
    // Choosing a name that does not exist must not throw, as that would end the test here; the
    // error comes when the printer is first used, whether to measure a page or to start a job.
    printer.choose(L"No such printer", nullptr);
    EXPECT_THROW(printer.PageWidth(), EPrinterError);
    EXPECT_THROW(printer.BeginDoc(), EPrinterError);
}

} // namespace
} // namespace kanokpad::win32
