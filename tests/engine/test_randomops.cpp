// Long seeded sequences of random engine operations, with the engine's invariants checked
// after every step. ./test runs a short form; KANOKPAD_LONG=1 runs the long one, and
// KANOKPAD_SEED=n replays one seed at the long length.
#include "randomops.h"
#include <gtest/gtest.h>

namespace kanokpad::testing {
namespace {

struct runlength {
    std::uint64_t firstseed, seeds;
    int steps;
};

runlength fromenvironment() {
    const char* seed = std::getenv("KANOKPAD_SEED");
    const char* longrun = std::getenv("KANOKPAD_LONG");
    if (seed && *seed) return {std::strtoull(seed, nullptr, 10), 1, 5000};
    if (longrun && *longrun && *longrun != '0') return {1, 2000, 5000};
    return {1, 60, 400};
}

// The end of the log: the operations that led to the failure.
std::string lastops(const std::string& log) {
    constexpr std::size_t keep = 1500;
    return log.size() <= keep ? log : "..." + log.substr(log.size() - keep);
}

TEST(randomops, InvariantsHoldAfterEveryOperation) {
    const runlength run = fromenvironment();
    for (std::uint64_t seed = run.firstseed; seed < run.firstseed + run.seeds; ++seed) {
        opdriver driver;
        seededchoices c(seed);
        for (int i = 0; i < run.steps; ++i) {
            driver.step(c);
            std::string fault = driver.fault();
            ASSERT_EQ(fault, "") << "seed " << seed << ", step " << i
                                 << " (replay with KANOKPAD_SEED=" << seed << ")\n"
                                 << lastops(driver.history());
        }
    }
}

// Undoing every step gives back the text the history began with, and redoing every step the
// text of the last edit, the engine sound after each one.
TEST(randomops, UndoingAndRedoingEveryStepRetracesTheEdits) {
    const runlength run = fromenvironment();
    for (std::uint64_t seed = run.firstseed; seed < run.firstseed + run.seeds; ++seed) {
        opdriver driver;
        seededchoices c(seed);
        for (int i = 0; i < run.steps; ++i) driver.step(c);
        tm& memo = driver.memo;
        const std::string where = "seed " + std::to_string(seed) + "\n" + lastops(driver.history());
        // The run may end with steps undone: the last edit is where redo goes.
        while (memo.history.canredo()) memo.redo();
        const std::string last = memo.lines.Text();
        int steps = 0;
        for (; memo.history.canundo(); ++steps) {
            memo.undo();
            ASSERT_EQ(driver.fault(), "") << where;
        }
        ASSERT_EQ(memo.lines.Text(), driver.firsttext()) << where;
        for (int i = 0; i < steps; ++i) {
            ASSERT_TRUE(memo.history.canredo()) << where;
            memo.redo();
            ASSERT_EQ(driver.fault(), "") << where;
        }
        EXPECT_FALSE(memo.history.canredo()) << where;
        ASSERT_EQ(memo.lines.Text(), last) << where;
    }
}

} // namespace
} // namespace kanokpad::testing
