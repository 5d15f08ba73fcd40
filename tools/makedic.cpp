// Makes the Thai dictionary that ships with the program from a hunspell word list: the words
// in TIS-620, one a line, in the dictionary's own order, as the Dictionary menu saves them.
//   makedic th_TH.dic thai.dic
#include "platform/collate.h"
#include "text/fileerror.h"
#include "text/stringlist.h"
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>

namespace {

// The next code point of UTF-8 text, or nothing for a malformed sequence.
std::optional<char32_t> nextcodepoint(const std::string& s, std::size_t& i) {
    auto byte = [&s](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char b = byte(i++);
    if (b < 0x80) return b;
    int more = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : -1;
    if (more < 0 || i + more > s.size()) return std::nullopt;
    char32_t c = b & (0x3F >> more);
    for (int k = 0; k < more; ++k) {
        if ((byte(i) & 0xC0) != 0x80) return std::nullopt;
        c = c << 6 | (byte(i++) & 0x3F);
    }
    return c;
}

// The word in TIS-620, or nothing when it holds a character that TIS-620 lacks.
std::optional<std::string> tis620(const std::string& utf8) {
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        auto c = nextcodepoint(utf8, i);
        if (!c) return std::nullopt;
        if (*c < 0x80)
            out.push_back(static_cast<char>(*c));
        else if ((*c >= 0x0E01 && *c <= 0x0E3A) || (*c >= 0x0E3F && *c <= 0x0E5B))
            out.push_back(static_cast<char>(*c - 0x0E01 + 0xA1));
        else
            return std::nullopt;
    }
    return out;
}

// A hunspell entry is the word, then perhaps "/" and its affix flags, then perhaps fields
// after a tab; "\/" is a slash that belongs to the word.
std::string wordof(const std::string& entry) {
    std::string word;
    for (std::size_t i = 0; i < entry.size(); ++i) {
        char c = entry[i];
        if (c == '\\' && i + 1 < entry.size() && entry[i + 1] == '/') {
            word.push_back('/');
            ++i;
        } else if (c == '/' || c == '\t') {
            break;
        } else {
            word.push_back(c);
        }
    }
    while (!word.empty() && (word.back() == ' ' || word.back() == '\r')) word.pop_back();
    return word;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s hunspell.dic out.dic\n", argv[0]);
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "makedic: cannot read %s\n", argv[1]);
        return 1;
    }
    kanokpad::TStringList dictionary;
    std::string line;
    std::getline(in, line); // the number of entries
    int skipped = 0;
    while (std::getline(in, line)) {
        std::string word = wordof(line);
        if (word.empty()) continue;
        if (auto bytes = tis620(word))
            dictionary.Add(*bytes);
        else
            ++skipped;
    }
    // Sorted once at the end rather than word by word.
    kanokpad::thaicollation::apply(dictionary);
    dictionary.SetSorted(true);
    try {
        dictionary.SaveToFile(argv[2]);
    } catch (const kanokpad::EFileError& e) {
        std::fprintf(stderr, "makedic: %s\n", e.what());
        return 1;
    }
    std::printf("makedic: %d entries", dictionary.Count());
    if (skipped) std::printf(", %d words left out for characters outside TIS-620", skipped);
    std::printf("\n");
    return 0;
}
