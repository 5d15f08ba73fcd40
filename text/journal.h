// The recovery journal: a document's unsaved state on disk, as a base text followed by the
// edits made since, so that a program that is killed, crashes or loses its display loses at
// most the last moment of typing.
//
// A journal is a sequence of records, each a type byte, a 32-bit length, the payload and a
// CRC-32 of all three; a record that is cut short or damaged ends the journal there. Reading
// it back gives the base with every whole edit after it applied: always a state the document
// was in, never a mix.
#pragma once
#include "text/encoding.h"
#include "text/stringlist.h"
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kanokpad {

// What a journal holds of its document besides the text.
struct TJournalInfo {
    std::string name; // the document's file name, as the title shows it
    TEncoding encoding = TEncoding::tis620;
    std::string linebreak = "\r\n";

    bool operator==(const TJournalInfo&) const = default;
};

// ---- records ----
// Appends the record of an edit, or of the document's name, encoding and line break, to out.
void journaledit(std::string& out, const TTextEdit& edit);
void journalinfo(std::string& out, const TJournalInfo& info);
// The start of a journal that holds this state: the info and the whole text.
std::string journalbase(const TJournalInfo& info, const TStringList& text);

// The bytes of a journal: false when they hold no whole base. Otherwise text is the base with
// every whole edit that follows it applied, and info the last name record before the end.
bool readjournal(std::string_view bytes, TJournalInfo& info, TStringList& text);

// ---- files ----
// A journal of this process, in the state folder: made private to the user under a name of its
// own, never through a link, and locked for as long as it is open, which tells a program that
// starts later that this one still runs. Every failure raises EFileError.
class journalfile {
  public:
    explicit journalfile(std::string folder);
    // Closes the journal and leaves it: it is what a later start recovers.
    ~journalfile();
    journalfile(const journalfile&) = delete;
    journalfile& operator=(const journalfile&) = delete;

    // Starts the journal again from a base (journalbase), as a new file that replaces the old
    // one only once it is on disk. The name may change with it (path()).
    void rebase(std::string_view base);
    // Appends records and syncs them. Only after a rebase.
    void append(std::string_view records);
    // Deletes the journal; a rebase starts a new one.
    void remove();

    bool exists() const { return handle != -1; }
    std::int64_t size() const { return bytes; }
    const std::string& path() const { return name; }

  private:
    std::string folder, name;
    std::intptr_t handle = -1; // the descriptor, or the Windows handle
    std::int64_t bytes = 0;
};

// A journal left by a program that no longer runs, locked by this one while it is looked at.
class orphanjournal {
  public:
    orphanjournal(std::string path, std::intptr_t handle) : name(std::move(path)), handle(handle) {}
    ~orphanjournal();
    orphanjournal(orphanjournal&& other) noexcept;
    orphanjournal& operator=(orphanjournal&&) = delete;
    orphanjournal(const orphanjournal&) = delete;

    // As readjournal, from the file. Raises EFileError.
    bool read(TJournalInfo& info, TStringList& text) const;
    void remove();
    const std::string& path() const { return name; }

  private:
    std::string name;
    std::intptr_t handle;
};

// The journals in folder whose lock can be taken, oldest first; links and files of other users
// are passed over.
std::vector<orphanjournal> orphanjournals(const std::string& folder);

// A journal that a system's listing found and locked, and the order orphanjournals gives them.
struct TFoundJournal {
    std::int64_t mtime; // nanoseconds
    std::string path;
    std::intptr_t handle;
};
std::vector<orphanjournal> oldestfirst(std::vector<TFoundJournal> found);

} // namespace kanokpad
