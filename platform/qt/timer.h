// A timer of the toolkit's event loop as the program's logic uses one (TTimer).
#pragma once
#include "platform/services.h"
#include <QTimer>

namespace kanokpad {

class qttimer : public TTimer {
  public:
    qttimer();
    void Start(int interval) override;
    void Stop() override { timer.stop(); }
    bool Active() const override { return timer.isActive(); }

  private:
    QTimer timer;
};

} // namespace kanokpad
