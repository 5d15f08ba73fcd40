// ICU's collation: its own script order, and the folded form against it string by string.
#include "platform/collate.h"
#include "thaitext.h"
#include <gtest/gtest.h>
#include <unordered_map>
#include <vector>

namespace kanokpad {
namespace {

using testing::hex;

const thaicollation& thai() {
    return thaicollation::instance();
}

TEST(DictionaryOrder, TheThaiLocalePutsThaiBeforeLatin) {
    EXPECT_LT(thai().compare("\xA2", "A"), 0);
    EXPECT_LT(thai().compare("\xE0\xA1", "a"), 0);
}

// Every string of one or two bytes, and of three over the bytes that interact in Thai: the
// strings that fold alike are exactly those that ICU's collation finds equal. (The system's
// collation on Windows adds up the weights of stacked marks, so that some nonsense stacks
// compare equal to others; tests/engine/win32/ checks the fold there on real words.)
TEST(DictionaryFold, EqualExactlyWhenTheCollationSaysSo) {
    std::vector<std::string> all;
    for (int a = 0; a < 256; ++a) {
        all.push_back(std::string(1, char(a)));
        for (int b = 0; b < 256; ++b) all.push_back({char(a), char(b)});
    }
    const std::string thaiish = "aA1\x01 -\xA1\xA2\xC4\xC5\xCE\xCF\xD1\xD2\xD3\xD4\xD8\xD9\xDA"
                                "\xDC\xE0\xE1\xE4\xE5\xE6\xE7\xE8\xEB\xEC\xED\xF1\xFC";
    for (char a : thaiish)
        for (char b : thaiish)
            for (char c : thaiish) all.push_back({a, b, c});
    std::unordered_map<std::string, std::string> foldofkey, keyoffold, example;
    for (const std::string& s : all) {
        std::string key = thai().sortkey(s), fold = thai().fold(s);
        auto [k, newkey] = foldofkey.emplace(key, fold);
        auto [f, newfold] = keyoffold.emplace(fold, key);
        if (newkey) example[key] = s;
        ASSERT_EQ(k->second, fold) << hex(s) << "collates as " << hex(example[key]);
        ASSERT_EQ(f->second, key) << hex(s) << "folds as another string";
    }
}

} // namespace
} // namespace kanokpad
