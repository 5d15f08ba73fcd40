// The Find and Replace window as a Qt tool window: its controls laid out in a grid, its keys
// and buttons handed to the window's logic (app/Ufind).
#pragma once
#include "app/Ufind.h"
#include "app/qt/queryfield.h"
#include <QWidget>

class QCheckBox;
class QLabel;
class QPushButton;

namespace kanokpad {

class qtfindwindow : public QWidget, public findform {
    Q_OBJECT
  public:
    qtfindwindow(Tffind& logic, findtarget& target);

    qtqueryfield Findtext, Replacetext;
    QPushButton *FindNext, *FindPrevious, *Replace, *ReplaceAll, *CloseButton;
    QCheckBox *Matchcase, *Wholewords, *Inselection, *Wraparound;
    QLabel* status;

    // ---- findform ----
    queryfield& findfield() override { return Findtext; }
    queryfield& replacefield() override { return Replacetext; }
    bool checked(findoption option) const override;
    void enablecommands(bool on) override;
    void setstatus(const std::string& text) override;
    void Show() override;
    void Close() override { close(); }
    bool Visible() const override { return isVisible(); }
    void focusfindfield() override;
    void focusnext(bool forward) override { focusNextPrevChild(forward); }

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    Tffind& logic;
    // The main window, which it is placed beside.
    QWidget* owner;
    bool placed = false;
};

} // namespace kanokpad
