// TIS-620 bytes <-> Unicode, at the boundary where the desktop speaks Unicode
// (clipboard, input methods, file names shown to the user).
#pragma once
#include <QList>
#include <QString>
#include <string>
#include <string_view>

namespace kanokpad {

// The Thai Windows code page: bytes below 0x80 are ASCII; 0xA1-0xDA and 0xDF-0xFB are
// U+0E01-U+0E3A and U+0E3F-U+0E5B; 0xA0 is the no-break space and 0x80-0x9F hold a few signs
// (the euro, quotation marks, bullet, dashes, ellipsis). Bytes without a character there
// become U+FFFD, so no other character is ever mistaken for them.
QString tis620toqstring(std::string_view bytes);
// Characters with no TIS-620 byte are dropped when dropunknown, else become '?'.
std::string qstringtotis620(const QString& text, bool dropunknown = false);
// Text from another program as a document holds it: CR LF line breaks, '?' for characters
// without a byte.
std::string tis620lines(const QString& text);
// One character's byte, or -1 when it has none.
int tis620byte(char32_t c);
// The bytes of typed text. Only ASCII and Thai are typed: the code page's few signs at
// 0x80-0x9F are not typable, and other characters have no byte at all.
std::string typablebytes(const QString& text);

} // namespace kanokpad
