// libFuzzer target: a dictionary and a text for the word-list pass's segmenter
// (tests/engine/dictcheck.h).
#include "dictcheck.h"
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string fault = kanokpad::testing::segmentfault(data, size);
    if (!fault.empty()) {
        std::fprintf(stderr, "%s\n", fault.c_str());
        std::abort();
    }
    return 0;
}
