// TStringList: the document's lines (and the dictionary's entries), with the text form,
// line splitting, change reports, sorted mode and files.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kanokpad {

class TOpenFile;

// < 0, 0 or > 0 as a sorts before, equal to or after b.
using TStringCompare = std::function<int(std::string_view a, std::string_view b)>;
// Bytes whose unsigned order is a line's place in the list's order; lines with equal keys are
// equal. Computing each line's key once is what keeps sorting fast under a costly order; a
// long list's keys are computed on several threads at once.
using TSortKey = std::function<std::string(std::string_view s)>;

// Consecutive lines as they lie in memory: `count` lines from line `first` on, their bytes end
// to end without breaks; line first + k is bytes[begin(k), end(k)).
struct TLineRun {
    int first = 0;
    int count = 0;
    std::string_view bytes;
    // Where each line but the last ends, counted from `base`; the last ends with `bytes`.
    const std::uint16_t* ends = nullptr;
    std::uint32_t base = 0;

    std::size_t end(int k) const { return k + 1 == count ? bytes.size() : ends[k] - base; }
    std::size_t begin(int k) const { return k ? end(k - 1) : 0; }
    std::string_view line(int k) const { return bytes.substr(begin(k), end(k) - begin(k)); }
};

// The first line break of a text before its first NUL: "\r\n", "\r" or "\n"; empty when there
// is none.
std::string firstlinebreak(std::string_view text);

// One change of the text form: the bytes `removed`, which stand at text offset `at`, become
// `inserted`. Line breaks count as the CR LF of the text form.
struct TTextEdit {
    std::int64_t at = 0;
    std::string_view removed, inserted;
};

// A change within one line: its bytes [at, at + count) become `with`.
struct TLineSplice {
    std::size_t at, count;
    std::string_view with;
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
    // Reported before each Add, Insert, Delete, Put, Splice and Replace, as the span of the text
    // form that it replaces; the views are valid while the report runs, and the report must not
    // change the list. Clear, SetText, LoadFromFile and a reordering replace the whole text:
    // they report OnReset instead, once they are done (while OnEdit is set, a SetText of the
    // lines' own text form changes nothing and reports only OnChange).
    std::function<void(const TTextEdit&)> OnEdit;
    std::function<void()> OnReset;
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
    // The bytes `removed`, which must be those of the text form at offset at, become `inserted`:
    // a span of the text form replaced, line breaks included, as one change. What results
    // must be a text form again, its last line followed by CR LF; it splits into lines at CR LF
    // only. A span of many lines is rebuilt in one pass.
    void Replace(std::int64_t at, std::string_view removed, std::string_view inserted);
    // Lines first .. last handed to plan in order. The splices it lists for a line (places
    // in the line as plan saw it, in increasing order, none overlapping) are made in place,
    // left to right, each reported to OnEdit just before it is made; the whole is one
    // change. A pass over many lines that looks no line up: a Replace All of 100 MB. plan
    // must not change the list; the splices' texts must stay valid until it is called again.
    using TLinePlan =
        std::function<void(int i, std::string_view line, std::vector<TLineSplice>& splices)>;
    void SpliceEach(int first, int last, const TLinePlan& plan);
    void Clear();
    void BeginUpdate();
    void EndUpdate();

    // Every line followed by CR LF, the last one too.
    std::string Text() const;
    // Lines split at CR LF, lone CR and lone LF; the first NUL byte ends the text; a break at
    // the very end adds no empty line.
    void SetText(std::string_view text);
    // The lines of other become these, other is left empty: a text built aside moves in
    // without a copy. Reported as SetText reports.
    void TakeLines(TStringList& other);
    // The lines of other go after these, without a copy, and other is left empty. Nothing is
    // reported: the lines of a document that is still being read arrive this way, and they
    // are no change of it. Unsorted lists only.
    void AppendLines(TStringList& other);
    // As SetText with the file's bytes, and LineBreak set to the file's first line break (CR LF
    // when it has none). Raises EFileError; the list is then empty.
    void LoadFromFile(const std::string& path);
    void LoadFromFile(TOpenFile& file);
    // Every line followed by LineBreak, written so that a failure leaves the old file as it
    // was. Raises EFileError.
    void SaveToFile(const std::string& path) const;
    // What SaveToFile writes after each line: a file is written back with the breaks it had,
    // so that a one-letter change is not a change of every line.
    std::string LineBreak = "\r\n";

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
    void reset();
    void reordered();
    // Line i inserted as s, or s (line i) deleted, reported as an edit of the text form.
    void reportline(int i, std::string_view s, bool inserted);
    // The lines that fill puts into the emptied store, reported as LoadFromFile reports.
    void loadlines(const std::function<void()>& fill);
    struct store;
    store* d;
};

} // namespace kanokpad
