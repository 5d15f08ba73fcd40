// The dictionary's collation: Thai order blind to case, sort keys that agree with it, lookups
// in a sorted list, and the folded form cut at cell boundaries.
#include "lines.h"
#include "platform/collate.h"
#include "text/stringlist.h"
#include "thaitext.h"
#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace kanokpad {
namespace {

const thaicollation& thai() {
    return thaicollation::instance();
}

using testing::hex;

std::vector<std::string> sorted(std::vector<std::string> words) {
    TStringList list;
    thaicollation::apply(list);
    list.SetSorted(true);
    for (const auto& w : words) list.Add(w);
    return linesof(list);
}

TEST(DictionaryOrder, SortsAsAThaiDictionary) {
    // Consonants first, then the vowels after them, a leading vowel counting after its
    // consonant; then the next consonant. An empty entry comes first. Latin words keep their
    // own order, all before or all after the Thai ones as the system's locale has it.
    const std::vector<std::string> all = sorted({"\xA2",     // ข
                                                 "\xE0\xA1", // เก
                                                 "\xA1\xD2", // กา
                                                 "\xA1\xA2", // กข
                                                 "\xA1", "", "b", "A"});
    const std::vector<std::string> thaifirst{"",         "\xA1", "\xA1\xA2", "\xA1\xD2",
                                             "\xE0\xA1", "\xA2", "A",        "b"};
    const std::vector<std::string> latinfirst{"",         "A",        "b",        "\xA1",
                                              "\xA1\xA2", "\xA1\xD2", "\xE0\xA1", "\xA2"};
    EXPECT_TRUE(all == thaifirst || all == latinfirst) << ::testing::PrintToString(all);
}

TEST(DictionaryOrder, WhatCountsAsTheSameEntry) {
    struct row {
        const char *a, *b;
        bool same;
    };
    const row rows[] = {
        {"Thai", "tHAI", true},                 // case is ignored
        {"\xA1\xE8", "\xA1", false},            // a tone mark counts
        {"\xA1\xE8", "\xA1\xE9", false},        // and which one
        {"\xA1\xD3", "\xA1\xED\xD2", true},     // SARA AM spelt with NIKHAHIT and SARA AA
        {"\xA1\xD8\xE8", "\xA1\xE8\xD8", true}, // marks of one cell in either order
        {"\xF1\xF2", "12", true},               // Thai digits are digits
        {"ab", "a b", false},                   // blanks count
        {"ab ", "ab", false},
        {"a-b", "ab", false}, // punctuation counts
        {"", " ", false},
    };
    for (const row& r : rows) {
        EXPECT_EQ(thai().compare(r.a, r.b) == 0, r.same) << hex(r.a) << "| " << hex(r.b);
        EXPECT_EQ(thai().sortkey(r.a) == thai().sortkey(r.b), r.same) << hex(r.a);
        EXPECT_EQ(thai().fold(r.a) == thai().fold(r.b), r.same) << hex(r.a);
    }
}

TEST(DictionaryOrder, SortKeysOrderAsTheComparison) {
    std::mt19937 rng(3);
    const std::string alphabet = "aAbB -\xA1\xA2\xB7\xC5\xD2\xD3\xD4\xD8\xE0\xE1\xE8\xE9\xED";
    auto word = [&] {
        std::string w(rng() % 6, ' ');
        for (char& c : w) c = alphabet[rng() % alphabet.size()];
        return w;
    };
    for (int i = 0; i < 5000; ++i) {
        std::string a = word(), b = word();
        int c = thai().compare(a, b), k = thai().sortkey(a).compare(thai().sortkey(b));
        ASSERT_EQ(c < 0, k < 0) << hex(a) << "| " << hex(b);
        ASSERT_EQ(c == 0, k == 0) << hex(a) << "| " << hex(b);
    }
}

TEST(DictionaryLookup, FindsRepeatsAndLooksUpByTheCollation) {
    TStringList list;
    thaicollation::apply(list);
    list.SetSorted(true);
    list.SetText("Word\r\n\xA1\xD3\r\nword\r\nWORD\r\n\r\n\xA1\xD3\r\n");
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list[0], "");
    const int word = list.IndexOf("word"), thai = list.IndexOf("\xA1\xD3");
    ASSERT_GT(word, 0);
    EXPECT_EQ(list[word], "Word"); // the first of the equal lines stays
    int reports = 0;
    list.OnChange = [&reports] { ++reports; };
    EXPECT_EQ(list.Add("wORD"), word);
    EXPECT_EQ(reports, 0);
    EXPECT_EQ(list.IndexOf("WoRd"), word);
    EXPECT_EQ(list.IndexOf("\xA1\xED\xD2"), thai);
    EXPECT_EQ(thai, 3 - word);
    EXPECT_EQ(list.IndexOf(""), 0);
    EXPECT_EQ(list.IndexOf(" "), -1);
    EXPECT_EQ(list.IndexOf("Words"), -1);
}

// The word-list pass folds a run once and reads words off it at cell boundaries.
TEST(DictionaryFold, FoldsPieceByPieceAtCellBoundaries) {
    std::mt19937 rng(5);
    const std::string bytes = "aZ9*_\xA1\xA4\xB7\xC4\xCE\xD1\xD2\xD3\xD4\xD8\xD9\xDF\xE0\xE3"
                              "\xE5\xE7\xE8\xEB\xEC\xED\xEE\xF0\xFB";
    auto zerowidth = [](unsigned char c) {
        return c == 0xD1 || (c >= 0xD4 && c <= 0xD9) || (c >= 0xE7 && c <= 0xEC);
    };
    for (int i = 0; i < 20000; ++i) {
        std::string s(1 + rng() % 8, ' ');
        for (char& c : s) c = bytes[rng() % bytes.size()];
        for (std::size_t cut = 1; cut < s.size(); ++cut) {
            auto before = static_cast<unsigned char>(s[cut - 1]);
            auto after = static_cast<unsigned char>(s[cut]);
            if (zerowidth(after) || (before >= 0xE0 && before <= 0xE4) ||
                (before == 0xED && (after == 0xD2 || after == 0xE5)))
                continue;
            ASSERT_EQ(thai().fold(s), thai().fold(s.substr(0, cut)) + thai().fold(s.substr(cut)))
                << hex(s) << "cut at " << cut;
        }
    }
}

} // namespace
} // namespace kanokpad
