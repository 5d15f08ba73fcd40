// The program icon, compiled into the program: 32 x 32 pixels in 16 colours for the window
// and the About box, and larger sizes for the desktop.
#pragma once
#include <QIcon>
#include <QPixmap>

namespace kanokpad {

QPixmap programicon32();
// Every size, for the window manager and the desktop to choose from.
QIcon programicon();

} // namespace kanokpad
