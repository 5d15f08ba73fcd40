// Loads the file named on the command line into a TStringList and prints its line count, for
// timing a whole load, start to exit, beside other editors.
#include "text/fileerror.h"
#include "text/stringlist.h"
#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FILE\n", argv[0]);
        return 2;
    }
    kanokpad::TStringList lines;
    try {
        lines.LoadFromFile(argv[1]);
    } catch (const kanokpad::EFileError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    std::printf("%d\n", lines.Count());
    return 0;
}
