// TStringList's sorted mode: order by the comparison or the sort key, repeats dropped, lookup,
// and long lists sorted on several threads.
#include "listcheck.h"
#include "text/stringlist.h"
#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace kanokpad {
namespace {

TEST(StringListSorted, SortsDropsDuplicatesAndFinds) {
    TStringList list;
    list.SetText("d\r\nb\r\nf\r\nb\r\nd\r\n");
    list.SetSorted(true);
    expectsame(list, {"b", "d", "f"});

    struct row {
        const char* s;
        bool found;
        int index;
    };
    for (const row& r : {row{"a", false, 0}, row{"b", true, 0}, row{"c", false, 1},
                         row{"f", true, 2}, row{"g", false, 3}}) {
        int index = -1;
        EXPECT_EQ(list.Find(r.s, index), r.found) << r.s;
        EXPECT_EQ(index, r.index) << r.s;
        EXPECT_EQ(list.IndexOf(r.s), r.found ? r.index : -1) << r.s;
    }

    EXPECT_EQ(list.Add("c"), 1);
    EXPECT_EQ(list.Add("d"), 2);
    // Bytes are unsigned: Thai letters sort after ASCII.
    EXPECT_EQ(list.Add("\xA1"), 4);
    EXPECT_EQ(list.Add("z"), 4);
    expectsame(list, {"b", "c", "d", "f", "z", "\xA1"});

    list.SetText("y\r\nx\r\ny\r\n");
    expectsame(list, {"x", "y"});
}

TEST(StringListSorted, FollowsTheComparison) {
    auto nocase = [](std::string_view a, std::string_view b) {
        for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
            int x = std::tolower(static_cast<unsigned char>(a[i]));
            int y = std::tolower(static_cast<unsigned char>(b[i]));
            if (x != y) return x - y;
        }
        return static_cast<int>(a.size()) - static_cast<int>(b.size());
    };
    TStringList list;
    list.SetText("b\r\nA\r\nB\r\n");
    EXPECT_EQ(list.IndexOf("B"), 2); // unsorted: a scan, and byte order tells b from B
    list.SetCompare(nocase);
    EXPECT_EQ(list.IndexOf("B"), 0);
    list.SetSorted(true);
    expectsame(list, {"A", "b"});
    EXPECT_EQ(list.Add("a"), 0);
    EXPECT_EQ(list.Add("C"), 2);
    int index;
    EXPECT_TRUE(list.Find("c", index));
    EXPECT_EQ(index, 2);
}

// A key that ignores case and reverses the order: sorting, repeats, lookup and the unsorted
// scan all follow the keys, each line's key taken once per sort.
TEST(StringListSorted, FollowsTheSortKey) {
    int keys = 0;
    auto reversednocase = [&keys](std::string_view s) {
        ++keys;
        std::string k;
        for (unsigned char c : s) k += static_cast<char>(255 - std::tolower(c));
        return k + '\xFF';
    };
    TStringList list;
    list.SetText("b\r\nA\r\nc\r\nB\r\n");
    list.SetSortKey(reversednocase);
    EXPECT_EQ(list.IndexOf("C"), 2);
    int reports = 0;
    list.OnChange = [&reports] { ++reports; };
    keys = 0;
    list.SetSorted(true);
    EXPECT_EQ(keys, 4);
    EXPECT_EQ(reports, 1);
    expectsame(list, {"c", "b", "A"});
    EXPECT_EQ(list.Add("a"), 2);
    EXPECT_EQ(list.Add("C"), 0);
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(list.Add("d"), 0);
    EXPECT_EQ(list.Add(""), 4);
    expectsame(list, {"d", "c", "b", "A", ""});
    int index = -1;
    EXPECT_TRUE(list.Find("B", index));
    EXPECT_EQ(index, 2);
    EXPECT_FALSE(list.Find("bb", index));
    EXPECT_EQ(index, 2);
    // A plain comparison takes over from the key.
    list.SetCompare(nullptr);
    expectsame(list, {"", "A", "b", "c", "d"});
}

// A long list is sorted by keys on several threads, its keys held in slices: repeats, keys
// that agree in their first bytes but not after, and long keys fall across the slices and
// still sort as one stable sort by the keys would, keeping the first of each repeat.
TEST(StringListSorted, ALongListSortsByItsKeysAsOneStableSort) {
    std::mt19937 rng(11);
    auto key = [](std::string_view s) {
        std::string k = "\x01\x01"; // a lead that every key shares
        for (unsigned char c : s) k += static_cast<char>(std::tolower(c));
        return k;
    };
    std::vector<std::string> lines;
    for (int i = 0; i < 60000; ++i) {
        std::string w = i % 3 ? "abcdefgh" : "abcd"; // long runs of keys alike in their heads
        for (int n = rng() % 4; n-- > 0;) w += static_cast<char>("aAbB\x80\xFF"[rng() % 6]);
        if (i % 997 == 0) w += std::string(250 + rng() % 20, 'a'); // keys of 255 bytes and more
        lines.push_back(w);
    }
    std::vector<std::pair<std::string, std::string>> keyed;
    std::string text;
    for (const std::string& w : lines) {
        keyed.emplace_back(key(w), w);
        text += w + "\r\n";
    }
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    lines_t want;
    for (std::size_t j = 0; j < keyed.size(); ++j)
        if (j == 0 || keyed[j].first != keyed[j - 1].first) want.push_back(keyed[j].second);

    TStringList list;
    list.SetSortKey(key);
    list.SetSorted(true);
    list.SetText(text);
    expectsame(list, want);
}

// Enough entries to fill several pages, so the search crosses every level of the store.
TEST(StringListSorted, FindAgreesWithLowerBoundOverManyEntries) {
    std::mt19937 rng(7);
    std::vector<std::string> words;
    TStringList list;
    list.SetSorted(true);
    for (int i = 0; i < 30000; ++i) {
        std::string w(1 + rng() % 12, ' ');
        for (char& c : w) c = static_cast<char>(0xA1 + rng() % 46);
        words.push_back(w);
        list.Add(w);
    }
    std::sort(words.begin(), words.end(), [](const std::string& a, const std::string& b) {
        return std::string_view(a) < std::string_view(b);
    });
    words.erase(std::unique(words.begin(), words.end()), words.end());
    expectsame(list, words);
    for (int probe = 0; probe < 20000; ++probe) {
        std::string w(1 + rng() % 12, ' ');
        for (char& c : w) c = static_cast<char>(0xA1 + rng() % 46);
        if (probe % 2) w = words[rng() % words.size()];
        auto at = std::lower_bound(words.begin(), words.end(), w,
                                   [](const std::string& a, const std::string& b) {
                                       return std::string_view(a) < std::string_view(b);
                                   });
        int index = -1;
        bool found = list.Find(w, index);
        ASSERT_EQ(index, at - words.begin());
        ASSERT_EQ(found, at != words.end() && *at == w);
    }
}

} // namespace
} // namespace kanokpad
