// The journal's keeper and recovery at start.
#include "app/recovery.h"
#include "app/Deviroru.h"
#include "text/statefolder.h"
#include <chrono>
#include <cstdio>
#include <exception>
#include <optional>

namespace kanokpad {

namespace {
// Well within the second that a change may wait before it is on disk, the sync included.
constexpr int kFlushDelayMs = 400;
constexpr std::chrono::seconds kRetryDelay{30};
constexpr std::size_t kLargeEdit = 1 << 20;
// Past this, the edits are folded into a new base, so the journal stays below twice the text.
std::int64_t rebaselimit(std::int64_t textlength) {
    return textlength + textlength / 2 + 64 * 1024;
}
} // namespace

journalkeeper::journalkeeper(Divizevav& window, std::unique_ptr<TTimer> timer)
    : window(window), timer(std::move(timer)), interval(kFlushDelayMs) {
    this->timer->OnTimer = [this] { flush(); };
    window.memo->watch(*this);
    writer = std::thread([this] { writerloop(); });
}

journalkeeper::~journalkeeper() {
    window.memo->unwatch(*this);
    {
        std::lock_guard<std::mutex> hold(lock);
        stopping = true;
    }
    wake.notify_all();
    writer.join();
}

// Not restarted by the changes that follow: steady typing is written every moment. A large
// change, a paste of megabytes, is written as soon as its operation is done: waiting would
// gather nothing more into a write that costs in proportion to it anyway.
void journalkeeper::edited(const editrecord& edit) {
    if (started && !needbase) journaledit(pending, edit);
    if (edit.inserted.size() + edit.removed.size() >= kLargeEdit)
        timer->Start(0);
    else if (!timer->Active())
        timer->Start(interval);
}

void journalkeeper::replaced() {
    pending.clear();
    needbase = true;
    if (!timer->Active()) timer->Start(interval);
}

void journalkeeper::flush() {
    timer->Stop();
    const tm& memo = *window.memo;
    if (!memo.modified) {
        discard();
        return;
    }
    // The journal starts from the whole text: while the rest of it is still being read, the
    // changes wait in the document.
    if (memo.loading()) {
        timer->Start(interval);
        return;
    }
    // After a failed write the journal starts over from the whole text, but not before a
    // while: a folder that cannot be written would otherwise cost a copy of the text at
    // every change.
    if (lost.exchange(false)) {
        needbase = true;
        retryat = std::chrono::steady_clock::now() + kRetryDelay;
    }
    if (needbase && std::chrono::steady_clock::now() < retryat) {
        pending.clear();
        interval = int(std::chrono::duration_cast<std::chrono::milliseconds>(
                           retryat - std::chrono::steady_clock::now())
                           .count()) +
                   1;
        timer->Start(interval);
        return;
    }
    interval = kFlushDelayMs;
    const TJournalInfo now{window.filename, memo.encoding, memo.lines.LineBreak};
    if (!started || needbase || journalsize > rebaselimit(memo.lines.TextLength())) {
        auto base = std::make_shared<std::string>(journalbase(now, memo.lines));
        journalsize = std::int64_t(base->size());
        post([base, old = std::move(adopted)](journalfile& file) {
            file.rebase(*base);
            if (old) old->remove();
        });
        adopted.reset();
    } else {
        if (now != written) journalinfo(pending, now);
        if (!pending.empty()) {
            journalsize += std::int64_t(pending.size());
            post([records = std::make_shared<std::string>(std::move(pending))](journalfile& file) {
                file.append(*records);
            });
        }
    }
    pending.clear();
    written = now;
    started = true;
    needbase = false;
}

void journalkeeper::discard() {
    timer->Stop();
    pending.clear();
    needbase = true;
    if (started || adopted)
        post([old = std::move(adopted)](journalfile& file) {
            file.remove();
            if (old) old->remove();
        });
    adopted.reset();
    started = false;
}

void journalkeeper::adopt(orphanjournal journal) {
    adopted = std::make_shared<orphanjournal>(std::move(journal));
}

void journalkeeper::post(job j) {
    {
        std::lock_guard<std::mutex> hold(lock);
        jobs.push_back(std::move(j));
    }
    wake.notify_one();
}

void journalkeeper::sync() {
    std::unique_lock<std::mutex> hold(lock);
    idle.wait(hold, [this] { return jobs.empty() && !writing; });
}

void journalkeeper::writerloop() {
    std::optional<journalfile> file;
    bool reported = false;
    for (;;) {
        job next;
        {
            std::unique_lock<std::mutex> hold(lock);
            wake.wait(hold, [this] { return stopping || !jobs.empty(); });
            if (jobs.empty()) return;
            next = std::move(jobs.front());
            jobs.pop_front();
            writing = true;
        }
        try {
            if (!file) file.emplace(statefolder());
            next(*file);
            reported = false;
        } catch (const std::exception& e) {
            // The document is no worse off than without a journal; editing goes on.
            if (!reported) std::fprintf(stderr, "kanokpad: the recovery journal: %s\n", e.what());
            reported = true;
            lost = true;
        }
        {
            std::lock_guard<std::mutex> hold(lock);
            writing = false;
        }
        idle.notify_all();
    }
}

bool offerrecovery(Divizevav& window, journalkeeper& keeper) {
    std::string folder;
    try {
        folder = statefolder();
    } catch (const std::exception&) {
        return false;
    }
    for (orphanjournal& journal : orphanjournals(folder)) {
        TJournalInfo info;
        TStringList text;
        bool whole = false;
        try {
            whole = journal.read(info, text);
        } catch (const std::exception&) {
            continue; // unreadable now: left for another start
        }
        if (!whole) { // no state of a document was ever complete in it
            journal.remove();
            continue;
        }
        // Only No declines: the close box counts as the default, Yes.
        if (window.dialogs->Confirm(info.name + " was not saved when KANOKPAD ended. Recover the "
                                                "unsaved changes?") != TAnswer::No) {
            // The new journal is written a moment later, off the start's path; until it is on
            // disk the old one stays.
            window.recoverdocument(info, text);
            keeper.adopt(std::move(journal));
            return true;
        }
        if (window.dialogs->Confirm("The unsaved changes of " + info.name +
                                    " will be lost for good. Delete them?") == TAnswer::Yes)
            journal.remove();
    }
    return false;
}

} // namespace kanokpad
