// TStringList over the line store: its change reports, the text form, files, and sorted mode
// (sorting, dropping repeats and finding lines under the list's order).
#include "text/stringlist.h"
#include "text/keyorder.h"
#include "text/linestore.h"
#include "text/loading.h"
#include "text/readfile.h"
#include "text/savefile.h"
#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace kanokpad {

using textstore::builder;
using textstore::linestore;

namespace {

int bytecompare(std::string_view a, std::string_view b) {
    // char_traits<char> compares as unsigned char, as memcmp does.
    return a.compare(b);
}

} // namespace

// The state behind one list. At most one of compare and sortkey is set, since each setter clears
// the other; with neither, lines are ordered by their bytes. changed is a notice held back while
// updating is above 0.
struct TStringList::store {
    linestore lines;
    bool sorted = false;
    TStringCompare compare;
    TSortKey sortkey;
    int updating = 0;
    bool changed = false;
    std::string scratch; // a line with its break, as an edit report gives it

    int cmp(std::string_view a, std::string_view b) const {
        // A sort key takes precedence over compare. It is computed twice per call here, which
        // against and sortbykeys avoid.
        if (sortkey) return sortkey(a).compare(sortkey(b));
        return compare ? compare(a, b) : bytecompare(a, b);
    }

    // A comparison of lines against one fixed string, whose key is then computed only once.
    template <class F> auto against(std::string_view s, F use) const {
        if (!sortkey) return use([this, s](std::string_view line) { return cmp(line, s); });
        std::string key = sortkey(s);
        // The result is negative when the line sorts before s. The comparison refers to key on
        // this stack frame, so use must not keep it after returning.
        return use([this, &key](std::string_view line) { return sortkey(line).compare(key); });
    }

    // Sorts and drops duplicates (keeping the first of equals); false if already so.
    bool sortunique() {
        if (sortkey) return sortbykeys();
        std::vector<std::string_view> v;
        v.reserve(static_cast<std::size_t>(lines.count()));
        lines.each([&v](std::string_view s) {
            v.push_back(s);
            return true;
        });
        // v holds views into lines, so the store must stay untouched until rebuild has copied
        // them.
        if (!sortbycompare(v)) return false;
        rebuild(v.size(), [&v](std::size_t j) { return v[j]; });
        return true;
    }

    // The lines become line(0) .. line(n - 1).
    template <class Line> void rebuild(std::size_t n, Line line) {
        // The new lines are copied into a separate store because line(j) usually reads from the
        // present one. Views taken earlier must not be used after the swap.
        linestore fresh;
        {
            builder b(fresh);
            for (std::size_t j = 0; j < n; ++j) {
                const std::string_view s = line(j);
                b.append(s.data(), s.size());
                b.endline();
            }
            b.finish();
        }
        lines.swap(fresh);
    }

    bool sortbycompare(std::vector<std::string_view>& v) const {
        bool ordered = true;
        // Equal neighbours count as out of order, because a repeat has to go: for a, b, b the last
        // comparison gives 0, so the list is sorted and cut to a, b. An empty or one-line list is
        // already in order.
        for (std::size_t j = 1; j < v.size() && ordered; ++j) ordered = cmp(v[j - 1], v[j]) < 0;
        if (ordered) return false;
        // The sort must be stable so that, of lines that compare equal but differ in their bytes,
        // the earliest in the list comes first and is the one unique keeps. unique itself drops
        // only neighbours, so it has to come after the sort.
        std::stable_sort(v.begin(), v.end(),
                         [this](std::string_view a, std::string_view b) { return cmp(a, b) < 0; });
        auto last = std::unique(v.begin(), v.end(), [this](std::string_view a, std::string_view b) {
            return cmp(a, b) == 0;
        });
        v.erase(last, v.end());
        return true;
    }

