// The system clipboard and the X selection, as TIS-620 text.
#pragma once
#include "platform/services.h"
#include <QClipboard>
#include <functional>

class QMimeData;

namespace kanokpad {

// Other programs get Unicode text with LF line breaks; copies between KANOKPAD windows also
// carry the exact bytes under a private type, so that nothing changes on the way. The same
// class serves the clipboard and, on X11, the selection that a middle click pastes. A copy is
// held once and converted only when a program asks for it.
class qtclipboard : public TClipboard {
  public:
    explicit qtclipboard(QClipboard::Mode mode = QClipboard::Clipboard) : mode(mode) {}
    bool HasText() const override;
    std::string AsText() const override;
    void SetAsText(std::string_view text) override;
    void SetAsTextBy(std::size_t length, const std::function<std::size_t(char*)>& write) override;

    // Takes the selection with text that is read only when a program asks for it, so that
    // selecting a large text costs nothing until it is pasted somewhere.
    void offer(std::function<std::string()> text);
    // Gives the selection up, if it is still ours.
    void withdraw();
    bool supported() const;

  private:
    bool owned() const;
    QClipboard::Mode mode;
};

// The text of dragged or copied data as the document holds it: the exact bytes another
// KANOKPAD window offers, or Unicode text converted, with CR LF line breaks.
bool hastext(const QMimeData* data);
std::string textof(const QMimeData* data);

} // namespace kanokpad
