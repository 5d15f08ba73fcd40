// The Windows clipboard, as TIS-620 text.
#pragma once
#include "platform/services.h"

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

  private:
    void* owner;
    unsigned rawformat;
};

} // namespace kanokpad::win32
