// Huge pages for the heap while a large text is built, where glibc's heap allows it.
#include "text/hugeheap.h"
#include <algorithm>
#ifdef __GLIBC__
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace kanokpad::textstore {

#ifdef __GLIBC__

namespace {

// An object made for a text of kLarge bytes or more raises glibc's top pad until it is destroyed,
// and follow advises huge pages for the stretch between the last heap end seen and the present
// one.
constexpr std::size_t kLarge = 16 << 20;
constexpr std::size_t kMaxPad = std::size_t(1) << 30;
constexpr int kDefaultPad = 128 * 1024;

std::uintptr_t current() {
    return reinterpret_cast<std::uintptr_t>(::sbrk(0));
}

} // namespace

void hugeheap::onemainheap() {
    mallopt(M_ARENA_MAX, 1);
}

hugeheap::hugeheap(std::size_t expected) {
    if (expected < kLarge) return;
    active = true;
    std::size_t pad = std::min(expected + expected / 8, kMaxPad);
    // mallopt takes an int: the cap of 1 GB fits it, while the pad of a 4 GB text would not.
    mallopt(M_TOP_PAD, static_cast<int>(pad));
    mark = current();
}

hugeheap::~hugeheap() {
    if (active) mallopt(M_TOP_PAD, kDefaultPad);
}

void hugeheap::follow() {
    if (!active) return;
    std::uintptr_t now = current();
    if (now <= mark) return;
    const std::uintptr_t page = std::uintptr_t(::sysconf(_SC_PAGESIZE));
    // madvise needs a start on a page boundary: with 4 KB pages, a mark of 0x1234 becomes 0x2000.
    std::uintptr_t from = (mark + page - 1) & ~(page - 1);
    if (now > from) ::madvise(reinterpret_cast<void*>(from), now - from, MADV_HUGEPAGE);
    mark = now;
}

#else

void hugeheap::onemainheap() {}
hugeheap::hugeheap(std::size_t) {}
hugeheap::~hugeheap() = default;
void hugeheap::follow() {}

#endif

} // namespace kanokpad::textstore
