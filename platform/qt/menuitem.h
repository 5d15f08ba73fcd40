// The menus' entries as the commands see them (TMenuItem, TMenu), over the toolkit's actions
// and menus, which the menu bar, the shortcuts and assistive technology work with.
#pragma once
#include "platform/services.h"
#include <QAction>
#include <QMenu>

namespace kanokpad {

class qtmenuitem : public QAction, public TMenuItem {
    Q_OBJECT
  public:
    // text may hold the shortcut after a tab, which the caption keeps.
    qtmenuitem(const QString& text, QObject* parent);
    void SetCaption(const std::string& caption) override;
    void SetEnabled(bool on) override { setEnabled(on); }
    void SetChecked(bool on) override { setChecked(on); }
};

class qtmenu : public QMenu, public TMenu {
    Q_OBJECT
  public:
    qtmenu(const QString& title, QWidget* parent);
    void SetCaption(const std::string& caption) override;
    void SetEnabled(bool on) override { menuAction()->setEnabled(on); }
    void SetChecked(bool on) override { menuAction()->setChecked(on); }
    TMenuItem& Add(const std::string& caption) override;
    void Clear() override { clear(); }
};

} // namespace kanokpad
