// A text on the clipboard, held once however large it is: as its TIS-620 bytes until a
// program asks for Unicode, then as the UTF-8 form alone, from which the bytes come back
// exactly when KANOKPAD asks for them.
#pragma once
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace kanokpad {

class cliptext {
  public:
    // write puts at most length bytes into the memory it is given and returns how many.
    cliptext(std::size_t length, const std::function<std::size_t(char*)>& write);
    ~cliptext();
    cliptext(const cliptext&) = delete;
    cliptext& operator=(const cliptext&) = delete;

    std::size_t size() const { return length; }
    // Whether the bytes are still held; once their conversion has begun only the UTF-8 form is.
    bool held() const { return !converting; }
    // Valid while held().
    std::string_view bytes() const { return {mem, length}; }

    // The size of the UTF-8 form: LF for each CR LF, U+FFFD for a byte without a character.
    std::size_t utf8size();
    // Begins writing the UTF-8 form, utf8size() bytes, to out on threads of its own, from its
    // start on, handing the bytes' memory back to the system as it goes; out must then be kept
    // for rebuild(). The text waits for the conversion to end before it goes.
    void beginconvert(char* out);
    // Waits until the first n bytes of the UTF-8 form are written, all of it by default. A
    // conversion that failed throws its error here.
    void awaitconverted(std::size_t n = std::size_t(-1)) const;
    // beginconvert(), and waits for all of it.
    void convert(char* out);
    // The bytes again, size() of them, from the UTF-8 form that the conversion wrote, once it
    // is all written.
    void rebuild(std::string_view utf8, char* out) const;

  private:
    // The text is converted in stretches, several at a time.
    void populate();
    std::size_t stretches() const;
    void convertall(char* out);
    void convertstretch(std::size_t k, char* out, char* end);
    void stretchdone(std::size_t k);
    void releaseall();

    char* mem = nullptr; // pages of our own, so that they can be returned as they are done
    std::size_t length = 0, mapped = 0;
    // Where each stretch's UTF-8 form begins, and its end; empty until utf8size().
    std::vector<std::size_t> starts;
    // For each stretch, the bytes that the UTF-8 form does not bring back by itself: those
    // without a character (U+FFFD there) and LFs without a CR before them. In order, each as
    // its distance from the one before (from the stretch's start for the first) in seven-bit
    // groups, then the byte: a few bytes each, even where every byte of a text is one.
    std::vector<std::string> exceptions;

    bool converting = false;
    std::thread worker;
    // The stretches converted, and how many of them in a row from the first, guarded.
    mutable std::mutex progress;
    mutable std::condition_variable advanced;
    std::vector<char> finished;
    std::size_t ready = 0;
    std::exception_ptr failure;
};

} // namespace kanokpad
