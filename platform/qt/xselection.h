// A paste's text read from the X selection over a connection of our own, converted as it
// arrives: a large text from another program is never held whole as UTF-8 or UTF-16.
#pragma once
#include <QClipboard>
#include <optional>
#include <string>

namespace kanokpad {

// The text another program holds on the clipboard or the selection, as tis620lines() makes it
// from UTF-8. None when the program is not on X, when the owner gives no UTF-8 text, or when it
// stops answering: the toolkit's way of asking is then the one left.
std::optional<std::string> xselectiontext(QClipboard::Mode mode);

} // namespace kanokpad
