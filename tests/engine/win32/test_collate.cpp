// The system's Thai collation on the shipped dictionary, beside ICU's order of it (the
// dictionary that the Linux build made): both must take the same words as one entry; every
// pair that the two order otherwise is listed; and the folded form must agree with the
// system's collation on all of it.
#include "../thaitext.h"
#include "engine/wordbreak.h"
#include "platform/collate.h"
#include "text/stringlist.h"
#include <cstdlib>
#include <gtest/gtest.h>
#include <set>

namespace kanokpad {
namespace {

using testing::utf8;

// The entries of a dictionary file as they stand in it.
std::vector<std::string> entriesof(const char* variable) {
    const char* path = std::getenv(variable);
    if (!path || !*path) return {};
    TStringList list;
    list.LoadFromFile(path);
    std::vector<std::string> out;
    for (int i = 0; i < list.Count(); ++i) out.emplace_back(list.view(i));
    return out;
}

TEST(WindowsCollation, LatinSortsBeforeThaiAsEverywhereOnTheSystem) {
    EXPECT_GT(thaicollation::instance().compare("\xA1", "A"), 0);
    EXPECT_GT(thaicollation::instance().compare("\xE0\xA1", "z"), 0);
}

TEST(WindowsCollation, TheShippedDictionaryInBothOrders) {
    const std::vector<std::string> icu = entriesof("KANOKPAD_ICU_DIC"),
                                   mine = entriesof("KANOKPAD_THAI_DIC");
    if (icu.empty() || mine.empty()) GTEST_SKIP() << "needs both builds' thai.dic";
    const thaicollation& order = thaicollation::instance();

    // ICU's list in this order: pairs that come the other way round, or as one entry.
    int swapped = 0, merged = 0;
    for (std::size_t i = 1; i < icu.size(); ++i) {
        const int c = order.compare(icu[i - 1], icu[i]);
        if (c >= 0)
            std::printf("%s: %s | %s\n", c ? "order" : "one entry here", utf8(icu[i - 1]).c_str(),
                        utf8(icu[i]).c_str());
        swapped += c > 0;
        merged += c == 0;
        ASSERT_EQ(c == 0, order.fold(icu[i - 1]) == order.fold(icu[i])) << utf8(icu[i]);
    }
    // Words of the source list that one collation keeps apart and the other takes as one.
    const std::set<std::string> a(icu.begin(), icu.end()), b(mine.begin(), mine.end());
    int onlyhere = 0, onlyicu = 0;
    for (const std::string& w : b)
        if (!a.count(w)) ++onlyhere, std::printf("an entry only here: %s\n", utf8(w).c_str());
    for (const std::string& w : a)
        if (!b.count(w)) ++onlyicu, std::printf("an entry only with ICU: %s\n", utf8(w).c_str());
    std::printf("%zu entries with ICU, %zu here; %d pairs in the other order, %d taken as one, "
                "%d entries kept apart only here, %d only with ICU\n",
                icu.size(), mine.size(), swapped, merged, onlyhere, onlyicu);
    RecordProperty("swapped", swapped);
    EXPECT_EQ(merged + onlyicu + onlyhere, 0) << "the two take other words as one entry";

    // This system's own list: strictly ascending, and every entry a word for the word check.
    TStringList list;
    for (const std::string& w : mine) list.Add(w);
    const wordbreaker breaker(list);
    for (std::size_t i = 1; i < mine.size(); ++i)
        ASSERT_LT(order.compare(mine[i - 1], mine[i]), 0) << utf8(mine[i]);
    for (const std::string& w : mine) ASSERT_TRUE(breaker.holds(w)) << utf8(w);
}

} // namespace
} // namespace kanokpad