    // Only the keys and the order are held beside the lines, however long the list.
    bool sortbykeys() {
        const auto n = static_cast<std::uint32_t>(lines.count());
        const std::vector<std::uint32_t> order = keyorder(
            n, [this](std::uint32_t i) { return lines.line(int(i)); }, sortkey);
        // Nothing needs doing only when the order is exactly 0, 1, 2 up to n - 1. A shorter order
        // means lines were left out, and then the store is rebuilt even if the rest kept their
        // places.
        bool same = order.size() == n;
        for (std::uint32_t j = 0; j < order.size() && same; ++j) same = order[j] == j;
        if (same) return false;
        rebuild(order.size(), [&](std::size_t j) { return lines.line(int(order[j])); });
#ifdef __GLIBC__
        // The old lines' blocks and the keys lie freed among the new lines: a long list gives
        // their pages back to the system rather than keep twice its size.
        if (n > keyset::kSlice) malloc_trim(0);
#endif
        return true;
    }
};

TStringList::TStringList() : d(new store) {}
TStringList::~TStringList() {
    delete d;
}

void TStringList::reordered() {
    changed();
    reset();
}

void TStringList::reset() {
    if (OnReset) OnReset();
}

void TStringList::changing() {
    if (OnChanging) OnChanging();
}

void TStringList::changed() {
    // Between BeginUpdate and EndUpdate only OnChange is held back and merged into one call;
    // OnChanging, OnEdit and OnReset still go out at once.
    if (d->updating > 0)
        d->changed = true;
    else if (OnChange)
        OnChange();
}

int TStringList::Count() const {
    return d->lines.count();
}
std::string TStringList::operator[](int i) const {
    return std::string(d->lines.line(i));
}
// The view points into the line store, so it must not be used after the lines change.
std::string_view TStringList::view(int i) const {
    return d->lines.line(i);
}
int TStringList::length(int i) const {
    return static_cast<int>(d->lines.line(i).size());
}

void TStringList::Put(int i, std::string_view s) {
    Splice(i, 0, std::string_view::npos, s);
}

void TStringList::Splice(int i, std::size_t at, std::size_t count, std::string_view s) {
    changing();
    if (OnEdit)
        d->lines.splice(i, at, count, s, [this, s](std::int64_t off, std::string_view removed) {
            OnEdit({off, removed, s});
        });
    else
        d->lines.splice(i, at, count, s);
    changed();
}

void TStringList::SpliceEach(int first, int last, const TLinePlan& plan) {
    // A negative first counts as 0, and a first past the last line does nothing.
    first = std::max(first, 0);
    if (first >= Count()) return;
    bool any = false;
    auto report = [&](const TTextEdit& edit) {
        // OnChanging waits for the first edit reported, so a plan that changes nothing sends no
        // notice at all.
        if (!any) changing();
        any = true;
        if (OnEdit) OnEdit(edit);
    };
    try {
        d->lines.spliceeach(first, last, linestart(first), plan, report);
    } catch (...) {
        if (any) changed(); // the splices made before the failure stay
        throw;
    }
    if (any) changed();
}

int TStringList::Add(std::string_view s) {
    int index = Count();
    // In sorted mode an equal line is not added again and its index is returned. Otherwise Find
    // has set index to the place that keeps the order: adding b to a, c gives 1. Unsorted, index
    // stays at Count() and the line goes to the end.
    if (d->sorted && Find(s, index)) return index;
    changing();
    reportline(index, s, true);
    d->lines.insert(index, s);
    changed();
    return index;
}

void TStringList::Insert(int i, std::string_view s) {
    changing();
    reportline(i, s, true);
    d->lines.insert(i, s);
    changed();
}

void TStringList::Delete(int i) {
    changing();
    // The report must come before the erase, since it reads both the line and its offset from the
    // store.
    reportline(i, d->lines.line(i), false);
    d->lines.erase(i);
    changed();
}

void TStringList::Replace(std::int64_t at, std::string_view removed, std::string_view inserted) {
    changing();
    if (OnEdit) OnEdit({at, removed, inserted});
    // Only the length of removed is used for the change, while its bytes go to OnEdit as given;
    // the caller must pass what really stands at that offset.
    textstore::replacespan(d->lines, at, std::int64_t(removed.size()), inserted);
    changed();
}

