// The Print command on the real window: the dialog's answer, the item disabled while a job
// runs, the caption, Esc, and real PDF files.
#include "tests/shell/windowfixture.h"
#include <QFile>
#include <QPrintDialog>
#include <QRadioButton>
#include <QTimer>
#include <set>

namespace kanokpad {
namespace {

class scripteddialog : public TPrintDialog {
  public:
    bool Execute() override {
        ++shown;
        return answer;
    }
    TPrintRange PrintRange() const override { return range; }
    bool answer = true;
    TPrintRange range = prAllPages;
    int shown = 0;
};

class printcommand : public windowtest {
  protected:
    printcommand() {
        auto scripted = std::make_unique<scripteddialog>();
        dialog = scripted.get();
        window.PrintDialog = std::move(scripted);
        shell().printer.device().setOutputFormat(QPrinter::PdfFormat);
        shell().printer.device().setOutputFileName(pdf());
        window.SetCaption("doc-KANOKPAD");
    }
    QString pdf() const { return dir.filePath("out.pdf"); }
    // `count` lines of Thai: a consonant with an upper vowel and a tone mark, 40 cells a line.
    void thailines(int count) {
        std::string line;
        for (int i = 0; i < 40; ++i) line += "\xA1\xD4\xE8";
        window.memo->lines.Clear();
        for (int i = 0; i < count; ++i) window.memo->lines.Add(line);
        window.memo->modified = false;
    }
    QByteArray pdfbytes() const {
        QFile f(pdf());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    int pdfpages() const { return int(pdfbytes().count("/Type /Page /")); }
    // Calls `probe` each time the print lets pending events through.
    void whileprinting(std::function<void()> probe) {
        auto* timer = new QTimer(&shell());
        timer->setInterval(0);
        QObject::connect(timer, &QTimer::timeout, probe);
        timer->start();
    }

    scripteddialog* dialog = nullptr;
};

TEST_F(printcommand, PrintsTheDocumentToAOneBitPdf) {
    thailines(70);
    std::set<std::string> titles;
    std::set<bool> enabled;
    whileprinting([&] {
        titles.insert(shell().windowTitle().toStdString());
        enabled.insert(action(window.Printsel)->isEnabled());
    });
    action(window.Printsel)->trigger();

    EXPECT_EQ(dialog->shown, 1);
    // 32 rows a page on A4, 28 on Letter: three pages either way.
    EXPECT_EQ(pdfpages(), 3);
    const QByteArray bytes = pdfbytes();
    // Our own compact form: the text's cells as glyphs, no page pictures.
    EXPECT_GT(bytes.count("/Subtype /Type3"), 0);
    EXPECT_EQ(bytes.count("/Subtype /Image"), 0);
    EXPECT_TRUE(titles.count("Printing page 2 - ESC to break"));
    EXPECT_EQ(enabled, std::set<bool>{false});
    EXPECT_EQ(shell().windowTitle(), "doc-KANOKPAD");
    EXPECT_TRUE(action(window.Printsel)->isEnabled());
    EXPECT_TRUE(window.memo->modified);
}

TEST_F(printcommand, CancelledOrEmptySelectionPrintsNothing) {
    thailines(3);
    dialog->answer = false;
    action(window.Printsel)->trigger();
    EXPECT_FALSE(QFile::exists(pdf()));
    dialog->answer = true;
    dialog->range = TPrintDialog::prSelection;
    action(window.Printsel)->trigger();
    EXPECT_FALSE(QFile::exists(pdf()));
    EXPECT_FALSE(window.memo->modified);
    // With a selection, the same range prints it.
    window.memo->selectall();
    action(window.Printsel)->trigger();
    EXPECT_EQ(pdfpages(), 1);
}

TEST_F(printcommand, EscDiscardsTheJob) {
    thailines(200);
    whileprinting([&] { QTest::keyClick(textsurface(), Qt::Key_Escape); });
    action(window.Printsel)->trigger();
    EXPECT_FALSE(shell().printer.Printing());
    EXPECT_FALSE(QFile::exists(pdf()));
    EXPECT_EQ(shell().windowTitle(), "doc-KANOKPAD");
    EXPECT_TRUE(action(window.Printsel)->isEnabled());
}

TEST_F(printcommand, PrinterErrorIsShownAndTheCommandEnds) {
    shell().printer.device().setOutputFileName(dir.filePath("missing/out.pdf"));
    thailines(3);
    action(window.Printsel)->trigger();
    ASSERT_EQ(dialogs.shown.size(), 1u);
    const QString shown = QString::fromStdString(dialogs.shown[0]);
    EXPECT_TRUE(shown.startsWith("error Cannot create file")) << dialogs.shown[0];
    EXPECT_TRUE(shown.endsWith("No such file or directory")) << dialogs.shown[0];
    EXPECT_EQ(shell().windowTitle(), "doc-KANOKPAD");
    EXPECT_TRUE(action(window.Printsel)->isEnabled());
}

// The real dialog: All and Selection offered, no page range, and the range chosen last time
// is where it opens next time.
TEST(printdialog, OffersAllOrSelectionAndRemembersTheChoice) {
    QTemporaryDir dir;
    qtprinter printer;
    printer.device().setOutputFormat(QPrinter::PdfFormat);
    printer.device().setOutputFileName(dir.filePath("out.pdf"));
    QWidget parent;
    qtprintdialog dialog(printer, &parent);
    // The options part of the dialog may be folded away; what it offers is what is not hidden
    // or disabled there.
    auto offered = [](QWidget* w) { return !w->isHidden() && w->isEnabled(); };
    auto answer = [&](bool chooseselection, std::string& seen) {
        QTimer::singleShot(0, [=, &seen] {
            auto* box = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
            if (!box) return;
            auto* all = box->findChild<QRadioButton*>("printAll");
            auto* selection = box->findChild<QRadioButton*>("printSelection");
            auto* pages = box->findChild<QRadioButton*>("printRange");
            if (all && selection && pages)
                seen = std::string(all->isChecked() ? "all" : "") +
                       (selection->isChecked() ? "selection" : "") +
                       (offered(selection) ? "" : " no selection") +
                       (offered(pages) ? " page range" : "");
            if (chooseselection && selection) selection->setChecked(true);
            box->accept();
        });
    };
    std::string first, second;
    answer(true, first);
    ASSERT_TRUE(dialog.Execute());
    EXPECT_EQ(first, "all");
    EXPECT_EQ(dialog.PrintRange(), TPrintDialog::prSelection);
    answer(false, second);
    ASSERT_TRUE(dialog.Execute());
    EXPECT_EQ(second, "selection");
    EXPECT_EQ(dialog.PrintRange(), TPrintDialog::prSelection);
}

} // namespace
} // namespace kanokpad
