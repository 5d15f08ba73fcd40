// The About box as a Qt dialog: a sunken panel with the icon and the texts, and OK.
#pragma once
#include "app/Uabout.h"
#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

namespace kanokpad {

class qtaboutbox : public QDialog, public aboutbox {
    Q_OBJECT
  public:
    explicit qtaboutbox(Tfabout& texts);

    QFrame* Panel1;
    QLabel* programicon;
    QLabel* prognameversion;
    QLabel *l0, *l1, *L2, *L3, *L4, *L5;
    QPushButton* Okbtn;

    // ---- aboutbox ----
    void ShowModal(TWindow& over) override;
    void Close() override { close(); }
    bool Visible() const override { return isVisible(); }

  protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace kanokpad