void TStringList::reportline(int i, std::string_view s, bool inserted) {
    if (!OnEdit) return;
    // The line is reported with its break, as it stands in the text form: deleting the second of
    // the lines ab, c reports c and CR LF removed at offset 4. scratch is reused, so a handler
    // must copy what it wants to keep.
    d->scratch.assign(s).append("\r\n");
    const std::string_view line = d->scratch;
    OnEdit(
        {linestart(i), inserted ? std::string_view() : line, inserted ? line : std::string_view()});
}

void TStringList::Clear() {
    if (Count() == 0) return;
    changing();
    d->lines.clear();
    changed();
    // No OnEdit is sent for a wholesale change; OnReset tells watchers that what they followed
    // edit by edit no longer holds.
    reset();
}

void TStringList::BeginUpdate() {
    ++d->updating;
}

void TStringList::EndUpdate() {
    // An EndUpdate without its BeginUpdate is ignored, so the count never falls below 0.
    if (d->updating == 0) return;
    if (--d->updating == 0 && d->changed) {
        // Cleared before the call, so that a handler that changes the list in an update of its own
        // starts with a clean flag.
        d->changed = false;
        if (OnChange) OnChange();
    }
}

std::string TStringList::Text() const {
    // The size is exact, as the loop writes without further checks: each line takes its bytes and
    // two for CR LF, so ab and an empty line make 6.
    std::string text(static_cast<std::size_t>(TextLength()), '\0');
    char* out = text.data();
    d->lines.each([&out](std::string_view s) {
        std::memcpy(out, s.data(), s.size());
        out += s.size();
        *out++ = '\r';
        *out++ = '\n';
        return true;
    });
    return text;
}

namespace {
// True when text is the text form of the lines as they are.
bool sametext(const linestore& lines, std::string_view text) {
    // Equal lengths also keep the offsets below within text; substr throws when it starts past the
    // end.
    if (std::int64_t(text.size()) != lines.textlength()) return false;
    std::size_t at = 0;
    bool same = true;
    lines.each([&](std::string_view s) {
        same = text.substr(at, s.size()) == s && text.substr(at + s.size(), 2) == "\r\n";
        at += s.size() + 2;
        return same;
    });
    return same;
}
} // namespace

void TStringList::SetText(std::string_view text) {
    // Handing the lines their own text back changes nothing that a watcher of edits must know.
    if (OnEdit && sametext(d->lines, text)) {
        changed();
        return;
    }
    // Built aside first: text may be a view into these very lines.
    linestore fresh;
    {
        builder b(fresh, text.size());
        bool cr = false;
        textstore::feed(b, text.data(), textstore::beforenul(text.data(), text.size()), cr);
        b.finish();
    }
    // Sent only once the new lines are built, so a failure before this leaves the list as it was
    // and watchers undisturbed.
    changing();
    d->lines.swap(fresh);
    if (d->sorted) d->sortunique();
    changed();
    reset();
}

void TStringList::TakeLines(TStringList& other) {
    changing();
    d->lines.swap(other.d->lines);
    // The old lines, now in other, are dropped, and other sends no notice of its own.
    other.d->lines.clear();
    if (d->sorted) d->sortunique();
    changed();
    reset();
}

void TStringList::AppendLines(TStringList& other) {
    // Works on the stores alone: no notice goes out from here, and sorted mode is not applied.
    d->lines.append(other.d->lines);
}

void TStringList::LoadFromFile(const std::string& path) {
    loadlines([&] {
        // Opened inside the fill, after the list has been emptied, so a file that cannot be opened
        // also leaves the list empty.
        TOpenFile file(path);
        textstore::loadfile(d->lines, LineBreak, file);
    });
}

