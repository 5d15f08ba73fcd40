// The Windows clipboard, as TIS-620 text.
#pragma once
#include "platform/services.h"
#include <optional>

namespace kanokpad::win32 {

// Other programs get Unicode text (CF_UNICODETEXT); copies between KANOKPAD windows also
// carry the exact bytes under a format of its own, so that nothing changes on the way. A
// clipboard that stays held by another program raises std::runtime_error.
class win32clipboard : public TClipboard {
  public:
    // owner: the window that owns what is copied (a null one is the task's).
    explicit win32clipboard(void* owner);
    bool HasText() const override;
    std::string AsText() const override;
    void SetAsText(std::string_view text) override;
    // The text only when nothing is lost on the way: KANOKPAD's own bytes, or Unicode text
    // whose every character TIS-620 holds (where AsText puts '?' for the others).
    std::optional<std::string> ExactText() const;

  private:
    std::optional<std::string> read(bool exact) const;
    void* owner;
    unsigned rawformat;
};

} // namespace kanokpad::win32
