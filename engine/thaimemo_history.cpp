// The undo history: edit records gathered into steps, undo and redo through the lines' span
// replacement, the save point and the memory budget; and the engine's undo commands.
#include "engine/thaimemo_history.h"
#include "engine/thaimemo.h"
#include <algorithm>
#include <chrono>
#include <ctime>

namespace kanokpad {

namespace {
// Two records this close together become one edit, the bytes between them in both halves.
constexpr std::int64_t gapmax = 8;
// A run of typing ends after a pause this long (milliseconds).
constexpr std::int64_t pausems = 1000;

// Read on every keystroke: the coarse clock, a few milliseconds fine, costs a fraction of the
// precise one, which is plenty for a pause of a second.
std::int64_t steadyms() {
#ifdef CLOCK_MONOTONIC_COARSE
    timespec t;
    if (clock_gettime(CLOCK_MONOTONIC_COARSE, &t) == 0)
        return std::int64_t(t.tv_sec) * 1000 + t.tv_nsec / 1'000'000;
#endif
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Gives back the room that appending left in a string, when it is worth a copy.
void fit(std::string& s) {
    if (s.capacity() > s.size() + s.size() / 16 + 64) s.shrink_to_fit();
}
} // namespace

edithistory::edithistory(TStringList& lines) : clock(steadyms), lines(lines) {}

void edithistory::clear() {
    steps.clear();
    current.edits.clear();
    done = 0;
    dropped = savedat = 0;
    open = false;
    bytes = 0;
    lastline = -1;
    lastcol = displaycol(-1);
}

void edithistory::marksaved() {
    closegroup();
    savedat = dropped + std::int64_t(done);
}

bool edithistory::atsavepoint() const {
    const bool grown = open && !unchanged(current);
    return savedat == dropped + std::int64_t(done) + (grown ? 1 : 0);
}

bool edithistory::canundo() const {
    return done > 0 || (open && !unchanged(current));
}

bool edithistory::canredo() const {
    return done < steps.size() && (!open || unchanged(current));
}

bool edithistory::unchanged(const step& s) const {
    return std::all_of(s.edits.begin(), s.edits.end(),
                       [](const edit& e) { return e.removed == e.inserted; });
}

// ===== grouping =====

bool edithistory::begin(stepkind k, std::int32_t line, displaycol col) {
    if (depth++ > 0) return false;
    // An operation takes microseconds: its start stands for its end as well.
    const std::int64_t now = clock();
    const bool goeson = open && k != stepkind::other && k == kind && line == lastline &&
                        col == lastcol && line == groupline && now - lasttime < pausems;
    lasttime = now;
    kind = k;
    if (goeson) return false;
    closegroup();
    groupline = line;
    return true;
}

void edithistory::startsat(std::int64_t caret) {
    current.caret = caret;
}

void edithistory::end(std::int32_t line, displaycol col) {
    if (--depth > 0) return;
    lastline = line;
    lastcol = col;
    if (kind == stepkind::other) closegroup();
}

// The open step joins the steps only if it changed anything, and only then takes the place
// of the steps that could be redone.
void edithistory::closegroup() {
    if (!open) return;
    open = false;
    finish(current);
    if (current.edits.empty()) return;
    for (std::size_t j = done; j < steps.size(); ++j)
        for (const edit& e : steps[j].edits) account(e, false);
    steps.resize(done);
    // The saved state was among the steps just dropped: nothing leads back to it now.
    if (savedat > dropped + std::int64_t(done)) savedat = -1;
    steps.push_back(std::move(current));
    current.edits.clear();
    ++done;
}

// ===== recording =====

void edithistory::edited(const editrecord& r) {
    if (applying) return;
    // A change made outside any operation's bounds is a step of its own.
    if (depth == 0) closegroup();
    open = true;
    add(current, r);
    if (depth == 0) closegroup();
    if (bytes > budget) keepbudget();
}

void edithistory::add(step& s, const editrecord& r) {
    if (!s.edits.empty() && merge(s.edits.back(), r)) return;
    s.edits.push_back({r.at, std::string(r.removed), std::string(r.inserted)});
    account(s.edits.back(), true);
}

// The record r follows e, on the text that e produced. When r's span lies within reach of
// what e put in, both become one edit of the text before e: the bytes between or around them
// come from r's removed bytes, or for a small gap from the text itself, which r has not
// changed yet.
bool edithistory::merge(edit& e, const editrecord& r) {
    const std::int64_t o = e.at, iend = o + std::int64_t(e.inserted.size());
    const std::int64_t p = r.at, rsize = std::int64_t(r.removed.size()), bend = p + rsize;
    if (bend + gapmax < o || p > iend + gapmax) return false;
    if (p >= o && bend <= iend) {
        // Within what e put in, as a mark replaced on the cell just typed: that part alone.
        if (std::size_t(rsize) == r.inserted.size()) {
            std::copy(r.inserted.begin(), r.inserted.end(), e.inserted.begin() + (p - o));
            return true;
        }
        const std::size_t before = e.inserted.capacity();
        e.inserted.replace(std::size_t(p - o), std::size_t(rsize), r.inserted);
        bytes = bytes - before + e.inserted.capacity();
        return true;
    }
    if (p == iend) {
        // Right after it, as the lines that a deletion takes one by one.
        account(e, false);
        e.removed.append(r.removed);
        e.inserted.append(r.inserted);
        account(e, true);
        return true;
    }
    std::string left, right;
    if (p < o) {
        const std::int64_t upto = std::min(bend, o);
        left.assign(r.removed.substr(0, std::size_t(upto - p)));
        left += readtext(upto, o);
    }
    if (bend > iend) {
        const std::int64_t from = std::max(p, iend);
        right = readtext(iend, from);
        right.append(r.removed.substr(std::size_t(from - p)));
    }
    const std::int64_t lo = std::min(o, p);
    account(e, false);
    e.removed.insert(0, left);
    e.removed.append(right);
    e.inserted.insert(0, left);
    e.inserted.append(right);
    e.inserted.replace(std::size_t(p - lo), std::size_t(rsize), r.inserted);
    e.at = lo;
    account(e, true);
    return true;
}

namespace {
// The bytes that a and b share at their start, after dropping `back` from their ends.
std::size_t sharedfront(std::string_view a, std::string_view b, std::size_t back) {
    const std::size_t most = std::min(a.size(), b.size()) - back;
    std::size_t n = 0;
    while (n < most && a[n] == b[n]) ++n;
    return n;
}
std::size_t sharedback(std::string_view a, std::string_view b, std::size_t front) {
    const std::size_t most = std::min(a.size(), b.size()) - front;
    std::size_t n = 0;
    while (n < most && a[a.size() - 1 - n] == b[b.size() - 1 - n]) ++n;
    return n;
}
} // namespace

// A step is kept as what it changed: the bytes that its removed and inserted text share at
// either end go, and so do edits that changed nothing. Where text repeats, the change could
// stand in more than one place ("b" typed after "ab"): it goes to the one nearer the caret
// that the step began at, so undo shows it where the user made it.
void edithistory::finish(step& s) {
    for (edit& e : s.edits) {
        account(e, false);
        const std::size_t pre1 = sharedfront(e.removed, e.inserted, 0),
                          suf1 = sharedback(e.removed, e.inserted, pre1);
        const std::size_t suf2 = sharedback(e.removed, e.inserted, 0),
                          pre2 = sharedfront(e.removed, e.inserted, suf2);
        const auto distance = [&](std::size_t pre) {
            const std::int64_t d = e.at + std::int64_t(pre) - s.caret;
            return d < 0 ? -d : d;
        };
        const bool left = distance(pre2) <= distance(pre1);
        const std::size_t pre = left ? pre2 : pre1, suf = left ? suf2 : suf1;
        for (std::string* t : {&e.removed, &e.inserted}) {
            t->resize(t->size() - suf);
            t->erase(0, pre);
            fit(*t);
        }
        e.at += std::int64_t(pre);
        account(e, true);
    }
    std::erase_if(s.edits, [this](const edit& e) {
        if (!e.removed.empty() || !e.inserted.empty()) return false;
        account(e, false);
        return true;
    });
}

void edithistory::keepbudget() {
    const std::size_t most = std::max(budget, std::size_t(lines.TextLength()));
    while (bytes > most && done > 0 && (open || steps.size() > 1)) {
        for (const edit& e : steps.front().edits) account(e, false);
        steps.pop_front();
        --done;
        ++dropped;
    }
    if (savedat >= 0 && savedat < dropped) savedat = -1;
}

void edithistory::account(const edit& e, bool adding) {
    const std::size_t n = sizeof(edit) + e.removed.capacity() + e.inserted.capacity();
    bytes = adding ? bytes + n : bytes - n;
}

// Text form [from, to): bytes of lines, then CR and LF.
std::string edithistory::readtext(std::int64_t from, std::int64_t to) const {
    std::string out;
    for (std::int64_t off = from; off < to; ++off) {
        const int line = lines.lineat(off);
        if (line >= lines.Count()) break;
        const std::string_view s = lines.view(line);
        const auto within = std::size_t(off - lines.linestart(line));
        out.push_back(within < s.size() ? s[within] : within == s.size() ? '\r' : '\n');
    }
    return out;
}

// ===== undo and redo =====

bool edithistory::undo(textspan& landing) {
    closegroup();
    if (done == 0) return false;
    apply(steps[done - 1], true, landing);
    --done;
    return true;
}

bool edithistory::redo(textspan& landing) {
    closegroup();
    if (done == steps.size()) return false;
    apply(steps[done], false, landing);
    ++done;
    return true;
}

// Back: each edit's inserted bytes become its removed ones again, the last edit first.
void edithistory::apply(const step& s, bool back, textspan& landing) {
    struct guard {
        edithistory& h;
        explicit guard(edithistory& h) : h(h) {
            h.applying = true;
            h.lines.BeginUpdate();
        }
        ~guard() {
            h.lines.EndUpdate();
            h.applying = false;
        }
    } during(*this);
    const std::size_t n = s.edits.size();
    for (std::size_t k = 0; k < n; ++k) {
        const edit& e = s.edits[back ? n - 1 - k : k];
        const std::string& from = back ? e.inserted : e.removed;
        const std::string& to = back ? e.removed : e.inserted;
        lines.Replace(e.at, from, to);
        landing = {e.at, std::int64_t(to.size())};
    }
}

// ===== the engine's side =====

editstep::editstep(tm& memo, stepkind kind) : memo(memo) {
    if (memo.history.begin(kind, memo.curline, memo.curcol))
        memo.history.startsat(
            memo.textpos(std::min(memo.curline, memo.lines.Count()), memo.curcol).v);
}

editstep::~editstep() {
    memo.history.end(memo.curline, memo.curcol);
}

void tm::watch(editobserver& o) {
    observers.push_back(&o);
}

void tm::unwatch(editobserver& o) {
    std::erase(observers, &o);
}

void tm::reportedit(const editrecord& edit) {
    history.edited(edit);
    for (editobserver* o : observers) o->edited(edit);
}

void tm::reportreplaced() {
    history.replaced();
    for (editobserver* o : observers) o->replaced();
}

void tm::undo() {
    if (history.canundo()) stephistory(&edithistory::undo);
}

void tm::redo() {
    if (history.canredo()) stephistory(&edithistory::redo);
}

// The caret goes to the change, scrolled into view; text put back is selected. With nothing to
// take back or make again, nothing changes: the selection stays, on the screen too.
void tm::stephistory(bool (edithistory::*move)(textspan&)) {
    hidecaret();
    selactive = false;
    dragmove = false;
    form->Surface().SetCursor(crIBeam);
    textspan landing;
    (history.*move)(landing);
    modified = !history.atsavepoint();
    selectspan(textoffset(std::int32_t(landing.at)), std::int32_t(landing.length));
    drawlines(0, vislines, 0, viscols);
    showcaret();
}

void tm::selectspan(textoffset start, std::int32_t length) {
    // An offset within a line break stands at the end of its line.
    auto place = [this](textoffset off) {
        curline = lineat(lines, off);
        curcol = displaycol(0);
        if (curline >= lines.Count()) return;
        const std::string_view s = lines.view(curline);
        const auto within = std::size_t(off - linestart(lines, curline));
        curcol = indexcol(s, bytecol(std::int32_t(std::min(within, s.size()))));
    };
    place(start);
    if (length > 0) {
        beginselection();
        place(start + length);
        extendselection();
    }
    setcursor(curline, curcol);
}

} // namespace kanokpad
