// The command line's options, by a table of command lines and what they ask for.
#include "app/commandline.h"
#include <gtest/gtest.h>

namespace kanokpad {
namespace {

// Runs each row of a table through parsecommandline and compares the result field by field. A row
// holds the arguments without the program name, which the test puts in front, and then the
// expected fields in the order the struct declares them. Rows that expect a usage error are
// checked only for the action, the start of the message and showusage; the other rows for the
// action, files, printfile, pdf and large.
struct linecase {
    std::vector<const char*> args;
    commandline::action what;
    std::vector<std::string> files;
    std::string printfile, pdf;
    bool large;
    std::string error; // a usage error's first words
    // Compared for usage errors alone: true in the rows with an unknown option, false where a
    // known option is misused.
    bool showusage;
};

// The first -- ends the options and is dropped, so a later --help, -x or second -- is a file name;
// a lone - is one too. With = a value may begin with a dash, as in --print=-f. Help wins over an
// earlier --version, but an unknown option wins over an earlier --help.
const linecase cases[] = {
    {{}, commandline::edit, {}, "", "", false, "", false},
    {{"a.txt", "b.txt"}, commandline::edit, {"a.txt", "b.txt"}, "", "", false, "", false},
    {{"-", "x"}, commandline::edit, {"-", "x"}, "", "", false, "", false},
    {{"a", "--", "--help", "-x", "--"},
     commandline::edit,
     {"a", "--help", "-x", "--"},
     "",
     "",
     false,
     "",
     false},
    {{"--help"}, commandline::help, {}, "", "", false, "", false},
    {{"a.txt", "-h"}, commandline::help, {"a.txt"}, "", "", false, "", false},
    {{"--version", "--help"}, commandline::help, {}, "", "", false, "", false},
    {{"--version"}, commandline::version, {}, "", "", false, "", false},
    {{"--print", "f.txt", "--pdf", "o.pdf"},
     commandline::print,
     {},
     "f.txt",
     "o.pdf",
     false,
     "",
     false},
    {{"--large", "--pdf=o.pdf", "--print=-f"},
     commandline::print,
     {},
     "-f",
     "o.pdf",
     true,
     "",
     false},
    {{"--bogus"}, commandline::usageerror, {}, "", "", false, "unknown option --bogus", true},
    {{"--help", "-x"}, commandline::usageerror, {}, "", "", false, "unknown option -x", true},
    // The toolkit's own options are not ours.
    {{"-platform", "offscreen"},
     commandline::usageerror,
     {},
     "",
     "",
     false,
     "unknown option",
     true},
    {{"--print", "f.txt"},
     commandline::usageerror,
     {},
     "",
     "",
     false,
     "--print needs --pdf",
     false},
    {{"--print"}, commandline::usageerror, {}, "", "", false, "--print needs the name", false},
    {{"--pdf="}, commandline::usageerror, {}, "", "", false, "--pdf needs the name", false},
    {{"--print", "a", "--print", "b", "--pdf", "o"},
     commandline::usageerror,
     {},
     "",
     "",
     false,
     "--print names one file",
     false},
    {{"--print", "a", "--pdf", "o", "b"},
     commandline::usageerror,
     {},
     "",
     "",
     false,
     "--print prints one file",
     false},
    {{"--pdf", "o.pdf", "a"}, commandline::usageerror, {}, "", "", false, "--pdf goes with", false},
    {{"--large"}, commandline::usageerror, {}, "", "", false, "--large goes with", false},
};

TEST(commandline, OptionsAndFiles) {
    for (const linecase& c : cases) {
        std::vector<const char*> argv{"kanokpad"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        std::string line;
        for (const char* a : c.args) line += std::string(" ") + a;
        SCOPED_TRACE("kanokpad" + line);
        const commandline got = parsecommandline(int(argv.size()), argv.data());
        EXPECT_EQ(got.what, c.what);
        if (c.what == commandline::usageerror) {
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // test.
            EXPECT_EQ(got.error.rfind(c.error, 0), 0u) << got.error;
            EXPECT_EQ(got.showusage, c.showusage);
            continue;
        }
        EXPECT_EQ(got.files, c.files);
        EXPECT_EQ(got.printfile, c.printfile);
        EXPECT_EQ(got.pdf, c.pdf);
        EXPECT_EQ(got.large, c.large);
    }
}

} // namespace
} // namespace kanokpad
