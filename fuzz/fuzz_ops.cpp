// libFuzzer target: the input chooses a stream of engine operations (tests/engine/randomops.h),
// and the engine's invariants are checked after every one.
#include "randomops.h"
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string fault = kanokpad::testing::replayops(data, size);
    if (!fault.empty()) {
        std::fprintf(stderr, "%s\n", fault.c_str());
        std::abort();
    }
    return 0;
}
