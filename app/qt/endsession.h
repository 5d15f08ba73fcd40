// The ends of the program that come from outside on Linux: they bring the recovery journal up
// to date first.
#pragma once
#include "app/recovery.h"

namespace kanokpad {

// SIGTERM, SIGHUP and SIGINT bring the journal up to date and end the program.
void flushonsignals(journalkeeper& keeper);

// When the desktop session ends, the questions of Exit are asked if the session manager lets
// the program ask; otherwise the journal is brought up to date and kept.
void endwithsession(Divizevav& window, journalkeeper& keeper);

} // namespace kanokpad
