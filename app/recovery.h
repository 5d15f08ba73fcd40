// The recovery journal of the main window's document: kept up to date a moment after each
// change, offered back at the next start when the program ended without saving. Each
// toolkit's start brings it up to date before the program ends otherwise than by Exit
// (app/qt/endsession.h).
#pragma once
#include "app/Deviroru.h"
#include "engine/thaimemo_history.h"
#include "platform/services.h"
#include "text/journal.h"
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace kanokpad {

class journalkeeper : public editobserver, public documentjournal {
  public:
    // timer: one of the toolkit's event loop, which the keeper's writes to disk follow.
    journalkeeper(Divizevav& window, std::unique_ptr<TTimer> timer);
    // Waits for the writes under way; the journal stays: the program may be ending without
    // its document saved.
    ~journalkeeper() override;

    // On the path of every keystroke: only the record is kept in memory; the timer writes it.
    void edited(const editrecord& edit) override;
    void replaced() override;
    // Brings the journal up to date: the records go to the writer, which puts them on disk.
    // An unmodified document has no journal.
    void flush();
    // Returns once everything handed to the writer is on disk.
    void sync();
    void discard() override;
    // A journal this document was recovered from: removed once this one is on disk, or when
    // the changes are saved or given up.
    void adopt(orphanjournal journal);

  private:
    using job = std::function<void(journalfile&)>;
    void post(job j);
    void writerloop();

    Divizevav& window;
    std::unique_ptr<TTimer> timer;
    int interval;         // until the next write
    std::string pending;  // records not yet handed to the writer
    bool started = false; // a base was handed to the writer
    bool needbase = true; // the next write starts the journal again from the whole text
    std::int64_t journalsize = 0;
    TJournalInfo written; // the name, encoding and line break the journal holds
    std::shared_ptr<orphanjournal> adopted;

    // The writer: the file's system calls, the syncs above all, never hold up the window.
    std::mutex lock;
    std::condition_variable wake, idle;
    std::deque<job> jobs;
    bool writing = false, stopping = false;
    std::atomic<bool> lost{false};                 // a write failed: the next flush starts over
    std::chrono::steady_clock::time_point retryat; // and not before this
    std::thread writer;
};

// At start: each journal left by a program that no longer runs is offered; Yes opens its text
// (and the keeper takes it over), No asks once more before it is deleted. True when a
// document was recovered; the journals after it stay for the next start.
bool offerrecovery(Divizevav& window, journalkeeper& keeper);

} // namespace kanokpad
