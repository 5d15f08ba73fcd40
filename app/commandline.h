// The command line: the files to open, or a print without a window, or help and version.
#pragma once
#include <string>
#include <vector>

namespace kanokpad {

struct commandline {
    enum action { edit, print, help, version, usageerror };
    action what = edit;
    std::vector<std::string> files; // to edit, each in a window of its own
    std::string printfile, pdf;     // --print FILE --pdf OUT.pdf
    bool large = false;
    std::string error;      // for a usage error: what was wrong, in one line
    bool showusage = false; // and whether the usage should follow it
};

// Options may come in any order before "--"; every name after it is a file. Qt's own options
// are not taken: a name that begins with "-" is one of ours or an error.
commandline parsecommandline(int argc, const char* const* argv);

// What --help prints.
std::string usage();

// The second and later files open in programs of their own, one window each, as the desktop
// expects of a program it hands several files to. The names go on as the bytes they are.
void openelsewhere(const char* argv0, const std::vector<std::string>& files);

} // namespace kanokpad
