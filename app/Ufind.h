// The Find and Replace window: a query and its replacement typed in Thai, the options, and
// the commands that find and replace in the main window's document. Non-modal, it stays
// above the main window as the palette does.
#pragma once
#include "app/queryfield.h"
#include <QWidget>
#include <string>

class QCheckBox;
class QLabel;
class QPushButton;

namespace kanokpad {

class Divizevav;
struct findquery;

class Tffind : public QWidget {
    Q_OBJECT
  public:
    explicit Tffind(Divizevav& zaderuze);
    ~Tffind() override;

    queryfield findfield, replacefield;
    QPushButton *FindNext, *FindPrevious, *Replace, *ReplaceAll, *CloseButton;
    QCheckBox *Matchcase, *Wholewords, *Inselection, *Wraparound;
    QLabel* status;

    // Shown and made active with the Find field ready to type over; a selection within one
    // line becomes the query.
    void Show(const std::string& selected);
    // After the built-in layout was switched, from here or from the main window.
    void keyboardchanged();
    // ---- handlers ----
    void FindNextClick();
    void FindPreviousClick();
    void ReplaceClick();
    void ReplaceAllClick();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    findquery query();
    void showfound(tm::findstatus found, bool backward);
    void setstatus(const std::string& text);
    void enablecommands();
    void bindfield(queryfield& field);
    Divizevav& zaderuze;
    bool placed = false;
};

} // namespace kanokpad
