// The one-line Thai field as a Qt widget: the engine's surface, with the toolkit's keys,
// mouse, input methods and clipboard handed to the field.
#pragma once
#include "app/queryfield.h"
#include "platform/qt/clipboard.h"
#include "platform/qt/fonts.h"

class QKeyEvent;
class QMouseEvent;
class QWidget;

namespace kanokpad {

class surface;

class qtqueryfield : public queryfield {
  public:
    qtqueryfield(QWidget* parent, TPrinter& printer);

    QWidget* widget() const;

    // ---- TWindow ----
    TSurface& Surface() override;
    TClipboard& Clipboard() override { return clipboard; }
    void Beep() override;

  protected:
    bool hasfocus() const override;
    std::optional<std::string> pastetext() override;
    void inputchanged() override;

  private:
    void keypress(QKeyEvent* event);
    void mouse(QMouseEvent* event);

    surface* surf;
    qtfontrenderer fonts;
    qtclipboard clipboard;
};

} // namespace kanokpad
