// TStringList: the document's lines (and the dictionary's entries), with the text form,
// line splitting, change reports, sorted mode and files.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace kanokpad {

// < 0, 0 or > 0 as a sorts before, equal to or after b.
using TStringCompare = std::function<int(std::string_view a, std::string_view b)>;
// Bytes whose unsigned order is a line's place in the list's order; lines with equal keys are
// equal. Computing each line's key once is what keeps sorting fast under a costly order.
using TSortKey = std::function<std::string(std::string_view s)>;

// Consecutive lines as they lie in memory: `count` lines from line `first` on, their bytes end
// to end without breaks; line first + k is bytes[begin(k), end(k)).
struct TLineRun {
    int first = 0;
    int count = 0;
    std::string_view bytes;
    const std::uint32_t* ends = nullptr; // where each line ends, counted from `base`
    std::uint32_t base = 0;

    std::size_t end(int k) const { return ends[k] - base; }
    std::size_t begin(int k) const { return k ? end(k - 1) : 0; }
    std::string_view line(int k) const { return bytes.substr(begin(k), end(k) - begin(k)); }
};

class TStringList {
  public:
    TStringList();
    ~TStringList();
    TStringList(const TStringList&) = delete;
    TStringList& operator=(const TStringList&) = delete;

    // Reported after each Add, Insert, Delete, Put, non-empty Clear, and once at the end of
    // SetText, LoadFromFile (also one that failed and left the list empty), a SetSorted or
    // SetCompare that reordered the lines, or an outermost EndUpdate that followed changes.
    std::function<void()> OnChange;
    // Called before any of those changes the lines, while they still hold what they held.
    std::function<void()> OnChanging;

    // Indexes run from 0 to Count() - 1 (to Count() for Insert); others are a caller's bug.
    int Count() const;
    std::string operator[](int i) const;
    // Valid until the next change of the list.
    std::string_view view(int i) const;
    int length(int i) const;

    // In sorted mode Put and Insert place the line where they are told: keeping the order is
    // then the caller's business.
    void Put(int i, std::string_view s);
    // Bytes [at, at + count) of line i become s, the rest of the line staying where it lies:
    // an edit of a few bytes costs no copy of a long line. Both are cut to the line's end.
    void Splice(int i, std::size_t at, std::size_t count, std::string_view s);
    // In sorted mode: inserted at its sorted place; a duplicate is ignored (no change, no
    // report) and the index of the entry already there returned.
    int Add(std::string_view s);
    void Insert(int i, std::string_view s);
    void Delete(int i);
    void Clear();
    void BeginUpdate();
    void EndUpdate();

    // Every line followed by CR LF, the last one too.
    std::string Text() const;
    // Lines split at CR LF, lone CR and lone LF; the first NUL byte ends the text; a break at
    // the very end adds no empty line.
    void SetText(std::string_view text);
    // As SetText with the file's bytes. Raises EFileError; the list is then empty.
    void LoadFromFile(const std::string& path);
    // The text form, written so that a failure leaves the old file as it was. Raises EFileError.
    void SaveToFile(const std::string& path) const;

    // Offsets in the text form, without building it.
    std::int64_t TextLength() const;
    // Offset of line i's first byte; linestart(Count()) == TextLength().
    std::int64_t linestart(int i) const;
    // The line whose bytes, CR or LF hold offset off; Count() for off == TextLength().
    // Offsets outside the text are taken as its nearest end.
    int lineat(std::int64_t off) const;
    // Hands f the lines from `from` on, run after run in document order, until f returns
    // false: a pass over many lines without the look-up that view(i) makes for each one.
    // The runs are valid until the next change of the list.
    void eachrun(int from, const std::function<bool(const TLineRun&)>& f) const;

    bool Sorted() const;
    // Turning sorted mode on sorts the lines and drops duplicates.
    void SetSorted(bool on);
    // Byte order (unsigned) unless set. In sorted mode the lines are sorted again under the
    // new order, dropping those it finds equal.
    void SetCompare(TStringCompare compare);
    // As SetCompare, the order being that of the lines' keys. Setting either order replaces
    // the other.
    void SetSortKey(TSortKey key);
    // Sorted mode: true if s is present; index is its place, or where it would go.
    bool Find(std::string_view s, int& index) const;
    // -1 when absent. Unsorted, the first line that the comparison finds equal.
    int IndexOf(std::string_view s) const;

  private:
    void changing();
    // Reports a change now, or at the outermost EndUpdate.
    void changed();
    struct store;
    store* d;
};

} // namespace kanokpad
