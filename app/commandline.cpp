// The command line: the files to open, or a print without a window, or help and version.
#include "app/commandline.h"

namespace kanokpad {

namespace {
commandline wrong(std::string why, bool showusage = false) {
    // Starts from a fresh result, so files and options read before the mistake are dropped.
    commandline c;
    c.what = commandline::usageerror;
    c.error = std::move(why);
    c.showusage = showusage;
    return c;
}

// "--name VALUE" or "--name=VALUE"; false when arg is another option.
bool valueoption(const std::string& name, int argc, const char* const* argv, int& i,
                 std::string& value, bool& missing) {
    const std::string arg = argv[i];
    if (arg == name) {
        missing = i + 1 >= argc;
        // Moves the caller's index onto the value: "--pdf a.pdf" at i = 1 leaves i = 2, and the
        // loop goes on at 3. A value may begin with a dash, which lets "--pdf -" through.
        if (!missing) value = argv[++i];
        return true;
    }
    // Searching from position 0 tests only the start: "--pdf=a.pdf" matches and is cut after 5 + 1
    // characters, while "--pdfx" is left to be unknown.
    if (arg.rfind(name + "=", 0) == 0) {
        value = arg.substr(name.size() + 1);
        missing = value.empty();
        return true;
    }
    return false;
}
} // namespace

// The loop only collects and stops at the first malformed option; which options go together is
// judged after it, since their order is free.
commandline parsecommandline(int argc, const char* const* argv) {
    commandline c;
    bool printing = false, topdf = false, options = true;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An empty argument and a lone "-" count as file names, as does everything once options is
        // false.
        if (!options || arg.size() < 2 || arg[0] != '-') {
            c.files.push_back(arg);
            continue;
        }
        bool missing = false;
        if (arg == "--") {
            options = false;
        } else if (arg == "-h" || arg == "--help") {
            c.what = commandline::help;
        } else if (arg == "--version") {
            // Help wins over version in either order.
            if (c.what != commandline::help) c.what = commandline::version;
        } else if (arg == "--large") {
            c.large = true;
        } else if (valueoption("--print", argc, argv, i, c.printfile, missing)) {
            if (missing) return wrong("--print needs the name of the file to print");
            if (printing) return wrong("--print names one file");
            printing = true;
        } else if (valueoption("--pdf", argc, argv, i, c.pdf, missing)) {
            if (missing) return wrong("--pdf needs the name of the PDF file to write");
            topdf = true;
        } else {
            return wrong("unknown option " + arg, true);
        }
    }
    // Help and version skip the checks on combinations, so "--help --large" still shows the help.
    if (c.what != commandline::edit) return c;
    if (printing) {
        if (!topdf) return wrong("--print needs --pdf OUT.pdf");
        if (!c.files.empty()) return wrong("--print prints one file: " + c.files.front());
        c.what = commandline::print;
    } else if (topdf || c.large) {
        // Reached only without --print; when both options are present, the message names --pdf.
        return wrong(std::string(topdf ? "--pdf" : "--large") + " goes with --print");
    }
    return c;
}

std::string usage() {
    // The text is written by hand, so an option added to parsecommandline must be added here too.
    return "Usage: kanokpad [FILE...]\n"
           "       kanokpad --print FILE --pdf OUT.pdf [--large]\n"
           "An editor for Thai text files, in TIS-620 or UTF-8.\n"
           "\n"
           "  FILE...          open each file in a window of its own\n"
           "  --print FILE     print FILE to a PDF file, without a window\n"
           "  --pdf OUT.pdf    the PDF file that --print writes; - for the standard output\n"
           "  --large          print at the Large size\n"
           "  -h, --help       show this help and exit\n"
           "  --version        show the version and exit\n"
           "  --               end of the options: every name after it is a file\n"
           "\n"
           "The keys, the files KANOKPAD reads and writes and the exit status: man kanokpad\n";
}

} // namespace kanokpad
