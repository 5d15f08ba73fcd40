// The heap made ready for a large text: huge pages for the memory that building it takes.
#pragma once
#include <cstddef>
#include <cstdint>

namespace kanokpad::textstore {

// Fresh memory for 100 MB of lines came in 26,000 page faults of 4 KB, which cost more than
// all the rest of opening the file. While a large text is built, the heap grows in steps as
// large as the text, and each new step is offered to the kernel for huge pages before it is
// touched, so it faults in 2 MB at a time (opening 100 MB: 130 ms instead of 220). It relies
// on glibc growing its main heap by M_TOP_PAD; anywhere else it changes nothing.
class hugeheap {
  public:
    explicit hugeheap(std::size_t expected);
    ~hugeheap();
    hugeheap(const hugeheap&) = delete;
    hugeheap& operator=(const hugeheap&) = delete;

    // Called after each allocation: a heap that grew has its new part marked.
    void follow();

  private:
    bool active = false;
    std::uintptr_t mark = 0;
};

} // namespace kanokpad::textstore
