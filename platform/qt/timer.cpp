// The toolkit's timer handing its ticks to OnTimer.
#include "platform/qt/timer.h"

namespace kanokpad {

qttimer::qttimer() {
    QObject::connect(&timer, &QTimer::timeout, [this] {
        if (OnTimer) OnTimer();
    });
}

void qttimer::Start(int interval) {
    timer.setInterval(interval);
    timer.start();
}

} // namespace kanokpad
