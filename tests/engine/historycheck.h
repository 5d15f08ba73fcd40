// Two plain checks of the undo history that keep whole copies of small documents: a replica
// that applies every edit record to its own copy of the text form, and a model of the states
// that undo and redo may go back and forth between.
#pragma once
#include "engine/thaimemo.h"
#include <string>
#include <vector>

namespace kanokpad::testing {

// The records, applied in turn to a copy of the text as it was, must give the text as it is.
class replica : public editobserver {
  public:
    explicit replica(tm& memo) : memo(memo), text(memo.lines.Text()) { memo.watch(*this); }
    ~replica() override { memo.unwatch(*this); }
    replica(const replica&) = delete;
    replica& operator=(const replica&) = delete;

    void edited(const editrecord& e) override {
        const auto at = std::size_t(e.at);
        if (e.at < 0 || at > text.size() || text.compare(at, e.removed.size(), e.removed) != 0)
            fault = "an edit record removes bytes that the text does not hold there";
        else
            text.replace(at, e.removed.size(), e.inserted);
    }
    void replaced() override { text = memo.lines.Text(); }

    // Empty while the copy follows the text.
    std::string check() const {
        if (!fault.empty()) return fault;
        return text == memo.lines.Text() ? "" : "the edit records do not give the text";
    }

  private:
    tm& memo;
    std::string text;
    std::string fault;
};

// Every state the document went through since the history began, and where undo and redo
// stand among them. A step may span several of them (a run of typing), so an undo must land
// on an earlier one and a redo on a later one, never beyond the last edit; back at the saved
// state, and only there, the document is unmodified.
class historymodel {
  public:
    void reset(const std::string& text) {
        states = {text};
        pos = 0;
        saved = 0;
    }
    // After an operation other than undo and redo.
    void changed(const std::string& text) {
        if (text == states[pos]) return;
        states.resize(pos + 1);
        if (saved > long(pos)) saved = -1;
        states.push_back(text);
        ++pos;
    }
    void save() { saved = long(pos); }
    const std::string& first() const { return states.front(); }

    // Empty when an undo (back) or redo that left text and modified is one the model allows.
    // A run whose edits cancel out (a mark typed and replaced by the one it replaced) leaves
    // no step: the undo or redo then changes nothing, and the states of the run are passed.
    std::string moved(bool back, const std::string& text, bool modified) {
        std::size_t j = pos;
        if (back) {
            while (j > 0 && states[--j] != text) {
            }
        } else {
            while (j + 1 < states.size() && states[++j] != text) {
            }
        }
        const bool still = text == states[pos];
        if (states[j] != text) {
            if (!still) return back ? "undo gave no earlier text" : "redo gave no later text";
            if (back ? pos > 0 : pos + 1 < states.size())
                return back ? "undo changed nothing" : "redo changed nothing";
            j = pos;
        }
        pos = j;
        // An undo or redo that found no step leaves modified as it was.
        if (!still && modified != (long(pos) != saved))
            return modified ? "undo or redo back to the saved text left it modified"
                            : "undo or redo away from the saved text left it unmodified";
        return {};
    }

  private:
    std::vector<std::string> states{""};
    std::size_t pos = 0;
    long saved = 0;
};

} // namespace kanokpad::testing
