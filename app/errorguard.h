// The one place where every failure of a command or an event handler ends up: its text for
// the error box, and the application object whose event dispatch catches what is left.
#pragma once
#include "app/errortext.h"
#include <QApplication>
#include <functional>
#include <string>

namespace kanokpad {

// No exception of an event handler or a menu command reaches the toolkit's event loop, which
// would end the program: it is shown through onerror, and the program goes on.
class guardedapplication : public QApplication {
  public:
    guardedapplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;

    std::function<void(const std::string& text)> onerror;
};

} // namespace kanokpad
