// The shell's file dialogs and message boxes, as the toolkit shows them.
#include "platform/qt/dialogs.h"
#include "platform/qt/filenames.h"
#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <cstdio>

namespace kanokpad {

namespace {

// "Textfiles|*.txt|All files|*.*" as the toolkit writes it: "Textfiles (*.txt)",
// "All files (*)". "*.*" means every file, also one whose name has no dot.
QStringList namefilters(const std::string& filter) {
    const QStringList parts = QString::fromUtf8(filter).split(QLatin1Char('|'));
    QStringList out;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString& p : patterns)
            if (p == QLatin1String("*.*")) p = QStringLiteral("*");
        out << parts[i] + QLatin1String(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return out;
}

// A pattern such as "*.txt" in the name box proposes no file; the filter already shows it.
bool proposesname(const std::string& name) {
    return !name.empty() && name.find_first_of("*?") == std::string::npos;
}

// The toolkit takes the close box of a message box as its escape button; for a question
// it is neither answer, and the caller decides what that means.
class questionbox : public QMessageBox {
  public:
    using QMessageBox::QMessageBox;

  protected:
    void closeEvent(QCloseEvent* event) override { QDialog::closeEvent(event); }
};

void showbox(QMessageBox::Icon icon, const QString& title, const std::string& text,
             QWidget* parent) {
    QMessageBox box(icon, title, filenametext(text), QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

} // namespace

std::optional<std::string> qtdialogs::showfiledialog(const TFileDialog& settings, bool saving) {
    QFileDialog dialog(parent, QString::fromUtf8(settings.Title));
    dialog.setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::AnyFile);
    const QStringList filters = namefilters(settings.Filter);
    dialog.setNameFilters(filters);
    if (settings.FilterIndex >= 1 && settings.FilterIndex <= filters.size())
        dialog.selectNameFilter(filters[settings.FilterIndex - 1]);
    dialog.setDefaultSuffix(QString::fromUtf8(settings.DefaultExt));
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !(settings.Options & ofOverwritePrompt));
    if (!settings.InitialDir.empty())
        dialog.setDirectory(filenametext(settings.InitialDir));
    else if (!lastfolder.isEmpty())
        dialog.setDirectory(lastfolder);
    if (proposesname(settings.FileName)) dialog.selectFile(filenametext(settings.FileName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    const QString chosen = dialog.selectedFiles().first();
    lastfolder = QFileInfo(chosen).absolutePath();
    return filenamebytes(chosen);
}

std::optional<std::string> qtdialogs::OpenFile(const TFileDialog& dialog) {
    return showfiledialog(dialog, false);
}

std::optional<std::string> qtdialogs::SaveFile(const TFileDialog& dialog) {
    return showfiledialog(dialog, true);
}

QString qtdialogs::boxtitle() const {
    return parent ? parent->window()->windowTitle() : QStringLiteral("KANOKPAD");
}

TAnswer qtdialogs::Confirm(const std::string& text) {
    questionbox box(QMessageBox::Question, boxtitle(), filenametext(text), QMessageBox::NoButton,
                    parent);
    box.setTextFormat(Qt::PlainText);
    QPushButton* yes = box.addButton(QMessageBox::Yes);
    QPushButton* no = box.addButton(QMessageBox::No);
    box.setDefaultButton(yes);
    box.setEscapeButton(no);
    box.exec();
    if (box.clickedButton() == yes) return TAnswer::Yes;
    if (box.clickedButton() == no) return TAnswer::No;
    return TAnswer::None;
}

void qtdialogs::ShowMessage(const std::string& text) {
    showbox(QMessageBox::Information, boxtitle(), text, parent);
}

// The error also goes to the standard error stream, where it stays for whoever started the
// program from a terminal or watches it from a script.
void qtdialogs::ShowError(const std::string& text) {
    std::fprintf(stderr, "kanokpad: %s\n", filenametext(text).toUtf8().constData());
    std::fflush(stderr);
    showbox(QMessageBox::Critical, boxtitle(), text, parent);
}

} // namespace kanokpad
