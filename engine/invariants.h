// The engine's invariants, checked from outside after each operation by the random-operation
// tests and the fuzz targets. The check reads the whole document: it is for tests, never for
// a keystroke.
#pragma once
#include "engine/thaimemo.h"
#include <string>

namespace kanokpad {

// Empty when every invariant holds; otherwise the first one broken, in one line.
std::string invariantfault(const tm& memo);

} // namespace kanokpad
