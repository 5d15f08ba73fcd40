// The system clipboard, as TIS-620 text.
#pragma once
#include "platform/services.h"

namespace kanokpad {

// Other programs get Unicode text with LF line breaks; copies between KANOKPAD windows also
// carry the exact bytes under a private type, so that nothing changes on the way.
class qtclipboard : public TClipboard {
  public:
    bool HasText() const override;
    std::string AsText() const override;
    void SetAsText(std::string_view text) override;
};

} // namespace kanokpad
