// The scroll-bar limits that the engine relies on.
#include "platform/services.h"
#include <algorithm>

namespace kanokpad {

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
