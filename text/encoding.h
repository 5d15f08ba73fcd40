// Documents are TIS-620 bytes, while most Thai text on the Linux desktop is UTF-8: which files
// are UTF-8 Thai text, and their conversion both ways through the Thai Windows code page.
#pragma once
#include "text/readfile.h"
#include <cstdint>
#include <string>
#include <string_view>

namespace kanokpad {

// How a document's file holds its text.
enum class TEncoding {
    tis620,  // the bytes themselves
    utf8,    // UTF-8, converted through the code page
    utf8bom, // the same, after a byte order mark
};

// The code page: ASCII, 0x80-0xA0's € … ‘ ’ “ ” • – — and no-break space, and the Thai
// letters, marks and digits of TIS-620. A byte with no character gives 0.
char32_t cp874char(unsigned char b);
// -1 for a character the code page does not hold.
int cp874byte(char32_t c);
// What a byte shows as in a window font: its character, the sign for DEL, and the replacement
// sign for control bytes and bytes with no character.
char32_t displaychar(unsigned char b);
// Text with every lone LF made CR LF, as other programs' text on the clipboard may come.
std::string crlflines(std::string_view text);

// What a text is, read up to its first NUL byte, as a document's text ends there.
struct TTextKind {
    TEncoding encoding = TEncoding::tis620;
    // UTF-8 only: the characters that the code page does not hold; they would become '?'.
    std::int64_t lost = 0;
};

// UTF-8 needs every byte sequence to be valid and one Thai character at least, so text that
// reads the same either way (ASCII) stays bytes, and real TIS-620 text, whose Thai bytes do
// not form UTF-8's sequences, is never taken for UTF-8.
TTextKind examinetext(std::string_view bytes);

// UTF-8 text (as examine found it) in TIS-620, up to the first NUL, without the byte order
// mark; a character the code page does not hold becomes '?'.
std::string utf8totis620(std::string_view bytes);

// A document's file, examined and still open: what it holds, found by one reading that for
// UTF-8 text also gives its TIS-620 form, so that loading it reads the file no further, and
// for bytes reads the file that was examined, whatever is put at its path meanwhile.
class TTextFile {
  public:
    // Raises EFileError. Reading stops at the first byte that is not UTF-8.
    explicit TTextFile(const std::string& path);

    TOpenFile opened;
    TTextKind kind;
    // UTF-8 only: the text in TIS-620, as utf8totis620 makes it.
    std::string text;
};

// Appends the UTF-8 form of TIS-620 bytes; a byte with no character in the code page becomes
// U+FFFD, the replacement character.
void appendutf8(std::string& out, std::string_view bytes);

} // namespace kanokpad
