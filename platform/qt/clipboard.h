// The system clipboard, as TIS-620 text.
#pragma once
#include "platform/services.h"

namespace kanokpad {

// Other programs get Unicode text with LF line breaks; copies between KANOKPAD windows also
// carry the exact bytes under a private type, so that nothing changes on the way. A copy is
// held once and converted only when a program asks for it.
class qtclipboard : public TClipboard {
  public:
    bool HasText() const override;
    std::string AsText() const override;
    void SetAsText(std::string_view text) override;
    void SetAsTextBy(std::size_t length, const std::function<std::size_t(char*)>& write) override;
};

} // namespace kanokpad
