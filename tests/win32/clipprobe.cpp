// The Windows clipboard service from the command line, for the test that meets it from the X
// side (test_xclipboard.sh):
//   clipprobe set HEX   copies the bytes
//   clipprobe get       prints the clipboard's text as hex
#include "platform/win32/clipboard.h"
#include <cstdio>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
    kanokpad::win32::win32clipboard clipboard(nullptr);
    if (argc == 3 && std::strcmp(argv[1], "set") == 0) {
        std::string bytes;
        for (const char* p = argv[2]; p[0] && p[1]; p += 2)
            bytes.push_back(char(std::stoi(std::string(p, 2), nullptr, 16)));
        clipboard.SetAsText(bytes);
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "get") == 0) {
        for (unsigned char c : clipboard.AsText()) std::printf("%02x", c);
        std::printf("\n");
        return 0;
    }
    std::fprintf(stderr, "usage: clipprobe set HEX | get\n");
    return 2;
}
