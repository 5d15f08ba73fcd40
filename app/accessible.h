// The program to assistive technology (screen readers, magnifiers): the text surface as an
// editable text named after the document, read from the engine, and what changes in it as it
// happens; the palette's cells as buttons.
#pragma once
#include "engine/charchanges.h"
#include "engine/thaimemo.h"
#include <memory>

class QWidget;

namespace kanokpad {

class Divizevav;
class TStringList;
class wordbreaker;

// Makes the program's own widgets known to the accessibility layer; once is enough.
void installaccessibility();

// What changes in the document, its caret and its selection, told to assistive technology
// as it happens. Nothing is computed while no assistive technology listens, so typing costs
// what it did.
class accessreporter : public editobserver {
  public:
    // Watches the window's engine from now on.
    explicit accessreporter(Divizevav& window);
    ~accessreporter() override;

    // The engine has shown the caret: after a change of the text, the caret or the selection.
    void caretshown();
    void edited(const editrecord& edit) override;
    void replaced() override;
    // The document has another name: the text area is named after it.
    void renamed();

    // The words that a screen reader reads one by one: the Thai segmentation with the user's
    // dictionary, or the program's own Thai word list while the user's is empty.
    const wordbreaker* words();
    void dictionarychanged() { wordsstale = true; }

  private:
    void tellchanges();
    Divizevav& window;
    charchanges changes;
    charoffset caret = -1, selfrom = -1, selto = -1;
    std::unique_ptr<wordbreaker> breaker;
    std::unique_ptr<TStringList> thaiwords;
    bool wordsstale = true;
};

} // namespace kanokpad
