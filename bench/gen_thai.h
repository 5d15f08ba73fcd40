// Random TIS-620 Thai text for the benchmarks and the load comparison: words of consonants,
// vowels and tone marks separated by spaces, lines of about 65 bytes ending in CR LF.
#pragma once
#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <sys/stat.h>

namespace kanokpad::bench {

// Deterministic so that runs compare like with like.
class thaigen {
  public:
    explicit thaigen(std::uint64_t seed = 0x9e3779b97f4a7c15u) : state(seed) {}

    // One line of roughly 36..90 bytes (65 on average), without its break.
    std::string line() {
        std::string s;
        std::size_t target = 36 + below(51);
        while (s.size() < target) {
            if (!s.empty()) s += ' ';
            word(s);
        }
        return s;
    }

    // Exactly `bytes` bytes (at least 2) of lines with CR LF; the last line is cut short.
    std::string text(std::size_t bytes) {
        std::string s;
        s.reserve(bytes + 128);
        while (s.size() + 2 < bytes) {
            s += line();
            s += "\r\n";
        }
        s.resize(bytes - 2);
        // The cut must not leave half a break behind.
        while (!s.empty() && (s.back() == '\r' || s.back() == '\n')) s.back() = '\xA1';
        return s + "\r\n";
    }

    // One line of exactly `bytes` bytes with no break at all.
    std::string longline(std::size_t bytes) {
        std::string s;
        s.reserve(bytes + 64);
        while (s.size() < bytes) {
            word(s);
            s += ' ';
        }
        s.resize(bytes);
        return s;
    }

    // A syllable is an optional leading vowel, a consonant, then perhaps a vowel above or
    // below, a tone mark and a final consonant; a word has one to four of them.
    void word(std::string& s) {
        int syllables = 1 + static_cast<int>(below(4));
        for (int i = 0; i < syllables; ++i) {
            if (below(4) == 0) s += static_cast<char>(0xE0 + below(5)); // เ แ โ ใ ไ
            s += static_cast<char>(0xA1 + below(0xCE - 0xA1 + 1));
            if (below(2) == 0) s += static_cast<char>(0xD1 + below(0xD9 - 0xD1 + 1));
            if (below(3) == 0) s += static_cast<char>(0xE5 + below(0xEC - 0xE5 + 1));
            if (below(2) == 0) s += static_cast<char>(0xA1 + below(0xCE - 0xA1 + 1));
        }
    }

  private:
    std::uint64_t next() {
        // splitmix64: fast and good enough for text.
        std::uint64_t z = (state += 0x9e3779b97f4a7c15u);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9u;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
        return z ^ (z >> 31);
    }
    unsigned below(unsigned n) { return static_cast<unsigned>(next() % n); }

    std::uint64_t state;
};

// Writes make() to `path` unless a file of `bytes` bytes is already there: the text is
// deterministic, so the size is enough to tell, and a second run need not generate it.
template <class Make> void ensurefile(const std::string& path, std::size_t bytes, Make make) {
    struct stat st;
    if (::stat(path.c_str(), &st) == 0 && static_cast<std::size_t>(st.st_size) == bytes) return;
    std::string text = make();
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) throw std::runtime_error("cannot create " + path);
    bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    ok = std::fclose(f) == 0 && ok;
    if (!ok) throw std::runtime_error("cannot write " + path);
}

} // namespace kanokpad::bench
