// A document's file is examined once and loaded as it was examined, at once or in the
// background: a file put in its place meanwhile is not mixed in, and a pipe, whose bytes come
// only once, loads whole.
#include "enginefixture.h"
#include "lines.h"
#include "scratchfile.h"
#include "text/encoding.h"
#include <cstdio>
#include <future>
#include <memory>
#include <unistd.h>
#include <utility>

namespace kanokpad::testing {
namespace {

const std::string utf8text = "สวัสดี\nครับ\n";
const std::string tistext = utf8totis620(utf8text);
const lines_t thailines = {utf8totis620("สวัสดี"), utf8totis620("ครับ")};

using openfile = enginetest;

TEST_F(openfile, TheFileExaminedIsTheFileLoaded) {
    struct row {
        const char* what;
        std::string examined, putinplace;
        TEncoding encoding;
    };
    const row rows[] = {
        {"UTF-8, then TIS-620 put in its place", utf8text, tistext, TEncoding::utf8},
        {"TIS-620, then UTF-8 put in its place", tistext, utf8text, TEncoding::tis620},
    };
    for (const row& r : rows)
        for (const bool background : {false, true}) {
            SCOPED_TRACE(std::string(r.what) + (background ? ", in the background" : ""));
            scratchfile file, other;
            file.write(r.examined);
            auto examined = std::make_shared<TTextFile>(file.path);
            // As a program saving through a new file does, while the loss question is open.
            other.write(r.putinplace);
            ASSERT_EQ(std::rename(other.path.c_str(), file.path.c_str()), 0);
            if (background) {
                memo.beginload(std::move(examined));
                memo.awaitall();
            } else
                memo.loadfromfile(*examined);
            EXPECT_EQ(memo.encoding, r.encoding);
            EXPECT_EQ(linesof(memo.lines), thailines);
            EXPECT_EQ(memo.lines.LineBreak, "\n");
        }
}

TEST_F(openfile, APipeLoadsWhole) {
    // More ASCII than one buffer before the first Thai letter is read twice from the file.
    const std::string ascii(300 * 1024, 'a');
    lines_t longfirst = thailines;
    longfirst[0] = ascii + longfirst[0];
    const std::pair<std::string, lines_t> rows[] = {
        {tistext, thailines}, {utf8text, thailines}, {ascii + utf8text, longfirst}};
    for (const auto& [bytes, lines] : rows) {
        int ends[2];
        ASSERT_EQ(::pipe(ends), 0);
        // More than the pipe holds, written while it is read.
        auto writing = std::async(std::launch::async, [&bytes, in = ends[1]] {
            for (std::size_t at = 0; at < bytes.size();) {
                const ssize_t n = ::write(in, bytes.data() + at, bytes.size() - at);
                if (n <= 0) break;
                at += std::size_t(n);
            }
            ::close(in);
        });
        memo.loadfromfile("/proc/self/fd/" + std::to_string(ends[0]));
        writing.get();
        ::close(ends[0]);
        EXPECT_EQ(linesof(memo.lines), lines);
    }
}

} // namespace
} // namespace kanokpad::testing
