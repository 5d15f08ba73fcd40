// Large copies handed to other programs on X while their text is still being converted.
#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <utility>

namespace kanokpad {

class cliptext;

// A text larger than one X request goes to another program in increments: the toolkit sends
// the next one each time the program has taken the one before. Such a request can be answered
// as soon as the conversion begins, with the text's size; this gate holds each increment back
// until its part of the text is written. It sees the X events before the toolkit does.
class incrementgate {
  public:
    // The gate of this connection to X, set up on first use; none off X.
    static incrementgate* get();

    // Whether the request being answered now may have text that is not converted yet: one
    // for UTF-8 into a property of the program's own, for a text that cannot go whole, so
    // that it goes in increments. If so, its increments wait for text from here on.
    bool answerahead(cliptext& text);
    // The text is going: no increment waits for it any more.
    void forget(const cliptext& text);

    // The filter's part: each X event before the toolkit handles it.
    void see(const void* event);

  private:
    incrementgate(void* connection);

    using window = std::uint32_t;
    using atom = std::uint32_t;
    struct transfer {
        cliptext* text;
        std::size_t sent; // increments that the toolkit has been asked for
    };
    atom utf8 = 0, temporary = 0;
    std::size_t largest = 0; // the most data one X request carries
    // The request being handled now, if it may be answered ahead: its window and property.
    std::pair<window, atom> asking{0, 0};
    std::map<std::pair<window, atom>, transfer> transfers;
};

} // namespace kanokpad
