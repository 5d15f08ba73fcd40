// The About box: the product's name and version, what it is, and its licence.
#pragma once
#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

namespace kanokpad {

class Tfabout : public QDialog {
    Q_OBJECT
  public:
    explicit Tfabout(QWidget* parent = nullptr);

    QFrame* Panel1;
    QLabel* programicon;
    QLabel* prognameversion;
    QLabel *l0, *l1, *L2, *L3, *L4, *L5;
    QPushButton* Okbtn;

    void FormCreate();
    void OkbtnClick();

  protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace kanokpad
