// The shell's file dialogs and message boxes, as the toolkit shows them.
#pragma once
#include "platform/services.h"
#include <QString>

class QWidget;

namespace kanokpad {

// Every dialog is modal over the parent window; the message boxes carry its title.
class qtdialogs : public TDialogs {
  public:
    explicit qtdialogs(QWidget* parent) : parent(parent) {}
    std::optional<std::string> OpenFile(const TFileDialog& dialog) override;
    std::optional<std::string> SaveFile(const TFileDialog& dialog) override;
    TAnswer Confirm(const std::string& text) override;
    void ShowMessage(const std::string& text) override;
    void ShowError(const std::string& text) override;

  private:
    std::optional<std::string> showfiledialog(const TFileDialog& settings, bool saving);
    QString boxtitle() const;
    QWidget* parent;
    // A dialog that proposes no folder opens where the last one was accepted.
    QString lastfolder;
};

} // namespace kanokpad