void TStringList::LoadFromFile(TOpenFile& file) {
    loadlines([&] { textstore::loadfile(d->lines, LineBreak, file); });
}

void TStringList::loadlines(const std::function<void()>& fill) {
    // Emptied first, so that the old text and the new are never in memory together.
    changing();
    d->lines.clear();
    try {
        fill();
    } catch (...) {
        // A half-read text is not kept. The old one is already gone, so the list ends empty, and
        // watchers hear of it before the exception goes on.
        d->lines.clear();
        changed();
        reset();
        throw;
    }
    if (d->sorted) d->sortunique();
    changed();
    reset();
}

void TStringList::SaveToFile(const std::string& path) const {
    savefile(path, [this](const TSaveWrite& write) {
        // Whole blocks of text form at a time, never the whole text.
        constexpr std::size_t kBuffer = 64 * 1024;
        std::string buf;
        buf.reserve(kBuffer);
        d->lines.each([&](std::string_view s) {
            // The buffer is written out before it would outgrow its reserve: with 65000 bytes
            // held, a line of 600 and a break of 2 make 65602, over 65536, so the line starts the
            // next block.
            if (buf.size() + s.size() + LineBreak.size() > kBuffer) {
                write(buf);
                buf.clear();
            }
            // A line too long for the buffer goes out directly. The test above has then just
            // emptied the buffer, so the order of the bytes holds.
            if (s.size() + LineBreak.size() > kBuffer) {
                write(s);
                write(LineBreak);
            } else {
                buf.append(s);
                buf.append(LineBreak);
            }
            return true;
        });
        if (!buf.empty()) write(buf);
    });
}

std::int64_t TStringList::TextLength() const {
    return d->lines.textlength();
}
std::int64_t TStringList::linestart(int i) const {
    return d->lines.linestart(i);
}
int TStringList::lineat(std::int64_t off) const {
    return d->lines.lineat(off);
}
void TStringList::eachrun(int from, const std::function<bool(const TLineRun&)>& f) const {
    d->lines.runs(std::max(from, 0), f);
}

bool TStringList::Sorted() const {
    return d->sorted;
}

void TStringList::SetSorted(bool on) {
    if (on == d->sorted) return;
    d->sorted = on;
    // Only the sort can tell whether anything moves, so OnChanging goes out first; for a list
    // already in order, no OnChange follows it.
    if (on) changing();
    if (on && d->sortunique()) reordered();
}

void TStringList::SetCompare(TStringCompare compare) {
    d->compare = std::move(compare);
    // cmp prefers a key, so one left here would hide the new comparison.
    d->sortkey = nullptr;
    if (d->sorted) changing();
    // Find searches by halves under the current order, so a sorted list must be put in the new
    // order at once.
    if (d->sorted && d->sortunique()) reordered();
}

void TStringList::SetSortKey(TSortKey key) {
    d->sortkey = std::move(key);
    d->compare = nullptr;
    if (d->sorted) changing();
    if (d->sorted && d->sortunique()) reordered();
}

bool TStringList::Find(std::string_view s, int& index) const {
    return d->against(s, [&](auto order) {
        // index is set whether or not s is found, and Add relies on that: in a, c, e, looking for
        // d gives 2 and false. When every line sorts before s it is Count(), which the next test
        // catches before reading a line. The lines must already be in the list's order.
        index = d->lines.lowerbound(
            s, [&order](std::string_view line, std::string_view) { return order(line); });
        return index < Count() && order(d->lines.line(index)) == 0;
    });
}

int TStringList::IndexOf(std::string_view s) const {
    int index;
    if (d->sorted) return Find(s, index) ? index : -1;
    return d->against(s, [&](auto order) {
        index = 0;
        int found = -1;
        d->lines.each([&](std::string_view line) {
            // Equality is that of the list's order, not of the bytes. The walk stops at the first
            // match, so the lowest index is returned.
            if (order(line) == 0) found = index;
            ++index;
            return found < 0;
        });
        return found;
    });
}

} // namespace kanokpad
