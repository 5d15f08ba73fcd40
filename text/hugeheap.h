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
    // Called first thing in main, before any thread starts: every thread then allocates from
    // the main heap, which is the one that grows in such steps. A file loaded on a thread of
    // its own would otherwise fill glibc's 64 MB heaps for threads, each step of them made
    // writable by a call of its own and faulted in 4 KB at a time (1 GB: 2.2 s instead of
    // 1.5 s).
    static void onemainheap();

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
