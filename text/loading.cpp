// Splitting text into lines as it streams in, and loading a file into the line store.
#include "text/loading.h"

namespace kanokpad {

namespace textstore {

void feed(builder& out, const char* text, std::size_t len, bool& cr) {
    std::size_t p = 0;
    if (cr && len) {
        if (text[0] == '\n') p = 1;
        cr = false;
    }
    // The next LF and CR at or after p, searched for only when p has passed them: each byte
    // is looked at once by each search.
    std::size_t lf = 0, ret = 0;
    bool searched = false;
    auto next = [&](char c, std::size_t from) {
        const void* hit = std::memchr(text + from, c, len - from);
        return hit ? std::size_t(static_cast<const char*>(hit) - text) : len;
    };
    while (p < len) {
        if (!searched || lf < p) lf = next('\n', p);
        if (!searched || ret < p) ret = next('\r', p);
        searched = true;
        std::size_t brk = std::min(lf, ret);
        out.append(text + p, brk - p);
        if (brk == len) return;
        out.endline();
        p = brk + 1;
        if (text[brk] == '\r') {
            if (p == len)
                cr = true;
            else if (text[p] == '\n')
                ++p;
        }
    }
}

std::size_t beforenul(const char* text, std::size_t len) {
    if (len == 0) return 0;
    const void* nul = std::memchr(text, '\0', len);
    return nul ? std::size_t(static_cast<const char*>(nul) - text) : len;
}

namespace {

// Finds the first line break of a text handed over in pieces: a CR at the end of one piece is
// CR LF when the next one starts with LF.
class breakfinder {
  public:
    void take(std::string_view s) {
        if (!found.empty()) return;
        if (pendingcr) {
            found = !s.empty() && s[0] == '\n' ? "\r\n" : "\r";
            return;
        }
        const std::size_t i = s.find_first_of("\r\n");
        if (i == std::string_view::npos) return;
        if (s[i] == '\n')
            found = "\n";
        else if (i + 1 < s.size())
            found = s[i + 1] == '\n' ? "\r\n" : "\r";
        else
            pendingcr = true;
    }
    std::string result() const { return found.empty() && pendingcr ? "\r" : found; }

  private:
    std::string found;
    bool pendingcr = false;
};

} // namespace

void loadfile(linestore& out, std::string& linebreak, TOpenFile& file) {
    builder b(out, std::size_t(file.size()));
    bool cr = false;
    breakfinder breaks;
    file.read([&](std::string_view chunk) {
        std::size_t keep = beforenul(chunk.data(), chunk.size());
        breaks.take(chunk.substr(0, keep));
        feed(b, chunk.data(), keep, cr);
        return keep == chunk.size();
    });
    b.finish();
    linebreak = breaks.result();
    if (linebreak.empty()) linebreak = "\r\n";
}

} // namespace textstore

std::string firstlinebreak(std::string_view text) {
    textstore::breakfinder breaks;
    breaks.take(text.substr(0, textstore::beforenul(text.data(), text.size())));
    return breaks.result();
}

} // namespace kanokpad
