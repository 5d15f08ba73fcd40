// A text on the clipboard, held once however large it is: as its TIS-620 bytes until a
// program asks for Unicode, then as the UTF-8 form alone, from which the bytes come back
// exactly when KANOKPAD asks for them.
#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace kanokpad {

class cliptext {
  public:
    // write puts at most length bytes into the memory it is given and returns how many.
    cliptext(std::size_t length, const std::function<std::size_t(char*)>& write);
    ~cliptext();
    cliptext(const cliptext&) = delete;
    cliptext& operator=(const cliptext&) = delete;

    std::size_t size() const { return length; }
    // Whether the bytes are still held; once converted only the UTF-8 form is.
    bool held() const { return mem != nullptr; }
    // Valid while held().
    std::string_view bytes() const { return {mem, length}; }

    // The size of the UTF-8 form: LF for each CR LF, U+FFFD for a byte without a character.
    std::size_t utf8size() const;
    // Writes the UTF-8 form, utf8size() bytes, to out, handing the bytes' memory back to the
    // system as it goes; out must then be kept for rebuild().
    void convert(char* out);
    // The bytes again, size() of them, from the UTF-8 form that convert() wrote.
    void rebuild(std::string_view utf8, char* out) const;

  private:
    void releaseupto(std::size_t n);
    void except(std::size_t at, char b);

    char* mem = nullptr; // pages of our own, so that they can be returned one by one
    std::size_t length = 0, mapped = 0, released = 0;
    // The bytes that the UTF-8 form does not bring back by itself: those without a character
    // (U+FFFD there) and LFs without a CR before them. In order, each as its distance from the
    // one before in seven-bit groups, then the byte: a few bytes each, even where every byte
    // of a text is one.
    std::string exceptions;
    std::size_t lastexception = 0;
};

} // namespace kanokpad
