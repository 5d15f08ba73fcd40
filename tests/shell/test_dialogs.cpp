// The toolkit's dialogs as the shell sets them up: the question's buttons and answers, the
// file dialogs' settings, and the names they return.
#include "platform/qt/dialogs.h"
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace kanokpad {
namespace {

// The dialogs wait in their own loop: act on the next one from a timer once it is shown. A
// dialog that the action leaves open is closed after a while, so a failure cannot hang.
template <class Dialog> void onmodal(std::function<void(Dialog*)> act) {
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, act] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible()) return;
        poll->stop();
        poll->deleteLater();
        QPointer<QDialog> dialog = qobject_cast<QDialog*>(modal);
        QTimer::singleShot(3000, [dialog] {
            if (dialog) dialog->done(QDialog::Rejected);
        });
        auto* typed = qobject_cast<Dialog*>(modal);
        EXPECT_NE(typed, nullptr);
        if (typed) act(typed);
    });
    poll->start(5);
}

class dialogs : public ::testing::Test {
  protected:
    dialogs() { parent.setWindowTitle("noname.txt-KANOKPAD"); }
    QString path(const char* name) const { return dir.path() + "/" + name; }
    QWidget parent;
    qtdialogs shell{&parent};
    QTemporaryDir dir;
};

TEST_F(dialogs, TheQuestionHasExactlyYesAndNoWithYesTheDefault) {
    QStringList seen;
    onmodal<QMessageBox>([&](QMessageBox* box) {
        for (QAbstractButton* b : box->buttons()) seen << b->text();
        EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::Yes));
        EXPECT_EQ(box->escapeButton(), box->button(QMessageBox::No));
        EXPECT_EQ(box->windowTitle(), "noname.txt-KANOKPAD");
        // Shown as plain text, and a TIS-620 name reads as Thai.
        EXPECT_EQ(box->text(), QString::fromUtf8("Save <b>ก.txt?"));
        EXPECT_EQ(box->textFormat(), Qt::PlainText);
        QTest::keyClick(box, Qt::Key_Return);
    });
    EXPECT_EQ(shell.Confirm("Save <b>\xA1.txt?"), TAnswer::Yes);
    EXPECT_EQ(seen, (QStringList{"&Yes", "&No"}));
}

TEST_F(dialogs, EscAnswersNoAndTheCloseBoxNeither) {
    struct row {
        const char* what;
        std::function<void(QMessageBox*)> act;
        TAnswer answer;
    };
    const row rows[] = {
        {"Esc", [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); }, TAnswer::No},
        {"close box", [](QMessageBox* box) { box->close(); }, TAnswer::None},
        {"No clicked", [](QMessageBox* box) { box->button(QMessageBox::No)->click(); },
         TAnswer::No},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        onmodal<QMessageBox>(r.act);
        EXPECT_EQ(shell.Confirm("Save noname.txt?"), r.answer);
    }
}

TEST_F(dialogs, ErrorAndMessageBoxesHaveOneOkButton) {
    for (bool error : {true, false}) {
        onmodal<QMessageBox>([&](QMessageBox* box) {
            EXPECT_EQ(box->standardButtons(), QMessageBox::Ok);
            EXPECT_EQ(box->icon(), error ? QMessageBox::Critical : QMessageBox::Information);
            EXPECT_EQ(box->text(), "No such file or directory: /x/\xE0\xB8\x81");
            QTest::keyClick(box, Qt::Key_Return);
        });
        ::testing::internal::CaptureStderr();
        if (error)
            shell.ShowError("No such file or directory: /x/\xA1");
        else
            shell.ShowMessage("No such file or directory: /x/\xA1");
        // Errors are also written where a script or a terminal sees them.
        const std::string written = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(written.find("kanokpad: No such file or directory: /x/\xE0\xB8\x81\n") !=
                      std::string::npos,
                  error);
    }
}

TEST_F(dialogs, SaveDialogProposesTheNameAndAddsTheDefaultExtension) {
    const TFileDialog settings{"Save file as",
                               "Textfiles|*.txt|Dictionaries|*.dic|Documents|*.doc|All files|*.*",
                               1,
                               path("old.txt").toStdString(),
                               "txt",
                               ofOverwritePrompt,
                               ""};
    onmodal<QFileDialog>([&](QFileDialog* dialog) {
        EXPECT_EQ(dialog->windowTitle(), "Save file as");
        EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
        EXPECT_EQ(dialog->nameFilters(), (QStringList{"Textfiles (*.txt)", "Dictionaries (*.dic)",
                                                      "Documents (*.doc)", "All files (*)"}));
        EXPECT_EQ(dialog->selectedNameFilter(), "Textfiles (*.txt)");
        EXPECT_FALSE(dialog->testOption(QFileDialog::DontConfirmOverwrite));
        EXPECT_EQ(dialog->directory().absolutePath(), dir.path());
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->text(), "old.txt");
        name->setText("letter");
        static_cast<QDialog*>(dialog)->accept(); // the OK button
    });
    EXPECT_EQ(shell.SaveFile(settings), path("letter.txt").toStdString());

    // The next dialog that proposes no folder opens where this one was accepted; an open
    // dialog takes the name of a file that does not exist.
    TFileDialog open{"Open dictionary", settings.Filter, 2, "*.dic", "", ofHideReadOnly, ""};
    onmodal<QFileDialog>([&](QFileDialog* dialog) {
        EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptOpen);
        EXPECT_EQ(dialog->selectedNameFilter(), "Dictionaries (*.dic)");
        EXPECT_EQ(dialog->directory().absolutePath(), dir.path());
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->text(), "");
        name->setText("missing.dic");
        static_cast<QDialog*>(dialog)->accept(); // the OK button
    });
    EXPECT_EQ(shell.OpenFile(open), path("missing.dic").toStdString());

    // A folder of its own wins over the last one.
    QTemporaryDir other;
    open.InitialDir = other.path().toStdString();
    onmodal<QFileDialog>([&](QFileDialog* dialog) {
        EXPECT_EQ(dialog->directory().absolutePath(), other.path());
        dialog->reject();
    });
    EXPECT_EQ(shell.OpenFile(open), std::nullopt);
}

TEST_F(dialogs, ACancelledFileDialogReturnsNothing) {
    onmodal<QFileDialog>([](QFileDialog* dialog) { dialog->reject(); });
    EXPECT_EQ(shell.OpenFile(TFileDialog{}), std::nullopt);
}

} // namespace
} // namespace kanokpad
