// TIS-620 bytes <-> Unicode, at the boundary where the desktop speaks Unicode
// (clipboard, input methods, file names shown to the user).
#pragma once
#include <QList>
#include <QString>
#include <string>
#include <string_view>

namespace kanokpad {

// 0xA1-0xDA and 0xDF-0xFB are U+0E01-U+0E3A and U+0E3F-U+0E5B; bytes below 0x80 are ASCII.
// Other bytes have no Thai meaning; they travel as U+0080-U+00FF so nothing is lost.
QString tis620toqstring(std::string_view bytes);
// Characters with no TIS-620 byte are dropped when dropunknown, else become '?'.
std::string qstringtotis620(const QString& text, bool dropunknown = false);
// One character's byte, or -1 when it has none.
int tis620byte(char32_t c);
// The bytes of typed text. Only ASCII and Thai are typed: the Latin-1 characters that stand in
// for bytes without a Thai meaning (so that such bytes survive the clipboard) have no TIS-620
// code to type, and other characters none at all.
std::string typablebytes(const QString& text);

} // namespace kanokpad
