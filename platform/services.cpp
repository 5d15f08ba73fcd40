// The scroll-bar limits that the engine relies on, and the plain way to hand a text over.
#include "platform/services.h"
#include <algorithm>

namespace kanokpad {

void TClipboard::SetAsTextBy(std::size_t length, const std::function<std::size_t(char*)>& write) {
    std::string text(length, '\0');
    text.resize(write(text.data()));
    SetAsText(text);
}

void TControlScrollBar::SetRange(int v) {
    range = std::max(0, v);
    moveto(position);
    if (OnChange) OnChange();
}

void TControlScrollBar::SetPage(int v) {
    page = std::max(0, v);
    moveto(position);
    if (OnChange) OnChange();
}

void TControlScrollBar::SetPosition(int v) {
    int old = position;
    moveto(v);
    if (position != old && OnChange) OnChange();
}

void TControlScrollBar::moveto(int v) {
    int next = std::clamp(v, 0, Max());
    int delta = next - position;
    position = next;
    if (delta != 0 && OnScroll) OnScroll(delta);
}

} // namespace kanokpad
