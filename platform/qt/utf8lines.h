// UTF-8 text from another program turned into the bytes a document holds, piece by piece as it
// arrives, so that a large paste is never held whole in another form.
#pragma once
#include <string>
#include <string_view>

namespace kanokpad {

// The bytes are those of tis620lines() for the whole text read as UTF-8: CR LF line breaks,
// '?' for a character without a byte and for each byte of a malformed sequence, and a byte
// order mark at the very start left out. A character split between pieces is whole again.
class utf8lines {
  public:
    // Appends the bytes of the next piece to out.
    void add(std::string_view piece, std::string& out);
    // The end of the text: a character still incomplete is malformed.
    void finish(std::string& out);

  private:
    // Converts whole characters from the front of the bytes and returns how many bytes it took;
    // a character that may continue past their end is left unless final.
    std::size_t convert(std::string_view bytes, bool final, char*& out);

    std::string carry; // the start of a character that the next piece continues
    bool cr = false;   // the last character was a CR, whose LF makes one line break
    bool start = true; // nothing has been converted yet
};

} // namespace kanokpad
