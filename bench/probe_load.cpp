// Loads the file named on the command line into a TStringList and prints its line count, for
// timing a whole load, start to exit, beside other editors. With --background it is read as
// the program's Open reads it: examined once, then on a thread of its own, appended piece by
// piece.
#include "text/backgroundload.h"
#include "text/fileerror.h"
#include "text/hugeheap.h"
#include "text/stringlist.h"
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

namespace {
void loadbackground(kanokpad::TStringList& lines, const std::string& path) {
    auto file = std::make_shared<kanokpad::TTextFile>(path);
    const std::int64_t size = kanokpad::backgroundload::textsize(*file);
    kanokpad::backgroundload load(kanokpad::backgroundload::textsource(std::move(file)), size, 256);
    while (!load.take(lines, std::chrono::milliseconds(40))) {
    }
}
} // namespace

int main(int argc, char** argv) {
    const bool background = argc == 3 && std::string(argv[1]) == "--background";
    if (argc != 2 && !background) {
        std::fprintf(stderr, "usage: %s [--background] FILE\n", argv[0]);
        return 2;
    }
    // As the program's main does first.
    kanokpad::textstore::hugeheap::onemainheap();
    kanokpad::TStringList lines;
    try {
        if (background)
            loadbackground(lines, argv[2]);
        else
            lines.LoadFromFile(argv[1]);
    } catch (const kanokpad::EFileError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    std::printf("%d\n", lines.Count());
    return 0;
}
