// Edit records, which every change of the document makes, the observers that receive them,
// and the undo history, which groups them into steps.
#pragma once
#include "engine/positions.h"
#include "text/stringlist.h"
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace kanokpad {

class tm;

// One change of the document text form: the bytes `removed` at text offset `at` became
// `inserted`. Every change of the document's lines reaches the observers as one or more of
// these, in order; applied in turn to the text as it was, they give the text as it is.
using editrecord = TTextEdit;

// Watches a document's changes (tm::watch).
class editobserver {
  public:
    virtual ~editobserver() = default;
    // Just before the change is made; the record's views are valid during the call only, and
    // the call must not change the document.
    virtual void edited(const editrecord& edit) = 0;
    // The whole text was replaced, as New and Open replace it: the records that follow apply
    // to the text as it stands then.
    virtual void replaced() {}
};

// How an operation joins the step before it: a run of typing, of Backspace or of Delete goes
// on while the caret stays where the last one left it, on the line where the run began,
// within a pause of a second; anything else is a step of its own.
enum class stepkind { other, typing, backspace, deletion };

// The text that an undo or redo put in: text offset and length.
struct textspan {
    std::int64_t at = 0, length = 0;
};

class edithistory : public editobserver {
  public:
    explicit edithistory(TStringList& lines);

    void edited(const editrecord& edit) override;
    void replaced() override { clear(); }

    // An empty history whose state is the saved one.
    void clear();
    // The present state is the saved one: going back to it makes the document unmodified.
    void marksaved();
    bool atsavepoint() const;

    // An operation's bounds; those nested inside another join the outermost. The caret is
    // where the operation starts and ends. True when the operation starts a new step, which
    // is then told the caret's text offset.
    bool begin(stepkind kind, std::int32_t line, displaycol col);
    void startsat(std::int64_t caret);
    void end(std::int32_t line, displaycol col);
    // The next edit starts a new step.
    void closegroup();

    bool canundo() const;
    bool canredo() const;
    // Applies the step back or again through the lines' Replace; false when there is none.
    // `landing` is the text that the last edit applied put in.
    bool undo(textspan& landing);
    bool redo(textspan& landing);

    // The bytes the steps hold. They keep to a budget, the larger of this and the document's
    // text length: the oldest steps go first, and the latest stays whatever its size.
    std::size_t memory() const { return bytes; }
    std::size_t budget = std::size_t(64) << 20;
    // Milliseconds on a steady clock; tests set their own.
    std::function<std::int64_t()> clock;

  private:
    struct edit {
        std::int64_t at;
        std::string removed, inserted;
    };
    struct step {
        std::vector<edit> edits;
        std::int64_t caret = 0; // where the caret stood when the step began
    };
    // True when each edit of s puts back the bytes it took: an open step of such edits has
    // nothing to undo yet, and the steps that could be redone still can.
    bool unchanged(const step& s) const;
    void add(step& s, const editrecord& r);
    bool merge(edit& e, const editrecord& r);
    void apply(const step& s, bool back, textspan& landing);
    void finish(step& s);
    void keepbudget();
    void account(const edit& e, bool adding);
    std::string readtext(std::int64_t from, std::int64_t to) const;

    TStringList& lines;
    std::deque<step> steps;
    step current;             // while open: the step that may still grow
    std::size_t done = 0;     // steps [0, done) can be undone, the rest redone
    std::int64_t dropped = 0; // steps that the budget let go, before steps[0]
    std::int64_t savedat = 0; // dropped + done of the saved state; -1 once out of reach
    bool open = false;
    bool applying = false; // undo or redo runs: their edits are not recorded
    int depth = 0;
    stepkind kind = stepkind::other;
    std::int32_t groupline = 0, lastline = -1;
    displaycol lastcol{-1};
    std::int64_t lasttime = 0;
    std::size_t bytes = 0;
};

// Everything the document undergoes while one lives belongs to one undo step (or continues
// the run before it, as its kind allows).
class editstep {
  public:
    explicit editstep(tm& memo, stepkind kind = stepkind::other);
    ~editstep();
    editstep(const editstep&) = delete;
    editstep& operator=(const editstep&) = delete;

  private:
    tm& memo;
};

} // namespace kanokpad
