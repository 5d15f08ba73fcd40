// Replacing a span of the text form in the line store: line by line in place for a few lines,
// or by rebuilding the store in one pass when the span holds many.
#include "text/linestore.h"
#include "text/loading.h"
#include <initializer_list>

namespace kanokpad::textstore {

namespace {

// Splits text into lines at CR LF only, as the text form of lines without breaks splits: a
// lone CR or LF stays in its line. A CR that ends one piece may pair with an LF that begins
// the next, so it waits in `cr`. Out takes append(p, len) and endline().
template <class Out> void feedcrlf(Out& out, std::string_view text, bool& cr) {
    std::size_t p = 0;
    if (cr && !text.empty()) {
        cr = false;
        if (text[0] == '\n') {
            out.endline();
            p = 1;
        } else {
            out.append("\r", 1);
        }
    }
    while (p < text.size()) {
        const void* hit = std::memchr(text.data() + p, '\r', text.size() - p);
        const std::size_t q =
            hit ? std::size_t(static_cast<const char*>(hit) - text.data()) : text.size();
        if (q + 1 >= text.size()) {
            out.append(text.data() + p, q - p);
            cr = q + 1 == text.size();
            return;
        }
        if (text[q + 1] == '\n') {
            out.append(text.data() + p, q - p);
            out.endline();
            p = q + 2;
        } else {
            out.append(text.data() + p, q + 1 - p);
            p = q + 1;
        }
    }
}

// The new lines of a small replacement, gathered end to end.
struct linepieces {
    std::string bytes;
    std::vector<std::size_t> ends;
    void append(const char* p, std::size_t len) { bytes.append(p, len); }
    void endline() { ends.push_back(bytes.size()); }
    std::string_view line(std::size_t k) const {
        const std::size_t from = k ? ends[k - 1] : 0;
        return std::string_view(bytes).substr(from, ends[k] - from);
    }
};

// Lines [first, last) replaced by the lines of the pieces, each line edited in place. The
// pieces may be views into the store: they are gathered before the first change.
void replaceeach(linestore& store, int first, int last,
                 std::initializer_list<std::string_view> pieces) {
    linepieces fresh;
    bool cr = false;
    for (std::string_view piece : pieces) feedcrlf(fresh, piece, cr);
    if (cr) fresh.append("\r", 1);
    if (fresh.bytes.size() > (fresh.ends.empty() ? 0 : fresh.ends.back())) fresh.endline();
    const int n = int(fresh.ends.size()), old = last - first, common = std::min(n, old);
    for (int k = 0; k < common; ++k)
        store.splice(first + k, 0, std::string_view::npos, fresh.line(std::size_t(k)));
    for (int k = common; k < n; ++k) store.insert(first + k, fresh.line(std::size_t(k)));
    for (int k = common; k < old; ++k) store.erase(first + common);
}

// The same in one pass over the whole store, into a new one: for spans of many lines, where
// editing line by line would cost more than copying the rest.
void replacebulk(linestore& store, int first, int last,
                 std::initializer_list<std::string_view> pieces) {
    std::size_t expected = std::size_t(store.textlength());
    for (std::string_view piece : pieces) expected += piece.size();
    linestore fresh;
    {
        builder b(fresh, expected);
        auto copy = [&b, &store](int from, int to) {
            store.runs(from, [&](const TLineRun& run) {
                for (int k = 0; k < run.count && run.first + k < to; ++k) {
                    std::string_view s = run.line(k);
                    b.append(s.data(), s.size());
                    b.endline();
                }
                return run.first + run.count < to;
            });
        };
        copy(0, first);
        bool cr = false;
        for (std::string_view piece : pieces) feedcrlf(b, piece, cr);
        if (cr) b.append("\r", 1);
        copy(last, store.count());
        b.finish();
    }
    store.swap(fresh);
}

} // namespace

// Text form [at, at + n) becomes with. The lines that change are those from the one holding
// at to the one holding at + n; that last one is left alone when the span ends at its start
// and what goes before it ends with a line break.
void replacespan(linestore& store, std::int64_t at, std::int64_t n, std::string_view with) {
    const int total = store.count();
    const int first = store.lineat(at);
    std::string_view head, headbreak, tail, tailbreak;
    if (first < total) {
        const std::string_view s = store.line(first);
        const auto within = std::size_t(at - store.linestart(first));
        head = s.substr(0, std::min(within, s.size()));
        if (within > s.size()) headbreak = "\r";
    }
    const std::int64_t end = at + n;
    int last = total;
    if (end < store.textlength()) {
        const int k = store.lineat(end);
        const auto within = std::size_t(end - store.linestart(k));
        const bool endsbreak = with.size() >= 2 ? with.substr(with.size() - 2) == "\r\n"
                                                : with == "\n" && !headbreak.empty();
        const bool nothing = head.empty() && headbreak.empty() && with.empty();
        if (within == 0 && (endsbreak || nothing)) {
            last = k;
        } else {
            last = k + 1;
            const std::string_view s = store.line(k);
            tail = s.substr(std::min(within, s.size()));
            tailbreak = within <= s.size() ? "\r\n" : "\n";
        }
    }
    const std::int64_t changed = last - first;
    const std::int64_t added = std::count(with.begin(), with.end(), '\n');
    const auto pieces = {head, headbreak, with, tail, tailbreak};
    if (changed + added > 1024 && 2 * (changed + added) > total - changed)
        replacebulk(store, first, last, pieces);
    else
        replaceeach(store, first, last, pieces);
}

} // namespace kanokpad::textstore
