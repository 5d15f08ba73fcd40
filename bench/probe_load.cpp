// Loads the file named on the command line into a TStringList and prints its line count, for
// timing a whole load, start to exit, beside other editors. With --background it is read as
// the program's Open reads it: on a thread of its own, appended piece by piece.
#include "platform/backgroundload.h"
#include "platform/errors.h"
#include "platform/stringlist.h"
#include <chrono>
#include <cstdio>
#include <string>
#include <sys/stat.h>

namespace {
void loadbackground(kanokpad::TStringList& lines, const std::string& path) {
    struct stat st;
    const std::int64_t size = ::stat(path.c_str(), &st) == 0 ? st.st_size : 0;
    kanokpad::backgroundload load(kanokpad::backgroundload::filesource(path), size, 256);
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
