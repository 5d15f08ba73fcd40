// Every input that fuzzing found a fault with (tests/fixtures/fuzz/TARGET/) and every seed of
// its corpus (fuzz/corpus/TARGET/), run again through the same checks as the fuzz targets.
#include "dictcheck.h"
#include "loadcheck.h"
#include "randomops.h"
#include "tempfiles.h"
#include <filesystem>
#include <gtest/gtest.h>
#ifndef _WIN32 // the recovery journal is the Linux shell's so far
#include "journalcheck.h"
#endif

namespace kanokpad::testing {
namespace {

namespace fs = std::filesystem;

using check = std::string (*)(const std::uint8_t* data, std::size_t size);

struct target {
    const char* name;
    check run;
};

const target targets[] = {
    {"ops", replayops},        {"load", loadfault},
    {"dict", dictfault},       {"segmenter", segmentfault},
#ifndef _WIN32
    {"journal", journalfault},
#endif
};

std::vector<fs::path> inputsof(const char* name) {
    const fs::path top = fs::path(__FILE__).parent_path().parent_path().parent_path();
    std::vector<fs::path> out;
    for (const fs::path& dir : {top / "tests/fixtures/fuzz" / name, top / "fuzz/corpus" / name}) {
        if (!fs::is_directory(dir)) continue;
        for (const auto& entry : fs::directory_iterator(dir))
            if (entry.is_regular_file()) out.push_back(entry.path());
    }
    return out;
}

TEST(fuzzfindings, ReplayWithoutFault) {
    int replayed = 0;
    for (const target& t : targets) {
        for (const fs::path& input : inputsof(t.name)) {
            const std::string bytes = readfile(input);
            EXPECT_EQ(t.run(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), "")
                << input;
            ++replayed;
        }
    }
    EXPECT_GT(replayed, 0) << "no fuzz inputs found beside " << __FILE__;
}

} // namespace
} // namespace kanokpad::testing
