// Checks a TStringList against the lines it should hold, through everything it can say about
// itself: views, lengths, offsets both ways, the text form and its runs.
#pragma once
#include "lines.h"
#include "text/stringlist.h"
#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>

namespace kanokpad {

inline std::string textof(const lines_t& lines) {
    std::string s;
    for (const auto& l : lines) s += l + "\r\n";
    return s;
}

// The runs from line `from` on hold every line from there, in order, each once.
inline void expectruns(const TStringList& list, const lines_t& want, int from) {
    int next = from;
    list.eachrun(from, [&](const TLineRun& run) {
        EXPECT_EQ(run.first, next);
        EXPECT_GT(run.count, 0);
        for (int k = 0; k < run.count; ++k)
            EXPECT_EQ(run.line(k), want[static_cast<std::size_t>(next + k)]) << "line " << next + k;
        next += run.count;
        return true;
    });
    EXPECT_EQ(next, std::max(from, list.Count()));
}

// Everything the list can say about itself, checked against the lines it should hold.
inline void expectsame(const TStringList& list, const lines_t& want) {
    ASSERT_EQ(list.Count(), static_cast<int>(want.size()));
    std::int64_t off = 0;
    for (int i = 0; i < list.Count(); ++i) {
        const std::string& w = want[static_cast<std::size_t>(i)];
        ASSERT_EQ(list.view(i), w) << "line " << i;
        ASSERT_EQ(list.length(i), static_cast<int>(w.size())) << "line " << i;
        ASSERT_EQ(list.linestart(i), off) << "line " << i;
        // Its first byte, its last, its CR and its LF all belong to it.
        auto len = static_cast<std::int64_t>(w.size());
        for (std::int64_t at : {off, off + len - 1, off + len, off + len + 1})
            if (at >= off) {
                ASSERT_EQ(list.lineat(at), i) << "offset " << at;
            }
        off += len + 2;
    }
    ASSERT_EQ(list.TextLength(), off);
    ASSERT_EQ(list.linestart(list.Count()), off);
    ASSERT_EQ(list.lineat(off), list.Count());
    ASSERT_EQ(list.Text(), textof(want));
    for (int from : {0, list.Count() / 2, list.Count()}) expectruns(list, want, from);
}

} // namespace kanokpad
