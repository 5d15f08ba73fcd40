// The program to assistive technology (screen readers, magnifiers): the text surface as an
// editable text named after the document, read from the engine, and what changes in it as it
// happens; the palette's cells as buttons.
#pragma once
#include "engine/charchanges.h"
#include "engine/thaimemo.h"
#include <memory>
#include <string>
#include <vector>

class QObject;
class QWidget;

namespace kanokpad {

class Divizevav;
class TStringList;

// Makes the program's own widgets known to the accessibility layer; once is enough.
void installaccessibility();

// What changes in the document, its caret and its selection, told to assistive technology
// as it happens: taken down at once, and sent once the screen shows the change, so that the
// keystroke's pixels never wait for the bus. Nothing is done while no assistive technology
// listens, so typing then costs what it did.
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

    // Sends what was taken down.
    void tell();

  private:
    enum class told { removed, inserted, caret, selection };
    struct report {
        told kind;
        charoffset at, end;
        std::string text;
    };
    void takedown(report r);
    Divizevav& window;
    charchanges changes;
    std::vector<report> reports;
    // Receives the event, posted behind the window's repaint, that sends them.
    std::unique_ptr<QObject> courier;
    charoffset caret = -1, selfrom = -1, selto = -1;
};

} // namespace kanokpad
