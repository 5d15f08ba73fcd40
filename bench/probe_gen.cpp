// Writes the load comparison's test files: `lines FILE BYTES` for Thai lines of about 65
// bytes with CR LF, `oneline FILE BYTES` for a single line with no break.
#include "bench/gen_thai.h"
#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
    if (argc != 4 || (std::strcmp(argv[1], "lines") && std::strcmp(argv[1], "oneline"))) {
        std::fprintf(stderr, "usage: %s lines|oneline FILE BYTES\n", argv[0]);
        return 2;
    }
    auto bytes = static_cast<std::size_t>(std::strtoull(argv[3], nullptr, 10));
    kanokpad::bench::thaigen gen;
    try {
        bool lines = std::strcmp(argv[1], "lines") == 0;
        kanokpad::bench::ensurefile(argv[2], bytes,
                                    [&] { return lines ? gen.text(bytes) : gen.longline(bytes); });
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
